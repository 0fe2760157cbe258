/*
 * Builds small drawing histories in memory and checks the reports counted from them, with no
 * database or window. A list of drawings becomes a DrawingHistory, OmenwickRun::Load cuts it down
 * by start date and columns, and the reports count over that run. Report rows are flattened to
 * short strings, so that a whole report, order included, is compared at once. The choice of pool
 * and columns is checked apart from this, from a lottery's settings alone.
 */
#include "analysis/DrawingHistory.h"
#include "analysis/OmenwickReports.h"

#include <QDate>
#include <QTest>

// The Omenwick reports over the drawings since a start date: neighbour pairs and triplets,
// odd and even splits, and how often and how lately each number was drawn.
class tst_OmenwickReports : public QObject
{
    Q_OBJECT

private:
    // One drawing a day from 2016-01-01, numbers as given (any order).
    static DrawingHistory history(const QVector<QVector<int>> &drawings)
    {
        // Values lie one drawing after another, with the width taken from the first drawing, so
        // every drawing in a list must have the same length. An empty list gets a width of 0,
        // because first() may not be called on it.
        DrawingHistory h;
        h.columns = drawings.isEmpty() ? 0 : int(drawings.first().size());
        for (int d = 0; d < drawings.size(); ++d) {
            h.dates << QDate(2016, 1, 1).addDays(d).toString(Qt::ISODate);
            h.values += drawings.at(d);
        }
        return h;
    }
    // Loads every column as one run. The default start date lies before the first date history()
    // gives out, so no drawing is dropped unless a test passes a later one.
    static OmenwickRun run(const QVector<QVector<int>> &drawings,
                           const QString &start = QStringLiteral("2000-01-01"))
    {
        const DrawingHistory h = history(drawings);
        return OmenwickRun::Load(h, start, 1, h.columns);
    }
    // Joins a row's cells with colons: the group 7-8 counted twice reads "7-8:2".
    static QStringList texts(const QVector<QStringList> &rows)
    {
        QStringList out;
        for (const QStringList &row : rows)
            out << row.join(QLatin1Char(':'));
        return out;
    }
    // Expected rows are written in one string with spaces between them, so this only suits rows
    // whose cells hold no space.
    static QStringList split(const char *text) { return QString::fromUtf8(text).split(QLatin1Char(' ')); }

private Q_SLOTS:
    void groups_data()
    {
        QTest::addColumn<QVector<int>>("drawing");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("consecutive");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("message");
        // Stored out of order on purpose: neighbours are taken after sorting to 3 12 25 31 40 45,
        // which gives five pairs and four triplets, each overlapping the next.
        const QVector<int> spread{45, 3, 31, 12, 40, 25};
        // With consecutive set, each step in a group must be exactly one: 4-5, 5-6 and 33-34 count
        // as pairs, but only 4-5-6 is long enough for a triplet.
        const QVector<int> runs{4, 5, 6, 20, 33, 34};
        QTest::newRow("neighbour pairs")
            << spread << 2 << false << split("3-12:1 12-25:1 25-31:1 31-40:1 40-45:1") << "";
        QTest::newRow("neighbour triplets")
            << spread << 3 << false << split("3-12-25:1 12-25-31:1 25-31-40:1 31-40-45:1") << "";
        QTest::newRow("no consecutive pairs")
            << spread << 2 << true << QStringList() << "No matching consecutive pairs found.";
        QTest::newRow("no consecutive triplets")
            << spread << 3 << true << QStringList() << "No matching consecutive triplets found.";
        QTest::newRow("consecutive pairs") << runs << 2 << true << split("4-5:1 5-6:1 33-34:1") << "";
        QTest::newRow("consecutive triplets") << runs << 3 << true << split("4-5-6:1") << "";
    }
    void groups()
    {
        QFETCH(QVector<int>, drawing);
        QFETCH(int, size);
        QFETCH(bool, consecutive);
        QFETCH(QStringList, rows);
        QFETCH(QString, message);
        const OmenwickReport report = OmenwickReports::Groups(run({drawing}), 1, 49, size, consecutive);
        QCOMPARE(texts(report.rows), rows);
        // The message is compared only where no rows are expected, so the empty message in the
        // other data rows is a filler.
        if (rows.isEmpty())
            QCOMPARE(report.message, message);
    }

    void groupsByFrequency()
    {
        // The pair 7-8 comes from the first and third drawings and 8-9 from the second; the higher
        // count is listed first.
        const OmenwickRun r = run({{7, 8, 20}, {8, 9, 30}, {1, 7, 8}});
        QCOMPARE(texts(OmenwickReports::Groups(r, 1, 49, 2, true).rows), split("7-8:2 8-9:1"));
        // Outside the pool, or a number repeated, makes no group.
        QCOMPARE(OmenwickReports::Groups(run({{3, 3}, {50, 51}}), 1, 49, 2, false).rows.size(), 0);
        // The pool is 1 to 1, so the 2 falls outside it and the pair 1-2 is dropped.
        QCOMPARE(OmenwickReports::Groups(run({{1, 2}}), 1, 1, 2, false).message,
                 QStringLiteral("No matching pairs found."));
    }

    void bonusPairsAreOrdered()
    {
        // The bonus balls as stored, 9 before 3: counted as 3-9.
        const DrawingHistory h = history({{1, 2, 9, 3}, {1, 2, 3, 9}});
        // The last two arguments are the first column, counted from 1, and the number of columns:
        // 3 and 2 read columns 3 and 4 and leave the main numbers 1 and 2 out.
        const OmenwickRun bonus = OmenwickRun::Load(h, QStringLiteral("2000-01-01"), 3, 2);
        QCOMPARE(texts(OmenwickReports::Groups(bonus, 1, 10, 2, false).rows), split("3-9:2"));
    }

