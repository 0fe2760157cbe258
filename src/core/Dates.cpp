/*
 * Turns stored date texts into calendar dates and their shown forms, and calendar dates into
 * texts, stamps and day numbers. A stored text is cut by position in ReadSQLDate, made a QDate in
 * sqlDateValue and then printed in one of the locale forms; parts that form no date give an
 * invalid QDate, which prints as an empty string. Both day counts share dayNumber and differ in
 * their base alone. The present moment comes from Clock.
 */
#include "core/Dates.h"

#include "core/ErrorReporting.h"
#include "platform/Clock.h"
#include "platform/NumberFormat.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace GlobalModule {

namespace {

// The whole number a text begins with, else 0.
int leadingNumber(const QString &text)
{
    // The value is clamped while still a double, because converting a double outside the range of
    // int is undefined.
    const double value = Val(text);
    return int(std::clamp(value, double(std::numeric_limits<int>::min()),
                          double(std::numeric_limits<int>::max())));
}

QDate sqlDateValue(const QString &sqlDate)
{
    const SQLDateParts parts = ReadSQLDate(sqlDate);
    return QDate(parts.year, parts.month, parts.day);
}

// The day count of the date on a scale that starts `base` days after the proleptic epoch
// of the algorithm: every quotient floored, the calendar switching after 1585.
int dayNumber(int year, int month, int day, std::int64_t base)
{
    const double y = year;
    const double m = month;
    // From 1586 on, the term 2 - c takes off the days by which the Gregorian calendar departs from
    // the Julian one: in 2000 c is 15, so 13 days come off.
    const double g = year > 1585 ? 1.0 : 0.0;
    // The inner quotient is 0 for January and February and 1 from March on, so a leap year's extra
    // day counts only once February is over.
    const double a = std::floor(7.0 * (y + std::floor((m + 9.0) / 12.0)) / 4.0);
    const double s = month < 9 ? -1.0 : 1.0;
    // The quotient is 1 for January and February alone, which so belong to the year before when
    // centuries are counted: February 1900 uses 1899, March 1900 uses 1900.
    const double b = std::floor(y + s * std::floor(std::abs(m - 9.0) / 7.0));
    const double c = std::floor(3.0 * (std::floor(b / 100.0) + 1.0) / 4.0);
    const double sum = 367.0 * y - a + std::floor(275.0 * m / 9.0) + day + double(base)
                       + g * (2.0 - c);
    // Made a 32-bit integer as the day number is; far-off years wrap rather than overflow.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(sum));
}

QString sqlDateText(int year, int month, int day)
{
    return PadDigits(year, 4) + u'-' + PadDigits(month, 2) + u'-' + PadDigits(day, 2);
}

QString withoutTimeZone(const QString &format)
{
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
        // A quote flips the state, so a "t" inside quoted literal text is kept; a doubled quote
        // flips it twice and changes nothing.
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        result += c;
    }
    // Dropping the zone leaves its space behind: "h:mm:ss AP t" has become "h:mm:ss AP " and loses
    // the last blank here.
    return result.simplified();
}

} // namespace

SQLDateParts ReadDateFields(const QString &text)
{
    return {leadingNumber(text.mid(0, 4)), leadingNumber(text.mid(5, 2)), leadingNumber(text.right(2))};
}

SQLDateParts ReadSQLDate(const QString &sqlDate)
{
    // The cut matters because the day is read from the end of the text: uncut, "2015-07-25 1830"
    // would give day 30 instead of 25.
    return ReadDateFields(sqlDate.left(10));
}

QString PadDigits(int value, int digits)
{
    return (QString(digits, u'0') + QString::number(value)).right(digits);
}

QString FourDigitTime(const QString &time)
{
    bool digits = !time.isEmpty() && time.size() < 4;
    for (const QChar c : time)
        digits = digits && c.isDigit();
    return digits ? PadDigits(time.toInt(), 4) : time;
}

