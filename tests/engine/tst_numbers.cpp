/*
 * Checks the engine's number routines as plain functions, with no engine object and no state kept
 * between tests. Lists mostly start as text joined by dashes, become vectors through ReadNumbers
 * and go on to the statistics or the number classes, while samples for the filter sets are built
 * directly. Results are compared with values worked out by hand. The weight lies on the edges:
 * empty fields, zeros, sets of two values or fewer and ranges that do not divide by three.
 */
#include "engine/NumberClasses.h"
#include "engine/NumberList.h"
#include "engine/Statistics.h"
#include "platform/Random.h"

#include <QTest>

#include <cmath>

using namespace Engine;

class tst_Numbers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls a slot ending in _data for the rows of the slot with the same name before it,
    // so the two names must match.
    void numberLists_data();
    void numberLists();
    void shuffleKeepsTheNumbers();
    void statistics_data();
    void statistics();
    void fewValuesNeverGiveNaN();
    void fundamentalsOfASample();
    void filterSetsSplitTheSampleRange_data();
    void filterSetsSplitTheSampleRange();
    void numberClasses();
    void counts_data();
    void counts();
};

void tst_Numbers::numberLists_data()
{
    // The routine is a key for numberLists(): a row that is neither sort nor reduce must be the
    // word format followed directly by the mask.
    QTest::addColumn<QString>("routine");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sort") << "sort"
                          << "12-03-7"
                          << "3-7-12";
    // An empty field counts as the number 0, so it sorts to the front rather than vanishing.
    QTest::newRow("sort empty field") << "sort"
                                      << "5--2"
                                      << "0-2-5";
    // 22 stays ahead of 3: reducing strips the padding but must not sort.
    QTest::newRow("reduce keeps order") << "reduce"
                                        << "22-03"
                                        << "22-3";
    QTest::newRow("reduce padding") << "reduce"
                                    << "03-17-22"
                                    << "3-17-22";
    QTest::newRow("mask one digit") << "format0"
                                    << "1-6-13"
                                    << "1-6-13";
    QTest::newRow("mask two digits") << "format00"
                                     << "1-6-13"
                                     << "01-06-13";
    // The mask sets a least width, so 100 keeps its three digits under 00.
    QTest::newRow("wider than mask") << "format00"
                                     << "7-100"
                                     << "07-100";
}

void tst_Numbers::numberLists()
{
    QFETCH(QString, routine);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QString actual;
    // In the last branch mid(6) cuts off the six letters of format, so format00 leaves the mask
    // 00.
    if (routine == QLatin1String("sort"))
        actual = SortString(input);
    else if (routine == QLatin1String("reduce"))
        actual = ReduceSugg(input);
    else
        actual = FormatNumbers(ReadNumbers(input), routine.mid(6));
    QCOMPARE(actual, expected);
}

void tst_Numbers::shuffleKeepsTheNumbers()
{
    Random random(7);
    QSet<QString> orders;
    for (int i = 0; i < 50; ++i) {
        const QString shuffled = ShuffleString(QStringLiteral("1-2-3"), random);
        // Sorting undoes the shuffle, so a lost, doubled or altered number shows here.
        QCOMPARE(SortString(shuffled), QStringLiteral("1-2-3"));
        orders.insert(shuffled);
    }
    // Three numbers have 6 orders; a single order in 50 shuffles would mean that nothing moves.
    QVERIFY(orders.size() > 1);
}

