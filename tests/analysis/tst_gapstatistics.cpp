/*
 * Checks how the gaps between a number's drawings become an average, a deviation and three
 * projected drawings with their dates. Most cases are tables: a `_data` slot fills rows and Qt
 * Test runs the slot of the same name once for each. The figures are held both against fixed texts
 * and against a second calculation made here in double precision. Incidences are one-based drawing
 * numbers in ascending order, while the date lists are indexed from zero. The later cases cover
 * the lists of incidences themselves and the reading of drawings from a fixture database.
 */
#include "analysis/DrawingHistory.h"
#include "analysis/GapStatistics.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "support/FixtureDatabase.h"
#include "support/TempEnvironment.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <numeric>
#include <vector>

// The gap figures of a number: intervals, their average and deviation in single precision,
// the projected drawings and their dates over a weekday mask, and one read of the drawings
// answering every number as a number-by-number scan of the drawing texts would.
class tst_GapStatistics : public QObject
{
    Q_OBJECT

private:
    static QStringList texts(std::initializer_list<const char *> list)
    {
        QStringList out;
        for (const char *t : list)
            out << QString::fromUtf8(t);
        return out;
    }
    // Daily drawings from 2016-01-01, `count` of them, one column each; the dates alone matter.
    static QStringList dailyDates(int count)
    {
        // Drawing n has the date at index n - 1, so drawing 4 is 2016-01-04.
        QStringList dates;
        for (int i = 0; i < count; ++i)
            dates << QDate(2016, 1, 1).addDays(i).toString(QStringLiteral("yyyy-MM-dd"));
        return dates;
    }

