#pragma once

#include <Qt>

class QCalendarWidget;

// One rule for the weekday every calendar of the program starts its weeks with: the main
// window's, the Calendar window's and every date box's pop-up alike. It is the preferences'
// First Weekday (settings.FirstDay, 0 Sunday to 6 Saturday, Sunday by default), which the
// program's calendars follow rather than the locale's own first day, so that two calendars on
// the screen never disagree about where a week begins.
namespace CalendarWeek {

// The first weekday of settings.FirstDay; a value outside 0 to 6 is Sunday.
Qt::DayOfWeek FirstDay();
// Gives `calendar` that first weekday.
void Apply(QCalendarWidget &calendar);
// Gives it to every calendar there is now, so that a change of the preferences shows at once.
void ApplyEverywhere();

} // namespace CalendarWeek
