#pragma once

#include <QCalendarWidget>
#include <QSet>

// The month calendar of the Drawing History page. Beyond the platform's calendar it can
// leave the days of the neighbouring months blank (the user's "Show Extraneous Days"
// preference; a blank day cannot be clicked either), shows the days of chosen weekdays in
// a special style (a lottery's drawing days), rings marked days (today), frames the chosen
// day in the text colour while the calendar has the focus, and reports a clicked day as
// day, month and year.
class MonthCalendar : public QCalendarWidget
{
    Q_OBJECT

public:
    explicit MonthCalendar(QWidget *parent = nullptr);

    void setNeighbourDaysShown(bool shown);
    bool neighbourDaysShown() const { return m_neighbourDays; }

    // Bit 0 Sunday to bit 6 Saturday: the weekdays shown in the special style; all seven
    // flags are replaced.
    void setSpecialWeekdays(int mask);
    int specialWeekdays() const { return m_specialWeekdays; }

    void setSelectionShown(bool shown);
    bool selectionShown() const { return m_selectionShown; }

    void addMarkedDate(const QDate &date);
    bool isMarked(const QDate &date) const { return m_marked.contains(date); }

Q_SIGNALS:
    // A day was clicked; the fourth number has no meaning and is always 0.
    void dayClicked(int day, int month, int year, int unused);

protected:
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onClicked(QDate date);

    void paintUnselected(QPainter *painter, const QRect &rect, QDate date) const;

    bool m_neighbourDays = true;
    bool m_selectionShown = true;
    int m_specialWeekdays = 0;
    QSet<QDate> m_marked;
    // The month shown when the mouse went down: a click on a neighbouring day turns the page
    // before the click is reported.
    int m_pressYear = 0;
    int m_pressMonth = 0;
    QDate m_pressSelection;
    bool m_pressShown = true;
};
