#include "main/ui/MonthCalendar.h"

#include <QPainter>

void MonthCalendar::setNeighbourDaysShown(bool shown)
{
    m_neighbourDays = shown;
    updateCells();
}

void MonthCalendar::paintCell(QPainter *painter, const QRect &rect, QDate date) const
{
    if (m_neighbourDays || date.month() == monthShown())
        QCalendarWidget::paintCell(painter, rect, date);
    else
        painter->fillRect(rect, palette().base());
}
