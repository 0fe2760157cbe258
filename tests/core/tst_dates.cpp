/*
 * Checks the calendar arithmetic and the date texts of GlobalModule against fixed expectations.
 * The _data slots fill tables whose rows Qt Test passes, one at a time, to the slot of the same
 * name. Where a result depends on the current time, a FixedClock supplies it, and the expected
 * words and regional forms rely on the US English locale set before the first test. Two globals
 * are shared: settings is replaced after each run, while Modul is set by the one test that reads
 * it.
 */
#include "core/Dates.h"
#include "core/GlobalModule.h"
#include "support/FixedClock.h"

#include <QCalendar>
#include <QLocale>
#include <QTest>

using namespace GlobalModule;

class tst_Dates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The expected texts contain English day and month names, the order of 7/25/15 and a PM
    // marker, so the default locale is pinned instead of taken from the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Qt Test calls this after each data row too, so a PreferredDate set by one row cannot reach
    // the next.
    void cleanup() { settings = Settings{}; }

    void dayNumbers_data();
    void dayNumbers();
    void dayNumbersFollowBothCalendars();
    void monthLength_data();
    void monthLength();
    void dateToDateString_data();
    void dateToDateString();
    void sqlDateReadsFirstTenCharacters();
    void preferredDate_data();
    void preferredDate();
    void stampsAtFixedTimes_data();
    void stampsAtFixedTimes();
    void timeFormsFollowTheClock();
};

void tst_Dates::dayNumbers_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("julian");
    QTest::addColumn<int>("kali");
    // In these rows the kali number is the julian one less 588466: 2451545 - 588466 = 1863079.
    QTest::newRow("2000-01-01") << 2000 << 1 << 1 << 2451545 << 1863079;
    QTest::newRow("2015-07-25") << 2015 << 7 << 25 << 2457229 << 1868763;
    QTest::newRow("1582-10-04 Julian") << 1582 << 10 << 4 << 2299160 << 1710694;
    QTest::newRow("1585-12-31 last Julian") << 1585 << 12 << 31 << 2300344 << 1711878;
    // The number falls by 9 although the date moves on: 1585-12-31 in the Julian calendar is
    // 1586-01-10 in the Gregorian one. The numbers 2300335 to 2300344 therefore each stand for two
    // dates and cannot be turned back into a single one.
    QTest::newRow("1586-01-01 first Gregorian") << 1586 << 1 << 1 << 2300335 << 1711869;
}

void tst_Dates::dayNumbers()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, julian);
    QFETCH(int, kali);
    QCOMPARE(CalculateJulianDate(year, month, day), julian);
    QCOMPARE(CalculateKaliDate(year, month, day), kali);

    // One second before midnight the clock must still give the number of its own date, not that of
    // the next.
    FixedClock clock(QDateTime(QDate(year, month, day), QTime(23, 59, 59)));
    if (year > 1585) // QDate reads the date in the Gregorian calendar
        QCOMPARE(CalcJulian(), julian);
}

// Up to 1585 a day number reads the date in the Julian calendar, from 1586 on in the
// Gregorian one: every day of both ranges must agree with Qt's own calendars.
void tst_Dates::dayNumbersFollowBothCalendars()
{
    const QCalendar julianCalendar(QCalendar::System::Julian);
    // Stepping by real days takes in 29 February of 1300, 1400 and 1500, which exists in the
    // Julian calendar but not under the Gregorian rule.
    for (QDate d(1200, 3, 1, julianCalendar); d.year(julianCalendar) <= 1585; d = d.addDays(1)) {
        const QCalendar::YearMonthDay p = julianCalendar.partsFromDate(d);
        // Compared by hand so that QFAIL can name the first date that disagrees; it also leaves
        // the test there.
        if (CalculateJulianDate(p.year, p.month, p.day) != d.toJulianDay())
            QFAIL(qPrintable(QStringLiteral("Julian %1-%2-%3").arg(p.year).arg(p.month).arg(p.day)));
    }
    for (QDate d(1586, 1, 1); d.year() <= 2400; d = d.addDays(1)) {
        if (CalculateJulianDate(d.year(), d.month(), d.day()) != d.toJulianDay())
            QFAIL(qPrintable(d.toString(Qt::ISODate)));
    }
}

void tst_Dates::monthLength_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("days");
    QTest::newRow("February 1900") << 2 << 1900 << 28;
    QTest::newRow("February 2000") << 2 << 2000 << 29;
    QTest::newRow("February 2016") << 2 << 2016 << 29;
    // 1500 divides by 100 but not by 400, hence 28 days, although the day numbers read that year
    // in the Julian calendar, where February has 29. MonthLength is thus no upper bound for the
    // days CalculateJulianDate takes in such a year.
    QTest::newRow("February 1500, Gregorian rule") << 2 << 1500 << 28;
    QTest::newRow("April") << 4 << 2015 << 30;
    QTest::newRow("December") << 12 << 2015 << 31;
    // A month outside 1 to 12 gives a length of 0.
    QTest::newRow("month 13") << 13 << 2016 << 0;
    QTest::newRow("month 0") << 0 << 2016 << 0;
}

