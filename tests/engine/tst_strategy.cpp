/*
 * Checks the pool and molecule calculations against hand-worked rows and two slow reference
 * computations written here. A molecule is a string of two-digit counts, one per pool, so "0204"
 * asks for two numbers of pool 1 and four of pool 2. A matrix lists the molecules for a number of
 * pools and a total, with their votes in CandidateCount at the same index. The search tests build
 * the matrix first, let the search vote in it or set the votes by hand, and then compare the
 * choice, the votes or both.
 */
#include "engine/CandidateMatrix.h"
#include "engine/Pools.h"
#include "engine/Strategy.h"
#include "platform/Worker.h"

#include <QTest>

using namespace Engine;

namespace {

// The matrix as the molecule list was always made: every combination of counts 0..count in
// each pool, pool 1 slowest, keeping those that add up to count.
QStringList referenceMatrix(int pools, int count)
{
    QStringList molecules;
    // Works like an odometer over (count + 1)^pools tuples, starting at all zeros. For 2 pools and
    // count 6 it passes 49 tuples and keeps 7: 0006, 0105, 0204, 0303, 0402, 0501 and 0600.
    QVector<int> c(pools, 0);
    for (;;) {
        int sum = 0;
        for (const int v : c)
            sum += v;
        if (sum == count) {
            QString m;
            for (const int v : c)
                m += QString::number(v).rightJustified(2, QLatin1Char('0'));
            molecules << m;
        }
        int p = pools - 1;
        // Full places go back to zero and the carry moves left; once pool 1 is full too, p falls
        // to -1 and the list is complete. With count 0 this happens on the first round, so the
        // result is the single all-zero molecule.
        while (p >= 0 && c[p] == count)
            c[p--] = 0;
        if (p < 0)
            return molecules;
        ++c[p];
    }
}

QStringList molecules(const char *list)
{
    // SkipEmptyParts makes an empty text an empty list instead of a list with one empty molecule;
    // the empty-history row relies on it.
    return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

class tst_Strategy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void candidateMatrixIsTheReferenceConstruction_data();
    void candidateMatrixIsTheReferenceConstruction();
    void candidateLookupFindsOnlyCandidates();
    void tooLargeMatrixIsRefusedWithAReason_data();
    void tooLargeMatrixIsRefusedWithAReason();
    void poolPoints_data();
    void poolPoints();
    void forecast_data();
    void forecast();
    void adjust_data();
    void adjust();
    void bestMolecule_data();
    void bestMolecule();
    void deepSearchMatchesPairwiseComparison();
    void bestServedMolecule_data();
    void bestServedMolecule();
};

void tst_Strategy::candidateMatrixIsTheReferenceConstruction_data()
{
    QTest::addColumn<int>("pools");
    QTest::addColumn<int>("count");
    for (int pools = 2; pools <= 7; ++pools) {
        for (const int count : {0, 1, 2, 6})
            QTest::addRow("%d pools, %d numbers", pools, count) << pools << count;
    }
    // The reference walks every tuple, which is 21^5 = 4,084,101 for 5 pools here; each further
    // pool would multiply that by 21.
    for (int pools = 2; pools <= 5; ++pools)
        QTest::addRow("keno, %d pools", pools) << pools << 20;
}

void tst_Strategy::candidateMatrixIsTheReferenceConstruction()
{
    QFETCH(int, pools);
    QFETCH(int, count);
    CandidateMatrix matrix;
    matrix.BuildCandidateArray(pools, count);
    const QStringList expected = referenceMatrix(pools, count);
    QStringList built;
    for (int i = 0; i < matrix.size(); ++i)
        built << matrix.Candidate(i);
    QCOMPARE(built, expected);
    // A fresh matrix must hold a zero vote for every molecule, since the searches add to what is
    // there.
    QCOMPARE(matrix.CandidateCount, QVector<int>(expected.size(), 0));
    // Looks up about fifty evenly spread molecules instead of all: 5 pools of 20 give 10,626
    // molecules and a step of 212. The step is at least 1, or the loop would stand still on lists
    // shorter than 50.
    for (int i = 0; i < expected.size(); i += std::max<int>(1, int(expected.size()) / 50))
        QCOMPARE(matrix.indexOf(expected.at(i)), i);
}

void tst_Strategy::candidateLookupFindsOnlyCandidates()
{
    CandidateMatrix matrix;
    matrix.BuildCandidateArray(2, 6);
    QCOMPARE(matrix.Candidate(0), QStringLiteral("0006"));
    QCOMPARE(matrix.indexOf(u"0303"), 3);
    QCOMPARE(matrix.indexOf(u"0304"), -1); // adds up to 7
    // Has the right length for two pools, but a sign is not a digit of a count.
    QCOMPARE(matrix.indexOf(u"-306"), -1);
    // Three pools' worth of digits cannot name a molecule of a two-pool matrix.
    QCOMPARE(matrix.indexOf(u"000006"), -1);
    // A refused build must also drop the seven molecules of the build before it, so size falls to
    // 0 and lookups find nothing.
    matrix.BuildCandidateArray(7, 230); // no molecule beyond two digits a pool
    QCOMPARE(matrix.size(), 0);
    matrix.BuildCandidateArray(8, 6);
    QCOMPARE(matrix.size(), 0);
    QCOMPARE(matrix.indexOf(u"0006"), -1);
}

void tst_Strategy::tooLargeMatrixIsRefusedWithAReason_data()
{
    QTest::addColumn<int>("pools");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("reason"); // empty: built
    // The number of molecules is the binomial of count + pools - 1 over pools - 1: 30 over 6 gives
    // 593,775 here, and 66 over 6 gives the 90,858,768 quoted in the next row.
    QTest::newRow("24 numbers over 7 pools") << 7 << 24 << QString();
    QTest::newRow("60 numbers over 7 pools")
        << 7 << 60
        << QStringLiteral("Analysing 60 numbers over 7 pools needs 90,858,768 molecules, more than the "
                          "4,000,000 the analysis can hold. SOLUTION: choose fewer sectors.");
    QTest::newRow("60 numbers over 4 pools") << 4 << 60 << QString();
    QTest::newRow("eight pools") << 8 << 6 << QStringLiteral("6 numbers over 8 pools cannot be analysed");
}

void tst_Strategy::tooLargeMatrixIsRefusedWithAReason()
{
    QFETCH(int, pools);
    QFETCH(int, count);
    QFETCH(QString, reason);
    // The expected reason contains grouped digits, so the machine's own locale must not decide the
    // default. The setting holds for the whole process, including the tests that run after this
    // one.
    QLocale::setDefault(QLocale::c());
    CandidateMatrix matrix;
    QCOMPARE(matrix.BuildCandidateArray(pools, count), reason.isEmpty());
    // Compares only the beginning, so a row may leave out the tail of the message. An empty reason
    // matches any text; for those rows the return value and the size decide.
    QVERIFY2(matrix.errorString().startsWith(reason), qPrintable(matrix.errorString()));
    QCOMPARE(matrix.size() > 0, reason.isEmpty());
    if (reason.isEmpty())
        QCOMPARE(matrix.size(), int(CandidateMatrix::MoleculeCount(pools, count)));
}

void tst_Strategy::poolPoints_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("pools");
    QTest::addColumn<QVector<int>>("maxima");
    QTest::newRow("1-49 in 3") << 1 << 49 << 3 << QVector<int>{16, 33, 49};
    // The rows list only the highest number of each pool, because the lowest follows from the pool
    // before. Where the range does not divide evenly, the sizes differ by one: here 10, 10, 10, 9
    // and 10.
    QTest::newRow("1-49 in 5") << 1 << 49 << 5 << QVector<int>{10, 20, 30, 39, 49};
    QTest::newRow("1-49 in 7") << 1 << 49 << 7 << QVector<int>{7, 14, 21, 28, 35, 42, 49};
    QTest::newRow("1-59 in 2") << 1 << 59 << 2 << QVector<int>{30, 59};
    QTest::newRow("0-9 in 3") << 0 << 9 << 3 << QVector<int>{2, 6, 9};
    QTest::newRow("0-9 in 7") << 0 << 9 << 7 << QVector<int>{0, 2, 4, 5, 7, 8, 9};
    // Pool 2 gets minimum 2 and maximum 1, a range that no number falls into, so 2 goes to pool 3.
    QTest::newRow("1-2 in 3, middle empty") << 1 << 2 << 3 << QVector<int>{1, 1, 2};
}

