#pragma once

#include <QDate>
#include <QString>

// A lottery's drawing days: the weekday mask DRAWINGDAYS, bit 0 Sunday to bit 6 Saturday
// (higher bits mean nothing).
namespace NextDrawingDate {

constexpr int WeekdayBits = 0x7f;

// The first drawing day after the day that the SQL date `newest` ("YYYY-MM-DD", read from
// its first ten characters) names, never that day itself. The walk goes one day at a time
// from the text's year, month and day, so even a day that no month has moves on to the next
// real day. Null when the mask holds no drawing day.
QDate After(const QString &newest, int drawingDays);

// The first drawing day on or after `today`: `today` itself when it is one. Null when the
// mask holds no drawing day. Module code "2C3".
QDate NextDwgDate(const QDate &today, int drawingDays);

// The weekday of the first day of `month` in `year`, 1 Sunday to 7 Saturday; 0 for a month
// that does not exist. Module code "2BF".
int CalculateStartDay(int month, int year);

} // namespace NextDrawingDate
