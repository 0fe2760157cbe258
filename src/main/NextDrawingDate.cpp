#include "main/NextDrawingDate.h"

#include "core/Dates.h"
#include "core/ErrorReporting.h"

namespace NextDrawingDate {

namespace {

// True when `date` is a real day whose weekday bit (Sunday 0) is set in `drawingDays`.
bool isDrawingDay(const QDate &date, int drawingDays)
{
    return date.isValid() && (drawingDays & (1 << (date.dayOfWeek() % 7))) != 0;
}

} // namespace

QDate After(const QString &newest, int drawingDays)
{
    if ((drawingDays & WeekdayBits) == 0)
        return {};
    auto [y, m, d] = GlobalModule::ReadSQLDate(newest);
    // After the first step the day and month are in range, so the walk meets a real date of
    // every weekday within a week (a year 0, which has no dates, within a year): with a
    // weekday bit set it ends.
    for (;;) {
        if (++d > GlobalModule::MonthLength(m, y)) {
            d = 1;
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
        const QDate date(y, m, d);
        if (isDrawingDay(date, drawingDays))
            return date;
    }
}

QDate NextDwgDate(const QDate &today, int drawingDays)
{
    return GlobalModule::Trap("2C3", [&] {
        if ((drawingDays & WeekdayBits) == 0 || !today.isValid())
            return QDate();
        QDate date = today;
        // A week holds every weekday once, so a set bit is met within seven steps.
        while (!isDrawingDay(date, drawingDays))
            date = date.addDays(1);
        return date;
    });
}

int CalculateStartDay(int month, int year)
{
    return GlobalModule::Trap("2BF", [&] {
        const QDate first(year, month, 1);
        return first.isValid() ? first.dayOfWeek() % 7 + 1 : 0;
    });
}

} // namespace NextDrawingDate
