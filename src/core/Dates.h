#pragma once

#include <QDateTime>
#include <QString>

// Dates as the program keeps them ("YYYY-MM-DD" text), as it shows them (the user's locale
// forms) and as it counts them (day numbers). Mind the argument orders: DateToDateString
// takes month, day, year; the day-number functions take year, month, day; MonthLength takes
// month, then year.
//
// The shown forms follow QLocale() (the system locale unless the program set a default):
// long is QLocale::LongFormat, short is QLocale::ShortFormat, and abbreviated is the long
// form with the month and weekday names shortened ("Sat, Jul 25, 2015" in American
// English). The long time form is QLocale::LongFormat without its time-zone name.
namespace GlobalModule {

// The year, month and day of a date text read by fixed places: the year from the first four
// characters, the month from the sixth and seventh, the day from the last two; a part that
// holds no number reads as 0. Nothing is checked.
struct SQLDateParts
{
    int year = 0;
    int month = 0;
    int day = 0;
};
SQLDateParts ReadDateFields(const QString &text);
// The same, read from the text's first ten characters only (so a virtual lottery's
// "YYYY-MM-DD hhmm" reads as its day).
SQLDateParts ReadSQLDate(const QString &sqlDate);

// `value` padded to `digits` characters: zeros in front, then the last `digits` characters
// (7 to "07"; a five-digit year keeps its last four digits).
QString PadDigits(int value, int digits);
// A drawing time in its four-digit form. DRAWTIME columns are declared "string", which
// SQLite stores as a number, so "0930" comes back as 930: a text of one to three digits gets
// zeros in front; any other text (a virtual lottery's "MUL") is kept as it is.
QString FourDigitTime(const QString &time);
// True for a drawing time as the program stores it: one to four digits of a time of day
// ("2100", "930" for 09:30), never more than 23 hours and 59 minutes.
bool IsDrawTime(QStringView time);

// True when `date` is a day that a "YYYY-MM-DD" text holds: a valid date of the years 1 to 9999.
bool FitsSQLDate(const QDate &date);
QString DateToDateString(int month, int day, int year);
// The date of the text at the time of day of the call; invalid when the parts form no date.
QDateTime SQLDateToDate(const QString &sqlDate);
// By settings.PreferredDate: 0 abbreviated, 1 long, 2 short, 3 the text unchanged, else "".
QString SQLDateToPreferredDate(const QString &sqlDate);
QString DateStringToLongDate(const QString &sqlDate);
QString TimeStamp();
QString GetTime();
// The twelve digits YYMMDDhhmmss of the present moment.
QString GenSerialNumber();
// The same stamp of `moment`, without the error report around it.
QString SerialStamp(const QDateTime &moment);
QString GenDateStamp();
int MonthLength(int month, int year);
bool IsLeapYear(int year);
// Julian Day Number: Gregorian calendar from 1586 on, Julian calendar up to 1585.
int CalculateJulianDate(int year, int month, int day);
int CalcJulian();
int CalculateKaliDate(int year, int month, int day);

// The locale forms behind the functions above.
QString AbbreviatedDate(const QDate &date);
QString LongDate(const QDate &date);
QString ShortDate(const QDate &date);
QString LongTime(const QTime &time);
QString ShortTime(const QTime &time);

} // namespace GlobalModule