    // Where a number is projected to come up again, worked out here from its incidences alone:
    // the last one plus the average interval plus k population deviations of the intervals.
    static qint64 projectedDrawing(const QVector<int> &incidences, int k)
    {
        // Needs at least two incidences: with fewer there is no interval and both divisions below
        // would be by zero. For 3, 5, 9, 10 the intervals are 2, 4, 1 and the mean is 7 / 3 =
        // 2.333.
        std::vector<double> intervals;
        for (int i = 1; i < incidences.size(); ++i)
            intervals.push_back(incidences.at(i) - incidences.at(i - 1));
        const double mean = std::accumulate(intervals.begin(), intervals.end(), 0.0) / double(intervals.size());
        double squares = 0;
        for (const double gap : intervals)
            squares += (gap - mean) * (gap - mean);
        // Divides by the number of intervals, not by one less, so a single interval gives a
        // deviation of 0 instead of dividing by zero. For 2, 4, 1 the squares sum to 4.667, and
        // the root of 4.667 / 3 is 1.247.
        const double deviation = std::sqrt(squares / double(intervals.size()));
        // Rounds to the nearest drawing only at the end: 10 + 2.333 + 1.247 = 13.58 gives 14.
        return std::llround(incidences.constLast() + mean + k * deviation);
    }

private Q_SLOTS:
    // Qt Test runs this once before the other slots, so the expected texts with their decimal
    // points do not depend on the default locale of the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void figures_data()
    {
        QTest::addColumn<QVector<int>>("incidences");
        QTest::addColumn<QString>("average");
        QTest::addColumn<QString>("deviation");
        QTest::addColumn<QString>("preciseDeviation");
        QTest::addColumn<QVector<qint64>>("drawings");
        // 10 + 2.333 + 1.247, 2.494 and 3.742: never before the average gap has passed.
        QTest::newRow("intervals 2, 4, 1") << QVector<int>{3, 5, 9, 10} << "2.333"
                                           << "1.247"
                                           << "1.24722" << QVector<qint64>{14, 15, 16};
        // The third projection shows rounding down: 21 + 3.167 + 3 * 1.772 = 29.48 gives 29.
        QTest::newRow("seven incidences") << QVector<int>{2, 5, 9, 10, 14, 20, 21} << "3.167"
                                          << "1.772"
                                          << "1.77169" << QVector<qint64>{26, 28, 29};
        // With no spread all three projections coincide at 14 + 4 = 18.
        QTest::newRow("one interval") << QVector<int>{10, 14} << "4.000"
                                      << "0.000"
                                      << "0.00000" << QVector<qint64>{18, 18, 18};
        QTest::newRow("long gaps") << QVector<int>{1, 40, 41, 90, 91, 200} << "39.800"
                                   << "39.711"
                                   << "39.71096" << QVector<qint64>{280, 319, 359};
    }
    void figures()
    {
        QFETCH(QVector<int>, incidences);
        QFETCH(QString, average);
        QFETCH(QString, deviation);
        QFETCH(QString, preciseDeviation);
        QFETCH(QVector<qint64>, drawings);
        // The list has to reach the last incidence of every row, at most 200 here.
        const QStringList dates = dailyDates(400);
        // Mask 127 sets all seven weekday bits, which makes one drawing step equal one calendar
        // day.
        const GapStatistics::Figures f = GapStatistics::Compute(dates, incidences, 127);
        QVERIFY(f.hasIntervals);
        QCOMPARE(f.incidences, incidences.size());
        // Five decimals catch a loss of precision that the three decimals of the record field
        // would hide.
        QCOMPARE(Format(f.deviation, u"##,##0.00000"), preciseDeviation);
        const QStringList fields = GapStatistics::RecordFields(f);
        QCOMPARE(fields.size(), 7);
        QCOMPARE(fields.at(0), QString::number(incidences.size()));
        QCOMPARE(fields.at(1), dates.at(incidences.constLast() - 1));
        QCOMPARE(fields.at(2), average);
        QCOMPARE(fields.at(3), deviation);
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(f.drawings[k], drawings.at(k));
            // The index runs from 0 but the projections lie one, two and three deviations past the
            // average, hence k + 1.
            QCOMPARE(f.drawings[k], projectedDrawing(incidences, k + 1));
            // Every day a drawing: drawing n falls on the n-th day.
            QCOMPARE(fields.at(4 + k), QDate(2016, 1, 1).addDays(drawings.at(k) - 1).toString(Qt::ISODate));
        }
        QCOMPARE(GapStatistics::Record(f), fields.join(QLatin1Char('\t')));
    }

    void tooFewIncidencesGiveEmptyFields_data()
    {
        QTest::addColumn<QVector<int>>("incidences");
        QTest::addColumn<QStringList>("fields");
        // Without an incidence even the last date is empty; the count is still written, as 0.
        QTest::newRow("never drawn") << QVector<int>{} << texts({"0", "", "", "", "", "", ""});
        // One incidence gives a last date, the fourth day, but no interval to average or project
        // from.
        QTest::newRow("drawn once") << QVector<int>{4} << texts({"1", "2016-01-04", "", "", "", "", ""});
    }
    void tooFewIncidencesGiveEmptyFields()
    {
        QFETCH(QVector<int>, incidences);
        QFETCH(QStringList, fields);
        QCOMPARE(GapStatistics::RecordFields(GapStatistics::Compute(dailyDates(10), incidences, 127)),
                 fields);
    }

    void virtualDatesLoseTheirTime()
    {
        const QStringList dates{QStringLiteral("2014-03-01 1930"), QStringLiteral("2014-03-04 1930")};
        // Incidences 1 and 2 give an average of 1 and no deviation, so all projections are drawing
        // 3. Mask 72 is 8 + 64, Wednesday and Saturday, with Sunday as bit 1.
        const QStringList fields = GapStatistics::RecordFields(GapStatistics::Compute(dates, {1, 2}, 72));
        QCOMPARE(fields.at(1), QStringLiteral("2014-03-04"));
        QCOMPARE(fields.at(4), QStringLiteral("2014-03-05")); // one drawing on: the next Wednesday
    }

    void drawingDates_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Wednesday to Saturday across the year end") << 72 << "2015-12-30" << 1 << "2016-01-02";
        QTest::newRow("two steps") << 72 << "2015-12-30" << 2 << "2016-01-06";
        QTest::newRow("29 February") << 127 << "2016-02-28" << 1 << "2016-02-29";
        QTest::newRow("2100 is no leap year") << 127 << "2100-02-28" << 1 << "2100-03-01";
        QTest::newRow("virtual date with time, Tuesday to Wednesday")
            << 72 << "2014-03-04 1930" << 1 << "2014-03-05";
        // From Friday 1 January the Sundays are the 3rd, 10th and 17th, so the third step ends on
        // the 17th.
        QTest::newRow("Sundays only") << 1 << "2016-01-01" << 3 << "2016-01-17";
        QTest::newRow("no step") << 72 << "2015-12-30" << 0 << "2015-12-30";
        QTest::newRow("target before start") << 72 << "2015-12-30" << -3 << "2015-12-30";
        // No weekday can match an empty mask, so the start date comes back whatever the number of
        // steps.
        QTest::newRow("no drawing day in the mask") << 0 << "2015-12-30" << 5 << "2015-12-30";
        QTest::newRow("bits above Saturday ignored") << (128 | 1) << "2016-01-01" << 1 << "2016-01-03";
        QTest::newRow("no date") << 127 << "not a date" << 1 << "";
    }
    void drawingDates()
    {
        QFETCH(int, mask);
        QFETCH(QString, start);
        QFETCH(int, steps);
        QFETCH(QString, expected);
        // Only the distance between the two drawing numbers matters; starting at 10 leaves room
        // for the row with -3 steps, whose target is 7. A result without a date is compared as an
        // empty text.
        const auto date = GapStatistics::CalcDrawingDate(mask, 10, start, 10 + steps);
        QCOMPARE(date ? date->toString(Qt::ISODate) : QString(), expected);
    }

    void membership_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("member");
        QTest::newRow("inner field") << "3-17-22"
                                     << "17" << true;
        // Fields are compared whole: "1" must not be found inside "17".
        QTest::newRow("prefix of a field") << "3-17-22"
                                           << "1" << false;
        QTest::newRow("bare number") << "17"
                                     << "17" << true;
        QTest::newRow("empty set") << ""
                                   << "17" << false;
        // The comparison is of texts, not of values, so "07" and "7" differ.
        QTest::newRow("leading zero is another text") << "07-17"
                                                      << "7" << false;
        QTest::newRow("last field") << "3-17-22"
                                    << "22" << true;
    }
    void membership()
    {
        QFETCH(QString, set);
        QFETCH(QString, number);
        QFETCH(bool, member);
        QCOMPARE(GapStatistics::IsaMember(set, number), member);
    }

    // The one-pass incidence lists agree with a scan of every drawing's number text for each
    // number, over drawings with repeated and missing numbers.
    void onePassMatchesScanningEachNumber()
    {
        DrawingHistory history;
        history.columns = 5;
        // A fixed seed repeats the same 400 drawings on every run; the unsigned arithmetic wraps
        // at 32 bits by definition.
        quint32 seed = 12345;
        for (int d = 0; d < 400; ++d) {
            history.dates << QDate(2010, 1, 1).addDays(d).toString(Qt::ISODate);
            for (int c = 0; c < 5; ++c) {
                seed = seed * 1664525u + 1013904223u;
                // Takes the upper bits, as the low bits of such a generator repeat after short
                // periods. The remainder is 0 to 23, where 23 stands for a missing value and 0 to
                // 22 are the numbers searched below.
                const int v = int((seed >> 20) % 24);
                history.values << (v == 23 ? DrawingHistory::Missing : v);
            }
        }
        // Column ranges are one-based and include both ends: all five columns, an inner pair, and
        // the last column alone.
        for (const auto &[first, last] : {std::pair{1, 5}, std::pair{2, 3}, std::pair{5, 5}}) {
            const auto lists = GapStatistics::IncidencesOf(history, 0, 22, first, last);
            for (int n = 0; n <= 22; ++n) {
                QVector<int> scanned;
                // Adds a drawing once even if the number stands in several of its columns, so the
                // one-pass list must not repeat it either.
                for (int d = 0; d < history.count(); ++d)
                    if (GapStatistics::IsaMember(history.setText(d, first, last), QString::number(n)))
                        scanned << d + 1;
                QCOMPARE(lists.at(n), scanned);
            }
        }
    }

    void readingTheDrawings()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        FixtureDatabase::Lottery lottery;
        lottery.name = QStringLiteral("Daily Three");
        lottery.table = QStringLiteral("L001");
        lottery.numbersDrawn = 3;
        QVERIFY(fx.addLottery(lottery));
        // The later drawing is added first, so the ascending dates expected below cannot come from
        // the order of insertion.
        QVERIFY(
            fx.addDrawing(lottery.table, QStringLiteral("2016-02-03"), QStringLiteral("2100"), {4, 5, 6}));
        QVERIFY(
            fx.addDrawing(lottery.table, QStringLiteral("2016-02-01"), QStringLiteral("2100"), {1, 2, 3}));
        // Only the drawing of 3 February has N1 = 4. Its emptied N2 must keep its place in the set
        // text, giving "4--6" and not "4-6".
        QVERIFY(fx.db().SQLExecute(QStringLiteral("update L001 set N2 = NULL where N1 = 4")) &&
                fx.db().Commit());

        QString error;
        const auto history = DrawingHistory::Read(fx.db(), lottery.table, 3, &error);
        QVERIFY2(history, qPrintable(error));
        QCOMPARE(history->dates, texts({"2016-02-01", "2016-02-03"}));
        QCOMPARE(history->setText(0, 1, 3), QStringLiteral("1-2-3"));
        QCOMPARE(history->setText(1, 1, 3), QStringLiteral("4--6"));

        // The table was made for three numbers, so asking for a fourth has to fail with an error
        // that names the column N4.
        QVERIFY(!DrawingHistory::Read(fx.db(), lottery.table, 4, &error));
        QVERIFY2(error.contains(QStringLiteral("N4")), qPrintable(error));
        QVERIFY(
            !DrawingHistory::Read(fx.db(), QStringLiteral("L001\"; drop table LOTTERIES; --"), 3, &error));
        // The count is still the one lottery added above: the table name with a quote and a second
        // statement in it was refused without running that statement.
        QCOMPARE(fx.db().SQLSelect(QStringLiteral("select count(*) from LOTTERIES"))->IdxField(1).toInt(), 1);
        // The program's own tables are no lottery's drawings.
        QVERIFY(!DrawingHistory::Read(fx.db(), QStringLiteral("LOTTERIES"), 1, &error));
        QVERIFY(!error.isEmpty());
    }
};

// Runs the slots under a QCoreApplication, enough here because no case opens a window.
QTEST_GUILESS_MAIN(tst_GapStatistics)
#include "tst_gapstatistics.moc"