void tst_Strategy::poolPoints()
{
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, pools);
    QFETCH(QVector<int>, maxima);
    PoolBounds bounds;
    CalcPoolPoints(low, high, pools, bounds);
    QCOMPARE(bounds.PoolMin[1], low);
    for (int i = 1; i <= pools; ++i) {
        // PoolMin and PoolMax count pools from 1, the list of maxima from 0.
        QCOMPARE(bounds.PoolMax[i], maxima.at(i - 1));
        if (i > 1)
            QCOMPARE(bounds.PoolMin[i], bounds.PoolMax[i - 1] + 1);
    }
    // Every number of the range has exactly one pool; the slots after the last match none.
    for (int v = low; v <= high; ++v)
        QVERIFY(GetPoolNumber(bounds, v) >= 1 && GetPoolNumber(bounds, v) <= pools);
    QCOMPARE(GetPoolNumber(bounds, high + 1), 0);
}

void tst_Strategy::forecast_data()
{
    QTest::addColumn<QString>("run");
    QTest::addColumn<int>("pools");
    QTest::addColumn<QString>("expected");
    // Each pool carries on its own step: pool 1 goes 3, 2 and then 1, pool 2 goes 3, 4 and then 5.
    QTest::newRow("0303 then 0204") << "03030204" << 2 << "0105";
    // Counts 3 then 1 fall by 2 a step: the next is -1, written with its sign.
    QTest::newRow("falling below zero") << "0301" << 1 << "-1";
    QTest::newRow("one molecule has no trend") << "0303" << 2 << "";
    QTest::newRow("nothing") << "" << 2 << "";
}

