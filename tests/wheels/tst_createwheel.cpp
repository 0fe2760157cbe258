/*
 * Checks CreateWheel::GenerateWheel against fixed designs, against a plain matrix construction for
 * the offered choices up to v = 14, and by testing that possible draws meet a ticket in exactly t
 * numbers. Tickets and draws are 64-bit masks in which bit x - 1 stands for number x, so the
 * numbers two of them share are an AND and their count a popcount. The other tests cover the run
 * state a caller can watch, a requested stop, and the limits on the parameters.
 */
#include "platform/Worker.h"
#include "wheels/CreateWheel.h"

#include <QTest>

#include <bit>
#include <cstdint>
#include <vector>

using CreateWheel::Parameters;
using Mask = std::uint64_t;

namespace {

// The textbook construction the generator must agree with: every k-subset and every m-subset
// in lexicographic order, the full matrix of their intersection sizes, and the greedy scan
// that takes for each uncovered column the last row holding t and negates that row's t cells.
std::vector<Mask> subsetsInOrder(int v, int size)
{
    // Needs size <= v. A larger size would start beyond the last subset and never meet the end
    // test below.
    std::vector<Mask> out;
    std::vector<int> a(size);
    for (int i = 0; i < size; ++i)
        a[i] = i + 1;
    for (;;) {
        Mask mask = 0;
        for (int x : a)
            mask |= Mask(1) << (x - 1);
        out.push_back(mask);
        int i = size - 1;
        // Position i can rise no further than v - size + i + 1. For v = 5 and size = 3 the limits
        // are 3, 4, 5: from 1-4-5 the last two positions are full, so the first becomes 2 and the
        // others restart behind it, giving 2-3-4.
        while (i >= 0 && a[i] == v - size + i + 1)
            --i;
        // No position can rise, so the subset just stored was the last one.
        if (i < 0)
            return out;
        ++a[i];
        for (int j = i + 1; j < size; ++j)
            a[j] = a[j - 1] + 1;
    }
}

std::vector<Mask> matrixDesign(const Parameters &p)
{
    const std::vector<Mask> full = subsetsInOrder(p.v, p.k), part = subsetsInOrder(p.v, p.m);
    const size_t F = full.size(), P = part.size();
    // Row 0 and column 0 hold no subsets but the bookkeeping: cell(0, j) is non-zero once column j
    // is covered, and cell(i, 0) counts how often row i was taken. The subsets therefore start at
    // 1, which explains the i - 1 and j - 1 below.
    std::vector<std::int8_t> count((F + 1) * (P + 1), 0);
    auto cell = [&](size_t i, size_t j) -> std::int8_t & { return count[i * (P + 1) + j]; };
    for (size_t i = 1; i <= F; ++i)
        for (size_t j = 1; j <= P; ++j)
            cell(i, j) = std::int8_t(std::popcount(full[i - 1] & part[j - 1]));
    for (size_t j = 1; j <= P; ++j) {
        if (cell(0, j) != 0)
            continue;
        size_t r = 0;
        // The scan goes on after a hit, so r ends as the last fitting row. Stopping at the first
        // would give another design.
        for (size_t i = 1; i <= F; ++i)
            if (cell(i, j) == p.t)
                r = i;
        // No ticket can meet this draw in exactly t numbers, as with v = 7, k = 6, m = 5, t = 2.
        // The column stays uncovered.
        if (r == 0)
            continue;
        // A row is taken at most once, because negating its t cells below keeps it from matching
        // again. That is why the test for 1 at the end finds every taken row.
        cell(r, 0) += 1;
        for (size_t jj = 1; jj <= P; ++jj)
            if (cell(r, jj) == p.t) {
                cell(r, jj) = std::int8_t(-p.t);
                cell(0, jj) = 1;
            }
    }
    std::vector<Mask> tickets;
    // Tickets are collected in row order, so they come out lexicographically and not in the order
    // in which they were chosen.
    for (size_t i = 1; i <= F; ++i)
        if (cell(i, 0) == 1)
            tickets.push_back(full[i - 1]);
    return tickets;
}

QString name(const Parameters &p)
{
    return QStringLiteral("v=%1 k=%2 m=%3 t=%4").arg(p.v).arg(p.k).arg(p.m).arg(p.t);
}

// Comparing the dashed text makes a failed QCOMPARE print tickets such as 1-2-4-5 instead of bit
// masks.
QStringList lines(const std::vector<Mask> &tickets)
{
    QStringList out;
    for (Mask t : tickets)
        out << CreateWheel::UnCalcBinary(t);
    return out;
}

} // namespace

