/*
 * Checks the drawing-day arithmetic of NextDrawingDate with tables of rows, each run through a
 * short test that fetches its columns and makes one comparison. Drawing days come as a bit mask,
 * Sunday being 1, Monday 2 and so on up to Saturday with 64, and higher bits count for nothing.
 * After looks strictly past the newest drawing, while NextDwgDate may answer with today itself;
 * both give an invalid date when no weekday is set.
 */
#include "main/NextDrawingDate.h"

#include <QTest>

class TestNextDrawingDate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void after_data();
    void after();
    void fromToday_data();
    void fromToday();
    void startDay_data();
    void startDay();
};

void TestNextDrawingDate::after_data()
{
    QTest::addColumn<QString>("newest");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QDate>("expected");

    // 2015-07-22 is a Wednesday and 9 is 1 + 8, Sunday and Wednesday, so the day itself is passed
    // over and the next hit is Sunday the 26th.
    QTest::newRow("Sunday and Wednesday") << "2015-07-22" << 9 << QDate(2015, 7, 26);
    QTest::newRow("the same weekday is a week later") << "2015-07-22" << 8 << QDate(2015, 7, 29);
    QTest::newRow("Saturday across the year end") << "2015-12-31" << 64 << QDate(2016, 1, 2);
    QTest::newRow("leap day") << "2016-02-28" << 127 << QDate(2016, 2, 29);
    QTest::newRow("no leap day in 2100") << "2100-02-28" << 127 << QDate(2100, 3, 1);
    QTest::newRow("bits above Saturday ignored") << "2015-07-22" << (128 | 256 | 64) << QDate(2015, 7, 25);
    QTest::newRow("virtual drawing date with its time") << "2015-07-22 2100" << 9 << QDate(2015, 7, 26);
    QTest::newRow("a day no month has moves on") << "2015-02-30" << 127 << QDate(2015, 3, 1);
    QTest::newRow("no drawing day ends") << "2015-07-22" << 0 << QDate();
    QTest::newRow("only bits above Saturday end") << "2015-07-22" << 128 << QDate();
}

void TestNextDrawingDate::after()
{
    QFETCH(QString, newest);
    QFETCH(int, mask);
    QFETCH(QDate, expected);
    QCOMPARE(NextDrawingDate::After(newest, mask), expected);
}

void TestNextDrawingDate::fromToday_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QDate>("expected");

    QTest::newRow("Saturday across the year end") << QDate(2015, 12, 30) << 64 << QDate(2016, 1, 2);
    QTest::newRow("today is a drawing day") << QDate(2016, 1, 2) << 64 << QDate(2016, 1, 2);
    QTest::newRow("Sunday after Saturday") << QDate(2016, 1, 2) << 1 << QDate(2016, 1, 3);
    // 128 | 2 is 130: the 128 is dropped and Monday is left, which after Wednesday 2015-12-30 is
    // 2016-01-04.
    QTest::newRow("bits above Saturday ignored") << QDate(2015, 12, 30) << (128 | 2) << QDate(2016, 1, 4);
    QTest::newRow("no drawing day ends") << QDate(2015, 12, 30) << 128 << QDate();
}

void TestNextDrawingDate::fromToday()
{
    QFETCH(QDate, today);
    QFETCH(int, mask);
    QFETCH(QDate, expected);
    QCOMPARE(NextDrawingDate::NextDwgDate(today, mask), expected);
}

void TestNextDrawingDate::startDay_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("weekday");

    // Weekdays are numbered from 1 for Sunday to 7 for Saturday, which leaves 0 free for a month
    // that does not exist.
    QTest::newRow("February 2016 begins on a Monday") << 2 << 2016 << 2;
    QTest::newRow("May 2016 begins on a Sunday") << 5 << 2016 << 1;
    QTest::newRow("October 2016 begins on a Saturday") << 10 << 2016 << 7;
    QTest::newRow("no thirteenth month") << 13 << 2016 << 0;
}

void TestNextDrawingDate::startDay()
{
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(int, weekday);
    QCOMPARE(NextDrawingDate::CalculateStartDay(month, year), weekday);
}

QTEST_GUILESS_MAIN(TestNextDrawingDate)
#include "tst_nextdrawingdate.moc"
