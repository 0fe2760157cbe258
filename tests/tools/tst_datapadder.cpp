/*
 * Drives the padder through its whole path: DefaultEndDate proposes where to end, MakeRows walks
 * back from there and builds text rows, ResultsToSQL splits a row into column values, and Post
 * stores a list of rows in the lottery's table. The date and splitting tests need no database; the
 * others build a FixtureDatabase of their own, so no stored row passes from one test to another.
 * Refusals are checked through the message text together with the absence of rows, since a partly
 * made or partly stored list would be as wrong as none.
 */
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/QueryRows.h"
#include "support/TestLocale.h"
#include "tools/DataPadder.h"

#include <QTest>

namespace {

// A weekday mask has bit 0 for Sunday up to bit 6 for Saturday, so Wednesday is 8, Saturday 64 and
// the whole week 0x7f. Qt's own numbering has Sunday as 7, which would be a bit outside this mask.
constexpr int kWednesday = 1 << 3;
constexpr int kSaturday = 1 << 6;

// Cuts each row to its first ten characters, which is the whole date only while the year has four
// digits.
QStringList dates(const QStringList &rows)
{
    QStringList result;
    for (const QString &row : rows)
        result << row.left(10);
    return result;
}

FixtureDatabase::Lottery lotto(const QString &name, const QString &table)
{
    FixtureDatabase::Lottery l;
    l.name = name;
    l.table = table;
    l.drawTime = QStringLiteral("2000");
    return l;
}

// The time and the 6 agree with what lotto() sets up and with the six numbers in the rows posted
// below; a test varies only the name, the table and the rows.
DataPadder::PaddedList list(const QString &name, const QString &table, const QStringList &rows)
{
    return {name, table, QStringLiteral("2000"), 6, rows};
}

} // namespace