void tst_Dates::monthLength()
{
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(int, days);
    QCOMPARE(MonthLength(month, year), days);
    // The other months say nothing about leap years, so IsLeapYear is checked against the February
    // rows alone.
    if (month == 2)
        QCOMPARE(IsLeapYear(year), days == 29);
}

void tst_Dates::dateToDateString_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("text");
    QTest::newRow("ordinary") << 7 << 4 << 2015 << QStringLiteral("2015-07-04");
    QTest::newRow("three-digit year") << 12 << 31 << 999 << QStringLiteral("0999-12-31");
    // The parts are padded and joined without a calendar check, so an impossible date comes out as
    // text like a real one.
    QTest::newRow("unchecked month") << 13 << 1 << 2015 << QStringLiteral("2015-13-01");
    QTest::newRow("five-digit year keeps last four") << 1 << 2 << 12345 << QStringLiteral("2345-01-02");
}

void tst_Dates::dateToDateString()
{
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, year);
    QFETCH(QString, text);
    QCOMPARE(DateToDateString(month, day, year), text);
}

void tst_Dates::sqlDateReadsFirstTenCharacters()
{
    // The clock's time differs from the 2200 in the text, which shows where each half of the
    // result comes from: the date from 2015-07-25, the time from the clock's 13:14:15.
    FixedClock clock(QDateTime(QDate(2020, 2, 2), QTime(13, 14, 15)));
    const QDateTime value = SQLDateToDate(QStringLiteral("2015-07-25 2200"));
    QCOMPARE(value, QDateTime(QDate(2015, 7, 25), QTime(13, 14, 15)));
    QCOMPARE(DateStringToLongDate(QStringLiteral("2015-07-25 2200")),
             QStringLiteral("Saturday, July 25, 2015"));
    // The right shape is not enough: month 13 and day 40 give an invalid QDateTime, which a caller
    // can test for.
    QVERIFY(!SQLDateToDate(QStringLiteral("2015-13-40")).isValid());
}

void tst_Dates::preferredDate_data()
{
    QTest::addColumn<int>("preferred");
    QTest::addColumn<QString>("shown");
    QTest::newRow("0 abbreviated") << 0 << QStringLiteral("Sat, Jul 25, 2015");
    QTest::newRow("1 long") << 1 << QStringLiteral("Saturday, July 25, 2015");
    QTest::newRow("2 short") << 2 << QStringLiteral("7/25/15");
    QTest::newRow("3 text unchanged, time kept") << 3 << QStringLiteral("2015-07-25 2200");
    QTest::newRow("4 nothing") << 4 << QString();
}

void tst_Dates::preferredDate()
{
    QFETCH(int, preferred);
    QFETCH(QString, shown);
    settings.PreferredDate = preferred;
    QCOMPARE(SQLDateToPreferredDate(QStringLiteral("2015-07-25 2200")), shown);
}

void tst_Dates::stampsAtFixedTimes_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("dateStamp");
    QTest::newRow("leading zeros kept")
        << QDateTime(QDate(2009, 1, 2), QTime(0, 0, 0)) << QStringLiteral("090102000000")
        << QStringLiteral(" (2009-01-02, 0000)");
    QTest::newRow("morning") << QDateTime(QDate(2015, 7, 25), QTime(9, 5, 7))
                             << QStringLiteral("150725090507")
                             << QStringLiteral(" (2015-07-25, 0905)");
    QTest::newRow("last second of a year")
        << QDateTime(QDate(2015, 12, 31), QTime(23, 59, 59)) << QStringLiteral("151231235959")
        << QStringLiteral(" (2015-12-31, 2359)");
}

void tst_Dates::stampsAtFixedTimes()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, serial);
    QFETCH(QString, dateStamp);
    FixedClock clock(now);
    // Two digits each for year, month, day, hour, minute and second: 2015-07-25 09:05:07 becomes
    // 150725090507.
    QCOMPARE(GenSerialNumber(), serial);
    // The stamp brings its own leading space and drops the seconds, so 09:05:07 shows as 0905.
    QCOMPARE(GenDateStamp(), dateStamp);
}

void tst_Dates::timeFormsFollowTheClock()
{
    FixedClock clock(QDateTime(QDate(2015, 7, 25), QTime(21, 5, 7)));
    Modul = QStringLiteral("XYZ");
    // GetTime has to be checked before TimeStamp, which overwrites Modul with 09F; in the other
    // order XYZ would already be gone.
    QCOMPARE(GetTime(), QStringLiteral("9:05:07 PM"));
    QCOMPARE(Modul.get(), QStringLiteral("XYZ")); // GetTime runs inside other routines' codes
    QCOMPARE(TimeStamp(), QStringLiteral("Saturday, July 25, 2015, 9:05:07 PM"));
    QCOMPARE(Modul.get(), QStringLiteral("09F"));
}

QTEST_GUILESS_MAIN(tst_Dates)
#include "tst_dates.moc"
