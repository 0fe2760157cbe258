/*
 * Checks how stored drawings of a digit game are counted into one row per possible combination,
 * against a fixture database filled by each test that needs one. A lottery and its drawings are
 * written first, PickTally::Count then reads the table by name, and its rows, total and refused
 * count are compared. The mapping from lottery type to digit count is checked without a database.
 */
#include "analysis/PickTally.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/TempEnvironment.h"

#include <QTest>

// The tally of a digit game's combinations: exact digit order, the latest date whatever the
// order of the rows, and drawings with a digit missing left out.
class tst_PickTally : public QObject
{
    Q_OBJECT

private:
    static FixtureDatabase::Lottery pick(int type, int digits)
    {
        FixtureDatabase::Lottery l;
        l.name = QStringLiteral("Pick %1").arg(digits);
        // Pads the digit count to three places, so three digits give the table L003 that the SQL
        // below names outright.
        l.table = QStringLiteral("L%1").arg(digits, 3, 10, QLatin1Char('0'));
        l.lotteryType = type;
        l.numbersDrawn = digits;
        l.minPool = 0;
        l.maxPool = 9;
        return l;
    }

private Q_SLOTS:
    void gamesByType()
    {
        QCOMPARE(PickTally::DigitsOf(15), 2);
        QCOMPARE(PickTally::DigitsOf(3), 3);
        QCOMPARE(PickTally::DigitsOf(4), 4);
        QCOMPARE(PickTally::DigitsOf(10), 5);
        // A type that is not tallied has 0 digits, and RefusedGame then supplies its name; for a
        // tallied type such as 3 that name is empty.
        QCOMPARE(PickTally::DigitsOf(11), 0);
        QCOMPARE(PickTally::RefusedGame(11), QStringLiteral("Pick 6"));
        QCOMPARE(PickTally::RefusedGame(12), QStringLiteral("Pick 7"));
        QCOMPARE(PickTally::RefusedGame(13), QStringLiteral("Pick 8"));
        QCOMPARE(PickTally::RefusedGame(3), QString());
    }

    void tally()
    {
        // Declared before the fixture database, so it is destroyed after it.
        TempEnvironment env;
        FixtureDatabase fx;
        const auto p3 = pick(3, 3);
        QVERIFY(fx.addLottery(p3));
        // Returns the result instead of checking it here, so that a failed insert is reported at
        // its own line and ends the test.
        const auto add = [&](const char *date, QList<int> digits) {
            return fx.addDrawing(p3.table, QString::fromLatin1(date), QStringLiteral("2100"), digits);
        };
        QVERIFY(add("2014-03-01", {0, 0, 7}));
        QVERIFY(add("2015-07-25", {0, 0, 7}));
        QVERIFY(add("2013-01-02", {0, 0, 7}));
        QVERIFY(add("2013-01-03", {1, 2, 3}));
        QVERIFY(add("2013-01-04", {3, 2, 1}));
        QVERIFY(add("2013-01-05", {1, 2, 3}));
        QVERIFY(add("2013-01-06", {1, 0, 3}));
        QVERIFY(add("2013-01-07", {1, 12, 3}));
        // The drawing goes in with a 0 as its middle digit, and the column is set to NULL
        // afterwards.
        QVERIFY(
            fx.db().SQLExecute(QStringLiteral("update L003 set N2 = NULL where DRAWDATE = '2013-01-06'")) &&
            fx.db().Commit());

        QString error;
        const auto t = PickTally::Count(fx.db(), p3.table, 3, &error);
        QVERIFY2(t, qPrintable(error));
        const auto rows = t->rows();
        QCOMPARE(rows.size(), 1000);
        // A row's index is its combination read as a number, so 007 is at 7. Its latest date was
        // inserted second of three, so neither the first nor the last row read would give it.
        QCOMPARE(rows.at(7),
                 (QStringList{QStringLiteral("007"), QStringLiteral("3"), QStringLiteral("2015-07-25")}));
        QCOMPARE(rows.at(123),
                 (QStringList{QStringLiteral("123"), QStringLiteral("2"), QStringLiteral("2013-01-05")}));
        QCOMPARE(rows.at(321).at(1), QStringLiteral("1"));
        QCOMPARE(rows.at(213),
                 (QStringList{QStringLiteral("213"), QStringLiteral("0"), QStringLiteral("-")}));
        // A missing digit would have made 1-_-3 count for "013"; a digit of 12 for "1123".
        QCOMPARE(rows.at(13).at(1), QStringLiteral("0"));
        // Of the eight drawings, the one with the NULL and the one with the 12 are refused; the
        // other six make the total.
        QCOMPARE(t->refused, 2);
        QCOMPARE(t->total, 6);

        // A table argument that is more than a plain name makes the count fail with an error text.
        QVERIFY(!PickTally::Count(fx.db(), QStringLiteral("L003 where 1=1"), 3, &error));
        QVERIFY(!error.isEmpty());
    }

    void twoDigitsAndNoDrawings()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        const auto p2 = pick(15, 2);
        QVERIFY(fx.addLottery(p2));
        QString error;
        // A table without drawings is a successful count, not an error: all 100 combinations from
        // 00 to 99 are listed, with 0 and a dash for the date.
        const auto t = PickTally::Count(fx.db(), p2.table, 2, &error);
        QVERIFY2(t, qPrintable(error));
        QCOMPARE(t->rows().size(), 100);
        QCOMPARE(t->rows().first(),
                 (QStringList{QStringLiteral("00"), QStringLiteral("0"), QStringLiteral("-")}));
        QCOMPARE(t->rows().last().first(), QStringLiteral("99"));
        QCOMPARE(t->total, 0);
    }
};

QTEST_GUILESS_MAIN(tst_PickTally)
#include "tst_picktally.moc"