class tst_CreateWheel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void knownDesigns_data();
    void knownDesigns();
    void equalsMatrixConstructionAndCovers_data();
    void equalsMatrixConstructionAndCovers();
    void tooSmallGuaranteeGivesNoTickets();
    void runStateHoldsTheResult();
    void stopEndsTheRunAndStillFinishes();
    void largestOfferedChoiceCovers();
    void outOfRangeIsRefused();
};

void tst_CreateWheel::knownDesigns_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("whole"); // every line when given
    // By hand: draw 1-2-3 takes the last ticket sharing exactly two numbers, 2-3-4-5, which also
    // covers the other draws with 1 in them. Draw 2-3-4 then takes 1-3-4-5, covering 2-3-5 and
    // 2-4-5 as well, and 3-4-5 takes 1-2-4-5. That makes three tickets.
    QTest::newRow("5,4,3,2") << 5 << 4 << 3 << 2 << 3 << "1-2-4-5" << "2-3-4-5" << "1-2-4-5 1-3-4-5 2-3-4-5";
    QTest::newRow("5,4,3,3") << 5 << 4 << 3 << 3 << 4 << "1-2-3-5" << "2-3-4-5"
                             << "1-2-3-5 1-2-4-5 1-3-4-5 2-3-4-5";
    QTest::newRow("7,4,3,2") << 7 << 4 << 3 << 2 << 6 << "2-3-6-7" << "4-5-6-7"
                             << "2-3-6-7 2-4-6-7 2-5-6-7 3-4-6-7 3-5-6-7 4-5-6-7";
    QTest::newRow("7,6,5,5") << 7 << 6 << 5 << 5 << 6 << "1-2-3-4-5-7" << "2-3-4-5-6-7"
                             << "1-2-3-4-5-7 1-2-3-4-6-7 1-2-3-5-6-7 1-2-4-5-6-7 1-3-4-5-6-7 2-3-4-5-6-7";
    QTest::newRow("7,6,5,4") << 7 << 6 << 5 << 4 << 3 << "1-2-4-5-6-7" << "2-3-4-5-6-7"
                             << "1-2-4-5-6-7 1-3-4-5-6-7 2-3-4-5-6-7";
    QTest::newRow("7,4,3,3") << 7 << 4 << 3 << 3 << 20 << "1-2-3-7" << "4-5-6-7" << "";
    QTest::newRow("8,5,4,3") << 8 << 5 << 4 << 3 << 10 << "2-3-4-7-8" << "4-5-6-7-8" << "";
    QTest::newRow("10,6,5,3") << 10 << 6 << 5 << 3 << 10 << "3-4-5-8-9-10" << "5-6-7-8-9-10" << "";
    QTest::newRow("12,6,5,4") << 12 << 6 << 5 << 4 << 126 << "2-3-4-5-11-12" << "7-8-9-10-11-12" << "";
}

void tst_CreateWheel::knownDesigns()
{
    QFETCH(int, v);
    QFETCH(int, k);
    QFETCH(int, m);
    QFETCH(int, t);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, whole);
    const QStringList got = lines(CreateWheel::GenerateWheel({v, k, m, t}));
    // A failed QCOMPARE leaves the function, so an empty result never reaches first() and last().
    QCOMPARE(got.size(), count);
    QCOMPARE(got.first(), first);
    QCOMPARE(got.last(), last);
    if (!whole.isEmpty())
        QCOMPARE(got.join(QLatin1Char(' ')), whole);
}

void tst_CreateWheel::equalsMatrixConstructionAndCovers_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("t");
    // The matrix takes a byte for each pair of subsets. v = 14, k = 6, m = 5 needs 3,004 x 2,003,
    // about 6 million, while v = 24 would need more than 5 billion.
    for (const Parameters &p : CreateWheel::OfferedChoices())
        if (p.v <= 14)
            QTest::newRow(qPrintable(name(p))) << p.v << p.k << p.m << p.t;
}

void tst_CreateWheel::equalsMatrixConstructionAndCovers()
{
    QFETCH(int, v);
    QFETCH(int, k);
    QFETCH(int, m);
    QFETCH(int, t);
    const Parameters p{v, k, m, t};
    const std::vector<Mask> got = CreateWheel::GenerateWheel(p);
    QCOMPARE(lines(got), lines(matrixDesign(p)));
    // A ticket and a draw share at least k + m - v numbers, so a smaller t can never be met
    // exactly and an empty design is the right answer.
    if (t < k + m - v) {
        QVERIFY(got.empty());
        return;
    }
    QVERIFY(!got.empty());
    // Exactly t is asked for, not at least t: a ticket sharing more numbers with the draw does not
    // count, as in the matrix.
    for (Mask drawn : subsetsInOrder(v, m)) {
        const bool met = std::any_of(got.begin(), got.end(), [&](Mask ticket) {
            return std::popcount(ticket & drawn) == t;
        });
        QVERIFY2(met, qPrintable(CreateWheel::UnCalcBinary(drawn)));
    }
}