void tst_Strategy::forecast()
{
    QFETCH(QString, run);
    QFETCH(int, pools);
    QFETCH(QString, expected);
    QCOMPARE(CalcForecast(run, pools), expected);
}

void tst_Strategy::adjust_data()
{
    QTest::addColumn<QString>("molecule");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("expected");
    QTest::newRow("exact shares") << "020202" << 3 << "010101";
    // Each share is 2 * 4 / 6 = 1.33, rounded to 1; the three make 3, and the missing one goes to
    // pool 1.
    QTest::newRow("pool 1 takes the rest") << "020202" << 4 << "020101";
    // The shares are 5 * 10 / 6 = 8.33 and 1 * 10 / 6 = 1.67, which round to 8 and 2 and already
    // add up to 10.
    QTest::newRow("rounded both ways") << "0501" << 10 << "0802";
    QTest::newRow("already the target") << "010203" << 6 << "010203";
    // Every share rounds to 0: the number still has to go somewhere.
    QTest::newRow("all shares round to zero") << "0505050500" << 1 << "0100000000";
    // Each share is 3 / 7 = 0.43 and rounds to 0, so three numbers are left over. They go to pools
    // 1, 2 and 3, one each, and not all to pool 1.
    QTest::newRow("more than one pass") << "01010101010101" << 3 << "01010100000000";
}

void tst_Strategy::adjust()
{
    QFETCH(QString, molecule);
    QFETCH(int, target);
    QFETCH(QString, expected);
    const QString adjusted = Adjust(molecule, target);
    QCOMPARE(adjusted, expected);
    // The total is checked apart from the text, so a wrongly worked expected value in a row shows
    // up as well.
    int total = 0;
    for (int i = 0; i < adjusted.size(); i += 2)
        total += adjusted.mid(i, 2).toInt();
    QCOMPARE(total, target);
}

void tst_Strategy::bestMolecule_data()
{
    QTest::addColumn<QStringList>("brain"); // newest first
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QVector<int>>("votes"); // totals of 0006 … 0600 afterwards
    // Six molecules at depth 1: windows 1 to 4 hold m2 to m5, and their successors m1 to m4
    // each get 2 votes; m6 never forms a window.
    QTest::newRow("windows and successors") << molecules("0105 0204 0303 0402 0501 0600") << 1 << 0 << "0105"
                                            << QVector<int>{0, 2, 2, 2, 2, 0, 0};
    // Only one window exists, holding 0105; its successor 0204, the next newer molecule, gets the
    // 2 votes.
    QTest::newRow("three molecules") << molecules("0204 0105 0600") << 1 << 0 << "0204"
                                     << QVector<int>{0, 0, 2, 0, 0, 0, 0};
    // Two molecules form no window: the fall-back takes the first of the equally frequent.
    QTest::newRow("fall-back, tie") << molecules("0402 0105") << 1 << 0 << "0105"
                                    << QVector<int>{0, 1, 0, 0, 1, 0, 0};
    QTest::newRow("fall-back, most frequent")
        << molecules("0402 0402") << 1 << 0 << "0402" << QVector<int>{0, 0, 0, 0, 2, 0, 0};
    // With no votes at all, the first molecule of the matrix is the answer.
    QTest::newRow("empty history") << molecules("") << 3 << 0 << "0006" << QVector<int>(7, 0);
    // Small segments search no depth below 2: at depth 1 only the fall-back decides.
    QTest::newRow("small segments at depth 1")
        << molecules("0303 0204 0303 0204") << 1 << 2 << "0204" << QVector<int>{0, 0, 2, 2, 0, 0, 0};
    // Large segments at depth 1 forecast the whole history: 3, 2, 1 goes on to 0.
    QTest::newRow("large segments") << molecules("0303 0204 0105") << 1 << 3 << "0006"
                                    << QVector<int>{2, 0, 0, 0, 0, 0, 0};
}

