/*
 * Turns one calendar date into the display strings of a Facts record and keeps nothing between
 * calls. The length of the year feeds the percentage, and one Julian day number feeds both the
 * Julian and the Excel figure.
 */
#include "tools/calculators/DateFacts.h"

#include "core/Dates.h"
#include "platform/NumberFormat.h"

namespace DateFacts {

Facts Calculate(const QDate &date)
{
    Facts facts;
    const int year = date.year();
    const int month = date.month();
    const int day = date.day();
    const int yearLength = GlobalModule::IsLeapYear(year) ? 366 : 365;
    // Qt counts Monday 1 to Sunday 7, so Sunday becomes 7 % 7 + 1 = 1 and Saturday 6 % 7 + 1 = 7.
    facts.dayOfWeek = QString::number(date.dayOfWeek() % 7 + 1);
    const int dayOfYear = date.dayOfYear();
    facts.dayOfYear = QString::number(dayOfYear) + QStringLiteral(" (") +
                      Format(double(dayOfYear) / double(yearLength), u"#0.0%") + QStringLiteral(" finished)");
    facts.weekOfYear = QString::number(date.weekNumber());
    facts.shortDate = GlobalModule::ShortDate(date);
    facts.abbreviatedDate = GlobalModule::AbbreviatedDate(date);
    facts.longDate = GlobalModule::LongDate(date);
    facts.sqlDate = GlobalModule::DateToDateString(month, day, year);
    const int julian = GlobalModule::CalculateJulianDate(year, month, day);
    facts.julianDay = QString::number(julian);
    facts.kaliDay = QString::number(GlobalModule::CalculateKaliDate(year, month, day));
    // Julian day 2451545, 1 January 2000, gives 36526.
    facts.excelSerial = QString::number(julian - 2415019);
    return facts;
}

} // namespace DateFacts