bool IsDrawTime(QStringView time)
{
    // The empty text needs its own test, since all_of holds for no characters. The length limit
    // keeps toInt in range, and the explicit bounds admit ASCII digits only, where QChar::isDigit
    // would accept those of other scripts.
    if (time.isEmpty() || time.size() > 4 ||
        !std::all_of(time.begin(), time.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    const int hhmm = time.toInt();
    // "930" splits into 9 and 30 and passes; "1275" fails on its minutes.
    return hhmm / 100 <= 23 && hhmm % 100 <= 59;
}

QString AbbreviatedDate(const QDate &date)
{
    QString format = QLocale().dateFormat(QLocale::LongFormat);
    format.replace(QLatin1String("MMMM"), QLatin1String("MMM"));
    format.replace(QLatin1String("dddd"), QLatin1String("ddd"));
    return QLocale().toString(date, format);
}

QString LongDate(const QDate &date)
{
    return QLocale().toString(date, QLocale::LongFormat);
}

QString ShortDate(const QDate &date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString LongTime(const QTime &time)
{
    return QLocale().toString(time, withoutTimeZone(QLocale().timeFormat(QLocale::LongFormat)));
}

QString ShortTime(const QTime &time)
{
    return QLocale().toString(time, QLocale::ShortFormat);
}

bool FitsSQLDate(const QDate &date)
{
    // PadDigits keeps four digits of a year, so 12015 would be stored as "2015".
    return date.isValid() && date.year() >= 1 && date.year() <= 9999;
}

QString DateToDateString(int month, int day, int year)
{
    return Trap("1B4", [&] { return sqlDateText(year, month, day); });
}

QDateTime SQLDateToDate(const QString &sqlDate)
{
    return Trap("24F", [&] {
        const QDate date = sqlDateValue(sqlDate);
        return date.isValid() ? QDateTime(date, Clock::now().time()) : QDateTime();
    });
}

QString SQLDateToPreferredDate(const QString &sqlDate)
{
    return Trap("250", [&] {
        switch (settings.PreferredDate) {
        case 0:
            return AbbreviatedDate(sqlDateValue(sqlDate));
        case 1:
            return LongDate(sqlDateValue(sqlDate));
        case 2:
            return ShortDate(sqlDateValue(sqlDate));
        case 3:
            return sqlDate;
        default:
            // Spelled as a QString because the lambda's return type is deduced and all its returns
            // must agree.
            return QString();
        }
    });
}

QString DateStringToLongDate(const QString &sqlDate)
{
    return Trap("20B", [&] { return LongDate(sqlDateValue(sqlDate)); });
}

QString TimeStamp()
{
    return Trap("09F", [&] {
        // One clock reading serves both parts, so they cannot fall on different sides of midnight.
        const QDateTime now = Clock::now();
        return LongDate(now.date()) + QStringLiteral(", ") + LongTime(now.time());
    });
}

QString GetTime()
{
    return LongTime(Clock::now().time());
}

QString GenSerialNumber()
{
    return Trap("20E", [&] { return SerialStamp(Clock::now()); });
}

QString SerialStamp(const QDateTime &moment)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    // 2015-07-25 09:05:03 gives "150725090503"; two moments within the same second share a stamp.
    return PadDigits(d.year(), 2) + PadDigits(d.month(), 2) + PadDigits(d.day(), 2) + PadDigits(t.hour(), 2)
           + PadDigits(t.minute(), 2) + PadDigits(t.second(), 2);
}

QString GenDateStamp()
{
    return Trap("146", [&] {
        const QDateTime now = Clock::now();
        const QDate d = now.date();
        return QStringLiteral(" (") + sqlDateText(d.year(), d.month(), d.day())
               + QStringLiteral(", ") + PadDigits(now.time().hour(), 2) + PadDigits(now.time().minute(), 2) + u')';
    });
}

int MonthLength(int month, int year)
{
    return Trap("2C2", [&] {
        switch (month) {
        case 1: case 3: case 5: case 7: case 8: case 10: case 12:
            return 31;
        case 4: case 6: case 9: case 11:
            return 30;
        case 2:
            return IsLeapYear(year) ? 29 : 28;
        default:
            // A month outside 1 to 12 has no days; callers get 0, not an error.
            return 0;
        }
    });
}

bool IsLeapYear(int year)
{
    return Trap("016", [&] { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); });
}

int CalculateJulianDate(int year, int month, int day)
{
    // For 2000-01-01 the sum is 734000 - 3500 + 30 + 1 + 1721027 - 13 = 2451545.
    return Trap("394", [&] { return dayNumber(year, month, day, 1721027); });
}

int CalcJulian()
{
    return Trap("206", [&] {
        const QDate today = Clock::today();
        return CalculateJulianDate(today.year(), today.month(), today.day());
    });
}

int CalculateKaliDate(int year, int month, int day)
{
    // The base is 588466 lower than that of the Julian day number, so the same day counts that
    // much less. DefaultScriptKey is built on this result, so a change to the arithmetic changes
    // that key too.
    return Trap("409", [&] { return dayNumber(year, month, day, 1132561); });
}

} // namespace GlobalModule
