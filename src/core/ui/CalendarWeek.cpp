#include "core/ui/CalendarWeek.h"

#include "core/GlobalModule.h"

#include <QApplication>
#include <QCalendarWidget>

namespace CalendarWeek {

Qt::DayOfWeek FirstDay()
{
    // The setting counts 0 Sunday to 6 Saturday; Qt counts Monday 1 to Sunday 7.
    const int first = GlobalModule::settings.FirstDay;
    return first >= 1 && first <= 6 ? Qt::DayOfWeek(first) : Qt::Sunday;
}

void Apply(QCalendarWidget &calendar)
{
    calendar.setFirstDayOfWeek(FirstDay());
}

void ApplyEverywhere()
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *calendar = qobject_cast<QCalendarWidget *>(widget))
            Apply(*calendar);
}

} // namespace CalendarWeek
