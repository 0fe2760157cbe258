#pragma once

#include <QDateEdit>
#include <QHash>

// The program's date box: a QDateEdit that takes a whole date typed in one go ("07/04/26",
// "7/4/26", "2026-07-04") as that date.
//
// A plain QDateEdit moves to the next section by itself once a section is complete, so the
// separator the user types next skips a whole section; it keeps the century of the date it
// held for a two-digit year; and it cuts a day that the month or year shown at that moment
// lacks (29 typed before the year of a leap February). Here the separator typed right after
// such a move is taken as that move, a two-digit year lies within 80 years before and 19
// after the current year, and the digits typed into each section are applied together, over
// the date shown when the typing began, as each section is complete: the day typed survives
// the month and year typed after it.
class DateControl : public QDateEdit
{
    Q_OBJECT

public:
    explicit DateControl(QWidget *parent = nullptr);
    explicit DateControl(QDate date, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // The full year a two-digit year stands for, seen from `currentYear`.
    static int FullYear(int twoDigits, int currentYear);
    bool isSeparator(const QString &text) const;
    int sectionWidth(Section section) const;
    bool typed(Section section) const { return !m_typed.value(section).isEmpty(); }
    void makeRoomForDay();
    void applyTyped();
    void finishTyping();

    QDate m_base;                // the date shown when the typing began
    QHash<int, QString> m_typed; // the digits typed per section since then
    Section m_typingIn = NoSection;
    bool m_advanced = false; // the last digit completed its section and moved on
};