class TestDataPadder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useEnglishLocale(); }
    // The walk goes back from the end date over the ticked weekdays only, across month and
    // year ends, and lists the rows oldest first, each a date, a tab and a drawing.
    void rowsOnDrawingDays_data()
    {
        QTest::addColumn<QDate>("end");
        // Mask and count are both plain ints, so rows given in the wrong order would still
        // compile. The refused fills below list the count first.
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("Wednesday and Saturday")
            << QDate(2009, 12, 26) << (kWednesday | kSaturday) << 3
            << QStringList{QStringLiteral("2009-12-19"), QStringLiteral("2009-12-23"),
                           QStringLiteral("2009-12-26")};
        QTest::newRow("across the year end")
            << QDate(2010, 1, 2) << kSaturday << 2
            << QStringList{QStringLiteral("2009-12-26"), QStringLiteral("2010-01-02")};
        // December 25, 2009 is a Friday; with only Wednesday and Saturday ticked the walk steps
        // back two days before it makes its single row.
        QTest::newRow("end on an unticked day") << QDate(2009, 12, 25) << (kWednesday | kSaturday) << 1
                                                << QStringList{QStringLiteral("2009-12-23")};
    }
    void rowsOnDrawingDays()
    {
        QFETCH(QDate, end);
        QFETCH(int, mask);
        QFETCH(int, count);
        QFETCH(QStringList, expected);
        // Numbers the drawings in the order they are asked for: the first call returns 01-11, the
        // second 02-11. This shows which date was filled first.
        int drawn = 0;
        const DataPadder::Fill fill =
            DataPadder::MakeRows(end, count, mask, [&] { return QStringLiteral("0%1-11").arg(++drawn); });
        QCOMPARE(fill.message, QString());
        QCOMPARE(dates(fill.rows), expected);
        // The last row must carry 01-11: the newest date gets the first drawing, although the list
        // is returned oldest first. The comparison of dates above has already failed if the list
        // is empty, so constLast has a row to read.
        QCOMPARE(fill.rows.constLast(), expected.constLast() + QStringLiteral("\t01-11"));
    }

    // Counts it cannot make, an end that is no day of the stored form and a mask without a
    // weekday give a message and no rows, at once.
    void refusedFills_data()
    {
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("message");
        const QDate end(2010, 1, 2);
        QTest::newRow("zero") << end << 0 << 0x7f
                              << QStringLiteral("Please enter the number of drawings you want to create");
        QTest::newRow("negative") << end << -5 << 0x7f
                                  << QStringLiteral("Please enter the number of drawings you want to create");
        // One past the limit, taken from the constant; the message spells the limit out as
        // 100,000, so a changed constant needs a changed text here.
        QTest::newRow("too many") << end << DataPadder::MaxDrawings + 1 << 0x7f
                                  << QStringLiteral("Please enter a number of drawings from 1 to 100,000.");
        QTest::newRow("no weekday") << end << 10 << 0
                                    << QStringLiteral("Please tick at least one drawing day.");
        // 0x80 is not zero, yet it names no weekday. A test of the mask against zero alone would
        // let it through, and the walk would look for a drawing day that does not exist.
        QTest::newRow("only the eighth bit")
            << end << 10 << 0x80 << QStringLiteral("Please tick at least one drawing day.");
        // A fifth year digit would push the row's date past the ten characters that the stored
        // form has.
        QTest::newRow("end past the year 9999")
            << QDate(10000, 1, 3) << 10 << 0x7f
            << QStringLiteral("Please choose an end date from the year 1 to 9999.");
        QTest::newRow("no end date") << QDate() << 10 << 0x7f
                                     << QStringLiteral("Please choose an end date from the year 1 to 9999.");
    }
    void refusedFills()
    {
        QFETCH(QDate, end);
        QFETCH(int, count);
        QFETCH(int, mask);
        QFETCH(QString, message);
        const DataPadder::Fill fill = DataPadder::MakeRows(end, count, mask, [] { return QString(); });
        QCOMPARE(fill.message, message);
        QVERIFY(fill.rows.isEmpty());
    }

    // A walk that would pass the year 1 stops with a message instead of writing such dates.
    void walkStaysInTheCalendar()
    {
        // The count is the largest one allowed, so it passes the first check. A hundred thousand
        // Saturdays span about 1,900 years, while only some 5,200 of them lie between the year 1
        // and 101, so the walk runs out of calendar. The rows already made must be dropped too.
        const DataPadder::Fill fill =
            DataPadder::MakeRows(QDate(101, 1, 1), 100000, kSaturday, [] { return QString(); });
        QVERIFY(fill.message.contains(QStringLiteral("before the year 1")));
        QVERIFY(fill.rows.isEmpty());
    }

    // The default end date: the latest drawing day before the oldest stored drawing, or on or
    // before today for an empty table; none without a weekday.
    void defaultEndDate()
    {
        FixtureDatabase db;
        QVERIFY(db.addLottery(lotto(QStringLiteral("Empty"), QStringLiteral("L001"))));
        QVERIFY(db.addLottery(lotto(QStringLiteral("Stored"), QStringLiteral("L002"))));
        // The newer drawing is added first, so that taking the first stored row instead of the
        // smallest date would give a wrong answer.
        QVERIFY(db.addDrawing(QStringLiteral("L002"), QStringLiteral("2010-01-09"), QStringLiteral("2000"),
                              {1, 2, 3, 4, 5, 6}));
        QVERIFY(db.addDrawing(QStringLiteral("L002"), QStringLiteral("2010-01-06"), QStringLiteral("2000"),
                              {1, 2, 3, 4, 5, 6}));
        const QDate today(2026, 12, 17); // a Thursday
        QCOMPARE(DataPadder::DefaultEndDate(db.db(), QStringLiteral("L001"), today, 0x7f), today);
        // Today is a Thursday, so with Saturday alone the date falls back five days to December
        // 12.
        QCOMPARE(DataPadder::DefaultEndDate(db.db(), QStringLiteral("L001"), today, kSaturday),
                 QDate(2026, 12, 12));
        // The oldest drawing is of Wednesday, January 6; the day itself is excluded, which leaves
        // Saturday, January 2. Today plays no part once the table holds a drawing.
        QCOMPARE(DataPadder::DefaultEndDate(db.db(), QStringLiteral("L002"), today, kWednesday | kSaturday),
                 QDate(2010, 1, 2));
        QCOMPARE(DataPadder::DefaultEndDate(db.db(), QStringLiteral("L002"), today, 0), std::nullopt);
        // A table name with a semicolon in it gives the same answer as an empty table, and no
        // error reaches the caller.
        QCOMPARE(DataPadder::DefaultEndDate(db.db(), QStringLiteral("L0;02"), today, 0x7f), today);
    }

    // The values of one row: the date, the drawing time, then every number as written; the
    // digits of the bonus labels are no numbers.
    void resultsToSQL_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("values");
        // The 1 of B1 and the 2 of B2 must not turn up as values: five numbers and two bonus
        // numbers make seven, nine values with date and time.
        QTest::newRow("two bonus numbers")
            << QStringLiteral("2009-12-26\t04-11-19-23-38 B1:07 B2:02")
            << QStringList{QStringLiteral("2009-12-26"), QStringLiteral("2000"), QStringLiteral("04"),
                           QStringLiteral("11"),         QStringLiteral("19"),   QStringLiteral("23"),
                           QStringLiteral("38"),         QStringLiteral("07"),   QStringLiteral("02")};
        QTest::newRow("one bonus number")
            << QStringLiteral("2009-12-26\t04-11 BB:09")
            << QStringList{QStringLiteral("2009-12-26"), QStringLiteral("2000"), QStringLiteral("04"),
                           QStringLiteral("11"), QStringLiteral("09")};
        QTest::newRow("digits") << QStringLiteral("2009-12-26\t3-7-1")
                                << QStringList{QStringLiteral("2009-12-26"), QStringLiteral("2000"),
                                               QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("1")};
        // Without a drawing only the date and the time are left; no empty value is added for the
        // missing numbers.
        QTest::newRow("no drawing") << QStringLiteral("2009-12-26\t")
                                    << QStringList{QStringLiteral("2009-12-26"), QStringLiteral("2000")};
    }
    void resultsToSQL()
    {
        QFETCH(QString, row);
        QFETCH(QStringList, values);
        QCOMPARE(DataPadder::ResultsToSQL(row, QStringLiteral("2000")), values);
    }

    // Every row stored as one change, with the lottery's time; the rows are read back.
    void postStoresEveryRow()
    {
        FixtureDatabase db;
        // The name holds an apostrophe, double quotes and a statement of its own. Post has to find
        // the lottery by it, which works only if the name reaches the database as a value and not
        // as part of the SQL text.
        const QString name = QStringLiteral("O'Brien \"Lotto\"; drop table LOTTERIES");
        QVERIFY(db.addLottery(lotto(name, QStringLiteral("L003"))));
        const auto result =
            DataPadder::Post(db.db(), list(name, QStringLiteral("L003"),
                                           {QStringLiteral("2009-12-23\t01-02-03-04-05-06"),
                                            QStringLiteral("2009-12-26\t04-11-19-23-38-45")}));
        QVERIFY2(result.stored, qPrintable(result.message));
        // The numbers come back without leading zeros, 01 as 1 and 04 as 4. The inner parentheses
        // keep the macro from splitting the list at its commas.
        QCOMPARE(
            rowsOf(db.db(), QStringLiteral("select DRAWDATE, DRAWTIME, N1, N6 from L003 order by DRAWDATE")),
            (QStringList{QStringLiteral("2009-12-23|2000|1|6"), QStringLiteral("2009-12-26|2000|4|45")}));
        QVERIFY(!db.db().InTransaction());
    }

    // A row the table refuses (a date already stored) stores nothing at all and is named; a
    // lottery that is gone or now has another table stores nothing.
    void postIsAllOrNothing_data()
    {
        QTest::addColumn<QString>("lottery");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message"); // a part of it
        // This row and the last one post the same list to the same lottery, yet expect different
        // texts: one message has to name both refused rows, not only the first.
        QTest::newRow("a date already stored")
            << QStringLiteral("Kept") << QStringLiteral("L004")
            << QStringLiteral("2009-12-26: a drawing of this date is already stored");
        QTest::newRow("lottery gone")
            << QStringLiteral("Gone") << QStringLiteral("L004")
            << QStringLiteral("\"Gone\" these drawings were made for no longer exists");
        QTest::newRow("lottery has another table")
            << QStringLiteral("Kept") << QStringLiteral("L009") << QStringLiteral("no longer exists");
        // 10000-01-0 is the first ten characters of 10000-01-01, the part where a row's date is
        // expected; the eleventh should be the tab.
        QTest::newRow("a row whose date is past 9999")
            << QStringLiteral("Kept") << QStringLiteral("L004")
            << QStringLiteral(
                   "10000-01-0: the row does not begin with a day from the year 1 to 9999 and a tab");
    }
    void postIsAllOrNothing()
    {
        QFETCH(QString, lottery);
        QFETCH(QString, table);
        QFETCH(QString, message);
        FixtureDatabase db;
        QVERIFY(db.addLottery(lotto(QStringLiteral("Kept"), QStringLiteral("L004"))));
        // The stored drawing has the time 2100 while the posted rows get 2000, so the date alone
        // is enough for a clash.
        QVERIFY(db.addDrawing(QStringLiteral("L004"), QStringLiteral("2009-12-26"), QStringLiteral("2100"),
                              {9, 10, 11, 12, 13, 14}));
        // Two good rows come before the refused ones. They are what would remain in the table if
        // the rows were stored one at a time instead of as one change.
        const auto result =
            DataPadder::Post(db.db(), list(lottery, table,
                                           {QStringLiteral("2009-12-19\t01-02-03-04-05-06"),
                                            QStringLiteral("2009-12-23\t01-02-03-04-05-06"),
                                            QStringLiteral("2009-12-26\t04-11-19-23-38-45"),
                                            QStringLiteral("10000-01-01\t01-02-03-04-05-06")}));
        QVERIFY(!result.stored);
        QVERIFY2(result.message.contains(message), qPrintable(result.message));
        QVERIFY(result.message.endsWith(QStringLiteral("Nothing was stored.")));
        // Only the drawing from the setup may be left, with its own time and numbers, which also
        // rules out that the posted row of that date replaced it.
        QCOMPARE(rowsOf(db.db(), QStringLiteral("select DRAWDATE, DRAWTIME, N1 from L004")),
                 QStringList{QStringLiteral("2009-12-26|2100|9")});
        QVERIFY(!db.db().InTransaction());
    }
};

QTEST_GUILESS_MAIN(TestDataPadder)
#include "tst_datapadder.moc"