void tst_Numbers::statistics_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<int>("statistic");
    QTest::addColumn<double>("expected");
    const QString s = QStringLiteral("1-2-3-4-5-6");
    QTest::newRow("winsorized") << s << int(Statistic::WinMean) << 3.5;
    QTest::newRow("truncated") << s << int(Statistic::TruncMean) << 3.5;
    QTest::newRow("range") << s << int(Statistic::Range) << 5.0;
    // The squared deviations from 3.5 are 6.25, 2.25, 0.25, 0.25, 2.25 and 6.25, together 17.5.
    // This statistic divides by all 6 values, the next by 5.
    QTest::newRow("variance SD") << s << int(Statistic::VarianceSD) << 17.5 / 6;
    QTest::newRow("variance SPD") << s << int(Statistic::VarianceSPD) << 2.5;
    QTest::newRow("population SD") << s << int(Statistic::PopSD) << std::sqrt(17.5 / 6);
    QTest::newRow("arithmetic") << s << int(Statistic::ArithMean) << 3.5;
    QTest::newRow("geometric") << s << int(Statistic::GeoMean) << std::pow(720.0, 1.0 / 6);
    // The reciprocals of 1 to 6 add up to 2.45.
    QTest::newRow("harmonic") << s << int(Statistic::HarmMean) << 6 / 2.45;
    QTest::newRow("sum") << s << int(Statistic::Sum) << 21.0;
    // With an even count the median is the mean of the middle two, (19 + 27) / 2.
    QTest::newRow("median even") << "03-11-19-27-35-42" << int(Statistic::Median) << 23.0;
    QTest::newRow("median odd") << "03-11-19-27-35" << int(Statistic::Median) << 19.0;
    // A zero has no reciprocal, so the result is fixed at 0.
    QTest::newRow("harmonic with 0") << "0-4-9" << int(Statistic::HarmMean) << 0.0;
    QTest::newRow("geometric with 0") << "0-4-9" << int(Statistic::GeoMean) << 0.0;
    QTest::newRow("low sorts") << "9-4-7" << int(Statistic::Low) << 4.0;
    QTest::newRow("high sorts") << "9-4-7" << int(Statistic::High) << 9.0;
}

void tst_Numbers::statistics()
{
    QFETCH(QString, set);
    QFETCH(int, statistic);
    QFETCH(double, expected);
    // The absolute tolerance also suits rows that expect 0, where a relative comparison is of
    // little use. NaN fails too, since no comparison with it holds.
    QVERIFY(std::abs(Calculate(Statistic(statistic), ReadNumbers(set)) - expected) < 1e-9);
}

void tst_Numbers::fewValuesNeverGiveNaN()
{
    for (const QVector<int> &set : {QVector<int>(), QVector<int>{7}, QVector<int>{3, 8}}) {
        for (int s = 0; s < StatisticCount; ++s)
            QVERIFY2(std::isfinite(Calculate(Statistic(s), set)), qPrintable(QString::number(s)));
    }
    // Dropping a value at each end would leave nothing of two, so both are averaged: (3 + 8) / 2.
    QCOMPARE(F_CalcTruncMean({3, 8}), 5.5);
    QCOMPARE(F_CalcWinMean({7}), 7.0);
    QCOMPARE(F_CalcArithMean({}), 0.0);
    const Fundamentals none = PrepFilterSample({});
    QCOMPARE(none.averages.ArithMeanAvg, 0.0);
    QVERIFY(none.sets.HOTSET.isEmpty() && none.sets.ODDSET.isEmpty());
}

void tst_Numbers::fundamentalsOfASample()
{
    // One drawing: every deviation is 0 and every average that drawing's statistic.
    const Fundamentals one = PrepFilterSample({{1, 2, 3, 4, 5, 6}});
    QCOMPARE(one.averages.ArithMeanAvg, 3.5);
    QCOMPARE(one.averages.RangeAvg, 5.0);
    QCOMPARE(one.averages.ArithMeanDev, 0.0);
    QCOMPARE(one.averages.GeoMeanDev, 0.0);
    // Two drawings: population deviation of the means 2 and 4 is 1.
    const Fundamentals two = PrepFilterSample({{1, 2, 3}, {3, 4, 5}});
    QCOMPARE(two.averages.ArithMeanAvg, 3.0);
    // Dividing by n - 1 would give about 1.414 here.
    QCOMPARE(two.averages.ArithMeanDev, 1.0);
    // The sums are 6 and 12, so their mean is 9 and each lies 3 away from it.
    QCOMPARE(two.averages.SumAvg, 9.0);
    QCOMPARE(two.averages.SumDev, 3.0);
}