void tst_Strategy::bestMolecule()
{
    QFETCH(QStringList, brain);
    QFETCH(int, depth);
    QFETCH(int, type);
    QFETCH(QString, expected);
    QFETCH(QVector<int>, votes);
    CandidateMatrix matrix;
    matrix.BuildCandidateArray(2, 6);
    StopToken stop;
    // The history is handed over as one joined text, cut every 4 characters: two pools of two
    // digits.
    QCOMPARE(GetBestMolecule(Brain::fromText(brain.join(QString()), 4), matrix, 2, depth, type, stop),
             expected);
    QCOMPARE(matrix.CandidateCount, votes);
}

void tst_Strategy::deepSearchMatchesPairwiseComparison()
{
    // A history with repeats, searched to depth 3 by comparing every pair of windows.
    const QStringList brain =
        molecules("0204 0303 0204 0105 0303 0204 0303 0204 0105 0303 0204 0600 0303 0204 0105 0303");
    const int M = int(brain.size());
    CandidateMatrix expected;
    expected.BuildCandidateArray(2, 6);
    for (int n = 3; n >= 1; --n) {
        // Window 0, the newest, is left out, and a window's successor is the molecule just before
        // it in the newest-first list. With 16 molecules and n = 3 there are 15 / 3 - 1 = 4
        // windows.
        const int windows = (M - 1) / n - 1;
        const auto window = [&](int k) { return brain.mid(k * n, n).join(QString()); };
        for (int k = 1; k <= windows; ++k) {
            for (int j = 1; j <= windows; ++j) {
                // A window also matches itself, so each successor gets at least 2 * n. For n = 3,
                // windows 2 and 4 both read 0303 0204 0105, so their successors, brain[5] and
                // brain[11], get 12 votes each.
                if (window(k) == window(j))
                    expected.vote(brain.at(j * n - 1), 2 * n);
            }
        }
    }
    CandidateMatrix matrix;
    matrix.BuildCandidateArray(2, 6);
    StopToken stop;
    // The returned molecule is not looked at; equal votes for every molecule are the stronger
    // check.
    GetBestMolecule(Brain::fromText(brain.join(QString()), 4), matrix, 2, 3, DeepPatternRecognition, stop);
    QCOMPARE(matrix.CandidateCount, expected.CandidateCount);
}

// Pool 1 holds two numbers, pool 2 ten: of 0006 … 0600 only 0006, 0105 and 0204 fit.
void tst_Strategy::bestServedMolecule_data()
{
    QTest::addColumn<QVector<int>>("votes"); // totals of 0006 … 0600 before the choice
    QTest::addColumn<QStringList>("brain");  // newest first
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<QString>("expected");
    const QList<int> small{2, 10};
    // 0303 leads with 5 votes but wants three numbers from a pool of two, so 0204 with 3 votes is
    // next.
    QTest::newRow("next best by votes")
        << QVector<int>{0, 1, 3, 5, 0, 0, 0} << molecules("0402") << small << "0204";
    QTest::newRow("no fitting vote: the history decides")
        << QVector<int>{0, 0, 0, 5, 0, 0, 0} << molecules("0402 0105 0402") << small << "0105";
    QTest::newRow("nothing fitting anywhere: the first that fits")
        << QVector<int>{0, 0, 0, 5, 0, 0, 0} << molecules("0402") << small << "0006";
    // The pools hold 2 + 3 = 5 numbers together, while every molecule asks for 6.
    QTest::newRow("no molecule fits")
        << QVector<int>{0, 0, 0, 5, 0, 0, 0} << molecules("0402") << QList<int>{2, 3} << "";
}

void tst_Strategy::bestServedMolecule()
{
    QFETCH(QVector<int>, votes);
    QFETCH(QStringList, brain);
    QFETCH(QList<int>, sizes);
    QFETCH(QString, expected);
    CandidateMatrix matrix;
    matrix.BuildCandidateArray(2, 6);
    matrix.CandidateCount = votes;
    // The choice hands the test a matrix index, and a molecule is served when no pool is short of
    // numbers.
    const QString chosen = BestServedMolecule(Brain::fromText(brain.join(QString()), 4), matrix, [&](int i) {
        return !FirstShortage(matrix.Candidate(i), {sizes.begin(), sizes.end()}).has_value();
    });
    QCOMPARE(chosen, expected);

    // Pool 4 is asked for 2 numbers and holds 1. Pools count from 1 in the answer, although the
    // sizes are a list from 0.
    const std::optional<PoolShortage> shortage = FirstShortage(u"0000010201", {2, 2, 2, 1, 2});
    QVERIFY(shortage);
    QCOMPARE(shortage->pool, 4);
    QCOMPARE(shortage->asked, 2);
    QCOMPARE(shortage->holds, 1);
}

QTEST_GUILESS_MAIN(tst_Strategy)
#include "tst_strategy.moc"
