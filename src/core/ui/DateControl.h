#pragma once

#include <QDateEdit>

// The program's date box: a QDateEdit shown in the preferences' interface format that takes a
// date typed whole in any common form (TypedDateReader: the box's own form, "2026-07-04",
// "7/4/26" in the preferences' order, "04.07.2026" day first, "070426", "4 Jul 2026"), in the
// digits it shows (the locale's) or ASCII ones.
//
// A plain QDateEdit edits one section at a time against its display format, so a date typed
// another way becomes another date. Here the first key typed turns the box into a plain text
// field and replaces the selection: the whole date after the keyboard brought the focus, the
// part of the date at the cursor after a click. The text is read when the typing ends (Tab,
// Return, a click outside the text, the arrows, the focus leaving), or else the characters
// typed alone, so that a whole date typed over a part of one counts. A date is taken and shown
// in the box's form; what is no date, or lies outside the box's range, is refused with a beep
// and the box keeps its date. Escape drops the typing. Tab and Shift+Tab leave the box instead
// of moving between its sections.
//
// The box takes any date from the year 100 on (a plain QDateEdit stops at 14 September 1752,
// leaving older drawings out), and a form with a two-digit year shows the year in four digits
// where two would read back as another year ("01/01/1600", "01/01/24" for 2024). Its pop-up
// calendar starts its weeks as every calendar of the program does (CalendarWeek).
class DateControl : public QDateEdit
{
    Q_OBJECT

public:
    explicit DateControl(QWidget *parent = nullptr);
    explicit DateControl(QDate date, QWidget *parent = nullptr);

    // The display format of settings.DateControlFormat: 1 "MM/dd/yy" (and any value outside
    // 1 to 3), 2 "dd/MM/yy", 3 "yyyy-MM-dd". Every box starts with it.
    static QString PreferredFormat();
    // Shows the box in `format` from now on, whatever the preferences say.
    void setFixedFormat(const QString &format);
    // `format` for `date`: "yy" becomes "yyyy" when the two digits would read back, as a typed
    // date does, as another year than the date's (seen from `currentYear`).
    static QString FormatFor(const QString &format, QDate date, int currentYear);
    // Shows every box that follows the preferences in PreferredFormat(): the open windows take
    // a change of the preferences at once.
    static void applyPreferredFormat();
    // Makes the box at least wide enough to show the longest date a user types in full (a
    // day, the longest month name and a year), where a layout would make it narrower.
    void fitTypedDates();

    QValidator::State validate(QString &input, int &pos) const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Gives the pop-up calendar, where the box has one, the weekday every calendar starts with.
    void startWeeksAsEveryCalendar();
    // Shows the date in m_format, its year widened where the date needs it.
    void showInFormat();
    bool startsTyping(const QKeyEvent *event) const;
    void beginTyping();
    // Keeps m_typed up to date with the key about to edit the text.
    void noteTyped(const QKeyEvent *event);
    // Reads the typed text: true when it was a date (now shown) or nothing was typed; false
    // after the beep, the box back at its date.
    bool finishTyping();
    // The box's date shown again in its form, the typing dropped.
    void dropTyping();

    QString m_format; // the form set, before its year is widened for the date shown
    QString m_shown;  // the form showInFormat() gave the box last
    bool m_followsPreferences = true;
    bool m_typing = false;
    QString m_typed;            // the characters typed since the typing began
    bool m_typedInOneGo = true; // no key but characters and Backspace since then
};