void tst_Numbers::filterSetsSplitTheSampleRange_data()
{
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::addColumn<int>("cold");
    QTest::addColumn<int>("medium");
    QTest::addColumn<QVector<int>>("low");
    QTest::addColumn<int>("middleFirst");
    QTest::addColumn<int>("highFirst");
    // The outer sets get a third of the span, rounded to the nearest whole number, and the middle
    // takes the rest: five numbers split 2, 1, 2 and 49 split 16, 17, 16.
    QTest::newRow("span 3") << 4 << 6 << 1 << 1 << QVector<int>{4} << 5 << 6;
    QTest::newRow("span 4") << 4 << 7 << 1 << 2 << QVector<int>{4} << 5 << 7;
    QTest::newRow("span 5") << 4 << 8 << 2 << 1 << QVector<int>{4, 5} << 6 << 7;
    QTest::newRow("1 to 49") << 1 << 49 << 16 << 17
                             << QVector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16} << 17
                             << 34;
}

void tst_Numbers::filterSetsSplitTheSampleRange()
{
    QFETCH(int, lo);
    QFETCH(int, hi);
    QFETCH(int, cold);
    QFETCH(int, medium);
    QFETCH(QVector<int>, low);
    QFETCH(int, middleFirst);
    QFETCH(int, highFirst);
    // The sample holds lo and hi and nothing else in between: those two are the hottest.
    const FilterSets sets = PrepFilterSample({{lo, hi}}).sets;
    QCOMPARE(sets.COLDSET.size(), cold);
    QCOMPARE(sets.MEDSET.size(), medium);
    QCOMPARE(sets.HOTSET.size(), cold);
    // lo and hi tie with one draw each. Where the hot set has room for one number, as in spans 3
    // and 4, the tie goes to hi.
    QVERIFY(sets.HOTSET.contains(hi));
    if (hi - lo > 2)
        QVERIFY(!sets.COLDSET.contains(lo) && !sets.COLDSET.contains(hi));
    QCOMPARE(sets.LOWSET, low);
    QCOMPARE(sets.MIDSET.first(), middleFirst);
    QCOMPARE(sets.HIGHSET.first(), highFirst);
    QCOMPARE(sets.HIGHSET.last(), hi);
    // Odd and even together cover the range once: 4 to 8 gives 5 numbers.
    QCOMPARE(sets.ODDSET.size() + sets.EVENSET.size(), hi - lo + 1);
    for (const int n : sets.EVENSET)
        QCOMPARE(n % 2, 0);
}

void tst_Numbers::numberClasses()
{
    QVERIFY(IsTriangular(0));
    QVERIFY(!IsPrime(1));
    QVERIFY(IsUlam(1));
    QVERIFY(!Is3Factor(0));
    QVERIFY(!IsUlam(5));
    // 101 is a prime but is not counted as one, while 97 is: the prime class ends below 101,
    // although Is3Factor still accepts 102.
    QVERIFY(!IsPrime(101));
    QVERIFY(Is3Factor(102));
    QVERIFY(IsPrime(97) && IsUlam(99) && IsTriangular(91) && !IsTriangular(100));
    // Repeats are matched by value, so 05 equals 5; 5 and 22 are the two.
    QCOMPARE(CountRepeats(ReadNumbers(QStringLiteral("05-17-22")), ReadNumbers(QStringLiteral("5-9-22"))), 2);
    QCOMPARE(CountPrimes(ReadNumbers(QStringLiteral("02-04-97"))), 2);
    QCOMPARE(CountUlam(ReadNumbers(QStringLiteral("05-07-99"))), 1);
}

void tst_Numbers::counts_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<int>("adjacents");
    // The count is the number of neighbouring steps plus one, or 0 without a step. Two pairs have
    // 2 steps and count 3, the same as a single run of three.
    QTest::newRow("one pair") << "01-02-10-20-30-40" << 2;
    QTest::newRow("two pairs") << "01-02-05-06-30-40" << 3;
    QTest::newRow("run of four") << "01-02-03-04-30-40" << 4;
    QTest::newRow("run of three and a pair") << "01-02-03-10-11-40" << 4;
    QTest::newRow("none") << "01-03-05-07-09-11" << 0;
    // 1 and 2 are apart in the text and still count, so the caller need not sort first.
    QTest::newRow("unsorted") << "40-02-10-01-20-30" << 2;
}

void tst_Numbers::counts()
{
    QFETCH(QString, set);
    QFETCH(int, adjacents);
    QCOMPARE(CountAdjacents(ReadNumbers(set)), adjacents);
}

QTEST_GUILESS_MAIN(tst_Numbers)
#include "tst_numbers.moc"