void tst_CreateWheel::tooSmallGuaranteeGivesNoTickets()
{
    // k + m - v = 4: no 6 of 7 numbers can hold only 2 or 3 of any 5 drawn.
    for (int t : {2, 3}) {
        CreateWheel::RunState state;
        QVERIFY(CreateWheel::GenerateWheel({7, 6, 5, t}, nullptr, &state).empty());
        // A run without tickets still has to report its end, or a caller waiting for FINI would
        // wait for ever.
        QVERIFY(state.FINI);
        QCOMPARE(state.NumberOfWheeledNumbers.load(), 0);
        QCOMPARE(state.WHEEL.get(), QString());
        QVERIFY(state.Output.get().isEmpty());
    }
}

void tst_CreateWheel::runStateHoldsTheResult()
{
    CreateWheel::RunState state;
    // The old line must be replaced and not added to, which the comparison of Output below shows.
    state.Output = QStringList{QStringLiteral("left from an earlier run")};
    CreateWheel::GenerateWheel({7, 6, 5, 4}, nullptr, &state);
    QVERIFY(state.FINI);
    QCOMPARE(state.NumberOfWheeledNumbers.load(), 3);
    QCOMPARE(state.Output.get().join(QLatin1Char(' ')), QStringLiteral("1-2-4-5-6-7 1-3-4-5-6-7 2-3-4-5-6-7"));
    QCOMPARE(state.WHEEL.get(), QStringLiteral("1-2-4-5-6-7\n1-3-4-5-6-7\n2-3-4-5-6-7\n"));
    // The progress value ends at the number of tickets, 3 here.
    QCOMPARE(state.PROGPROGRESS_VALUE.load(), 3);
    QVERIFY(state.LABPART_VISIBLE);
    QVERIFY(!state.PROGPROGRESS_VISIBLE && !state.LABPROGRESS_VISIBLE && !state.PROGWHEEL_VISIBLE);
}

void tst_CreateWheel::stopEndsTheRunAndStillFinishes()
{
    StopToken stop;
    // The stop is requested before the run begins, so the outcome does not hang on timing. The
    // exception must reach the caller, and FINI must be set all the same.
    stop.requestStop();
    CreateWheel::RunState state;
    QVERIFY_THROWS_EXCEPTION(StopSignal, CreateWheel::GenerateWheel({24, 6, 5, 5}, &stop, &state));
    QVERIFY(state.FINI);
    QCOMPARE(state.NumberOfWheeledNumbers.load(), 0);
}

void tst_CreateWheel::largestOfferedChoiceCovers()
{
    // Beyond what a matrix could hold: every drawn 5 of 24 still meets a ticket in exactly 5.
    const Parameters p{24, 6, 5, 5};
    const std::vector<Mask> got = CreateWheel::GenerateWheel(p);
    // Lexicographic order is not the numeric order of the masks: 1-4 is mask 9 and 2-3 is mask 6,
    // yet 1-4 comes first.
    QVERIFY(std::is_sorted(got.begin(), got.end(), CreateWheel::LexLess));
    // One flag for each possible mask of 24 numbers, about 16.8 million bits or 2 MB.
    std::vector<bool> met(size_t(1) << 24, false);
    // With k = 6 and m = t = 5 a draw is met exactly when it is a ticket less one number. Each
    // ticket therefore marks its six 5-subsets, which saves comparing every draw with every
    // ticket. rest & (~rest + 1) picks the lowest number still in rest, and rest & (rest - 1)
    // drops it.
    for (Mask ticket : got)
        for (Mask rest = ticket; rest; rest &= rest - 1)
            met[ticket & ~(rest & (~rest + 1))] = true;
    for (Mask drawn : subsetsInOrder(24, 5))
        QVERIFY(met[drawn]);
}

void tst_CreateWheel::outOfRangeIsRefused()
{
    // A mask has 64 bits, so 65 numbers do not fit.
    QVERIFY(!CreateWheel::Supported({65, 6, 5, 5}));
    QVERIFY(!CreateWheel::Supported({10, 11, 5, 5}));
    // Here v, k and m each look possible, but 32 of 64 numbers can be drawn in about 1.8 x 10^18
    // ways.
    QVERIFY(!CreateWheel::Supported({64, 6, 32, 5}));
    // The generator refuses by itself, so a caller that skips Supported gets an exception instead
    // of an endless run.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, CreateWheel::GenerateWheel({64, 6, 32, 5}));
    for (const Parameters &p : CreateWheel::OfferedChoices())
        QVERIFY2(CreateWheel::Supported(p), qPrintable(name(p)));
}

QTEST_GUILESS_MAIN(tst_CreateWheel)
#include "tst_createwheel.moc"