    void oddsVersusEvens()
    {
        // A row reads evens, odds, drawings. The first drawing is all even and gives 6:0:1; the
        // second has 0 as its one even number and gives 1:5:1; the third gives 3:3:1. Splits that
        // never occurred are still listed with 0.
        const OmenwickRun r = run({{2, 4, 6, 8, 10, 12}, {0, 1, 3, 5, 7, 9}, {1, 2, 3, 4, 5, 6}});
        QCOMPARE(texts(OmenwickReports::OddsVersusEvens(r).rows),
                 split("0:6:0 1:5:1 2:4:0 3:3:1 4:2:0 5:1:0 6:0:1"));
        QCOMPARE(texts(OmenwickReports::OddsVersusEvens(run({{1, 2}}, QStringLiteral("2017-01-01"))).rows),
                 split("0:2:0 1:1:0 2:0:0"));
    }

    void numbers()
    {
        // Newest first: 2016-01-04 {23, 5, 41} stored out of order, then {5, 7, 9}, {1, 7, 9},
        // {1, 2, 3} before the start date.
        const DrawingHistory h = history({{1, 2, 3}, {1, 7, 9}, {5, 7, 9}, {23, 5, 41}});
        // The start date itself is included: {1, 7, 9} falls on 2016-01-02 and stays, which leaves
        // three drawings. Within a drawing the values are then read in ascending order, 5 first
        // and 41 last.
        const OmenwickRun r = OmenwickRun::Load(h, QStringLiteral("2016-01-02"), 1, 3);
        QCOMPARE(r.count(), 3);
        QCOMPARE(r.value(0, 0), 5);
        QCOMPARE(r.value(0, 2), 41);
        using OmenwickReports::NumberOrder;
        // A row reads number, times drawn, and how many drawings back it last came, with 1 for the
        // newest and 0 for not at all. So 7 is 7:2:2. The pool ends at 9, so 23 and 41 get no row.
        const auto pool = [&](NumberOrder order) {
            return texts(OmenwickReports::Numbers(r, 1, 9, order).rows);
        };
        QCOMPARE(pool(NumberOrder::Frequency),
                 split("1:1:3 2:0:0 3:0:0 4:0:0 5:2:1 6:0:0 7:2:2 8:0:0 9:2:2"));
        QCOMPARE(pool(NumberOrder::MostCommon).mid(0, 4), split("5:2:1 7:2:2 9:2:2 1:1:3"));
        QCOMPARE(pool(NumberOrder::LeastCommon).mid(0, 2), split("2:0:0 3:0:0"));
        // Not drawn since the start date is the most overdue of all.
        QCOMPARE(pool(NumberOrder::MostOverdue),
                 split("2:0:0 3:0:0 4:0:0 6:0:0 8:0:0 1:1:3 7:2:2 9:2:2 5:2:1"));
    }

    // The pool and columns a mode reads: extra numbers count as main numbers, and every bonus
    // column is read against the first bonus pool.
    void passByLotteryTypeAndMode_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<bool>("bonus");
        QTest::addColumn<QString>("pass"); // min-max:first-last
        QTest::newRow("plain main") << 0 << 6 << false << QStringLiteral("1-49:1-6");
        QTest::newRow("extra number main") << 7 << 7 << false << QStringLiteral("1-49:1-7");
        QTest::newRow("one bonus main") << 1 << 7 << false << QStringLiteral("1-49:1-6");
        QTest::newRow("one bonus") << 1 << 7 << true << QStringLiteral("1-10:7-7");
        QTest::newRow("two balls, one pool") << 5 << 7 << true << QStringLiteral("1-10:6-7");
        QTest::newRow("two pools") << 2 << 7 << true << QStringLiteral("1-10:6-7");
    }
    void passByLotteryTypeAndMode()
    {
        QFETCH(int, type);
        QFETCH(int, drawn);
        QFETCH(bool, bonus);
        QFETCH(QString, pass);
        VistrelSource::Lottery lottery;
        lottery.lotteryType = type;
        lottery.numbersDrawn = drawn;
        lottery.minPool = 1;
        lottery.maxPool = 49;
        lottery.minBonus1 = 1;
        lottery.maxBonus1 = 10;
        lottery.minBonus2 = 1;
        // Differs from the first bonus pool's 10, so that reading the second pool for the "two
        // pools" case would show up as 1-5.
        lottery.maxBonus2 = 5;
        const GapPass p = OmenwickReports::Pass(lottery, bonus);
        QCOMPARE(QStringLiteral("%1-%2:%3-%4").arg(p.minNumber).arg(p.maxNumber).arg(p.firstColumn).arg(p.lastColumn),
                 pass);
    }

    void startDateAfterTheNewestDrawing()
    {
        // An empty run still lists the whole pool with zeros, so index 48 holds number 49, while
        // groups have nothing to list.
        const OmenwickRun r = run({{1, 2, 3}}, QStringLiteral("2030-01-01"));
        QCOMPARE(r.count(), 0);
        const auto rows = OmenwickReports::Numbers(r, 1, 49, OmenwickReports::NumberOrder::Frequency).rows;
        QCOMPARE(rows.size(), 49);
        QCOMPARE(rows.at(48), (QStringList{QStringLiteral("49"), QStringLiteral("0"), QStringLiteral("0")}));
        QCOMPARE(OmenwickReports::Groups(r, 1, 49, 3, false).rows.size(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_OmenwickReports)
#include "tst_omenwickreports.moc"
