#pragma once

#include <QCalendarWidget>

// A month calendar that can leave the days of the neighbouring months blank, as the user's
// "Show Extraneous Days" preference asks.
class MonthCalendar : public QCalendarWidget
{
    Q_OBJECT

public:
    using QCalendarWidget::QCalendarWidget;

    void setNeighbourDaysShown(bool shown);
    bool neighbourDaysShown() const { return m_neighbourDays; }

protected:
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override;

private:
    bool m_neighbourDays = true;
};
