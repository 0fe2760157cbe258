#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// Reads a date the user typed into a date box, in whichever common form it came:
//  - numbers with separators ("/", "-", ".", blanks): year first ("2026-07-04", "2026/7/4"),
//    else day and month in the box's own order followed by the year ("07/04/26", "7/4/2026");
//    a box shown year first takes the order the preferences set; with dots the day comes
//    first in every box ("04.07.2026", "4.7.26");
//  - the same digits without separators: six with a two-digit year last ("070426"), eight
//    with the year first or last ("20260704", "07042026");
//  - the month by its English name or the locale's, whole or its first three letters or more
//    (as long as they name one month), before or after the day ("4 Jul 2026", "July 4, 2026",
//    "2026 Jul 4", "4. Juli 2026"), optionally after a weekday ("Sat, Jul 4, 2026",
//    "Samstag, 4. Juli 2026") that must then be the date's.
// Digits may be ASCII or the locale's own (Arabic-Indic under ar_EG), mixed too.
// A two-digit year lies within 80 years before and 19 after the current one. A text that is
// no date, or names a day its month lacks (31 April), reads as an invalid date: it is never
// turned into another date.
class TypedDateReader
{
public:
    enum class Order { MonthFirst, DayFirst };

    // `boxFormat` is the box's display format ("MM/dd/yy", "yyyy-MM-dd", "d MMM yyyy"):
    // day-first and month-first boxes read numbers in their own order; `preferred` is the order
    // for a box shown year first. `today` fixes the century of a two-digit year. `locale`
    // gives the names of months and weekdays besides the English ones.
    TypedDateReader(const QString &boxFormat, Order preferred, QDate today,
                    const QLocale &locale = QLocale());

    // The date `text` stands for; invalid when it is no date.
    QDate read(const QString &text) const;

    // The full year a two-digit year stands for, seen from `currentYear`.
    static int FullYear(int twoDigits, int currentYear);
    // True for the characters a date may be typed with: digits, letters, blanks and the
    // separators "/-.,'".
    static bool MayTypeInDate(QChar c);

private:
    QDate numeric(const QStringList &numbers, Order order) const;
    QDate compact(const QString &digits) const;
    QDate named(const QStringList &parts, int nameAt, int month) const;
    QDate dayMonthYear(const QString &first, const QString &second, const QString &year, Order order) const;
    QDate make(const QString &year, int month, const QString &day) const;

    bool m_yearFirstBox = false;
    Order m_order = Order::MonthFirst;
    int m_currentYear = 0;
    QList<QStringList> m_monthNames;   // January first
    QList<QStringList> m_weekdayNames; // Monday first
};
