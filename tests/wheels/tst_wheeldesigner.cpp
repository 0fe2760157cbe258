#include "WheelDesigner.h"
#include "WittDesign.h"
#include "wheels/CreateWheel.h"

#include <QTest>

#include <bit>

using namespace WheelDesign;

namespace {

// Counts the m-subsets of 1..v that meet no ticket in t or more numbers, by going through
// every m-subset: slow, but independent of the designer's own bookkeeping.
int uncoveredDraws(const Choice &c, const std::vector<Mask> &tickets)
{
    int uncovered = 0;
    for (Mask draw = 0; draw < (Mask(1) << c.v); ++draw) {
        if (std::popcount(draw) != c.m)
            continue;
        bool met = false;
        for (Mask ticket : tickets)
            met = met || std::popcount(ticket & draw) >= c.t;
        uncovered += met ? 0 : 1;
    }
    return uncovered;
}

Mask poolOf(int v)
{
    return (Mask(1) << v) - 1;
}

} // namespace

Q_DECLARE_METATYPE(WheelDesign::Choice)

class tst_WheelDesigner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void designedWheelCoversAndPlaysEveryNumber_data();
    void designedWheelCoversAndPlaysEveryNumber();
    void findsTheFanoPlane();
    void improvesAFullWheel_data();
    void improvesAFullWheel();
    void wittDesignCoversEveryTriple();
    void checksRejectAnIncompleteWheel();
    void schoenheimBound_data();
    void schoenheimBound();
};

void tst_WheelDesigner::designedWheelCoversAndPlaysEveryNumber_data()
{
    QTest::addColumn<Choice>("choice");
    QTest::newRow("k4 v9 m3 t3") << Choice{9, 4, 3, 3};
    QTest::newRow("k4 v12 m3 t2") << Choice{12, 4, 3, 2};
    QTest::newRow("k5 v11 m4 t3") << Choice{11, 5, 4, 3};
    QTest::newRow("k5 v10 m4 t2") << Choice{10, 5, 4, 2};
    QTest::newRow("k6 v12 m5 t4") << Choice{12, 6, 5, 4};
    QTest::newRow("k6 v10 m5 t5") << Choice{10, 6, 5, 5};
}

// The wheel keeps its promise, plays each number, beats the window's own rule and comes out
// the same for the same seed.
void tst_WheelDesigner::designedWheelCoversAndPlaysEveryNumber()
{
    QFETCH(Choice, choice);
    const Budget budget{50000, 400000};
    const std::vector<Mask> wheel = DesignWheel(choice, 7, budget);
    QVERIFY(!wheel.empty());
    for (Mask ticket : wheel) {
        QCOMPARE(std::popcount(ticket), choice.k);
        QCOMPARE(ticket & ~poolOf(choice.v), Mask(0));
    }
    QCOMPARE(uncoveredDraws(choice, wheel), 0);
    QVERIFY(PlaysEveryNumber(choice.v, wheel));
    QVERIFY(CoversEveryDraw(choice, wheel));

    const std::vector<Mask> greedy = GreedyWheel(choice, 7);
    QCOMPARE(uncoveredDraws(choice, greedy), 0);
    QVERIFY(PlaysEveryNumber(choice.v, greedy));
    QVERIFY(wheel.size() <= greedy.size());

    const std::size_t window = CreateWheel::GenerateWheel({choice.v, choice.k, choice.m, choice.t}).size();
    QVERIFY2(wheel.size() < window,
             qPrintable(QStringLiteral("%1 tickets, the window's rule %2").arg(wheel.size()).arg(window)));
    if (choice.t == choice.m)
        QVERIFY(wheel.size() >= SchoenheimBound(choice.v, choice.k, choice.t));

    QCOMPARE(DesignWheel(choice, 7, budget), wheel);
}

// Seven lines of three on seven points, each pair on one of them: the smallest possible.
void tst_WheelDesigner::findsTheFanoPlane()
{
    const Choice fano{7, 3, 2, 2};
    const std::vector<Mask> wheel = DesignWheel(fano, 1);
    QCOMPARE(wheel.size(), std::size_t(7));
    QCOMPARE(uncoveredDraws(fano, wheel), 0);
}

void tst_WheelDesigner::improvesAFullWheel_data()
{
    QTest::addColumn<Choice>("choice");
    QTest::newRow("k6 v14 m3 t3") << Choice{14, 6, 3, 3};
    QTest::newRow("k5 v12 m4 t4") << Choice{12, 5, 4, 4};
    QTest::newRow("k5 v11 m4 t2") << Choice{11, 5, 4, 2};
}

// The longer search keeps the promise, never gives back a larger wheel than it was handed, and
// comes out the same for the same seed.
void tst_WheelDesigner::improvesAFullWheel()
{
    QFETCH(Choice, choice);
    const DeepBudget budget{20000, 80000, 400000};
    const std::vector<Mask> start = GreedyWheel(choice, 3);
    const std::vector<Mask> wheel = ImproveWheel(choice, start, 5, budget);
    QVERIFY(wheel.size() <= start.size());
    QCOMPARE(uncoveredDraws(choice, wheel), 0);
    QVERIFY(PlaysEveryNumber(choice.v, wheel));
    for (Mask ticket : wheel)
        QCOMPARE(std::popcount(ticket), choice.k);
    QCOMPARE(ImproveWheel(choice, start, 5, budget), wheel);

    std::vector<Mask> broken = start;
    broken.pop_back();
    if (!CoversEveryDraw(choice, broken))
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ImproveWheel(choice, broken, 5, budget));
}

// S(3,6,22): 77 blocks holding every 3 of 22 numbers, the bound itself; the wheels taken from it
// for smaller pools keep the guarantee and play every number, and at the bound the search
// leaves the design as it is.
void tst_WheelDesigner::wittDesignCoversEveryTriple()
{
    const std::vector<Mask> blocks = WittBlocks22();
    QCOMPARE(blocks.size(), std::size_t(77));
    QCOMPARE(SchoenheimBound(22, 6, 3), std::uint64_t(77));
    for (Mask block : blocks) {
        QCOMPARE(std::popcount(block), 6);
        QCOMPARE(block & ~poolOf(22), Mask(0));
    }
    QCOMPARE(uncoveredDraws({22, 6, 3, 3}, blocks), 0);
    for (int v : {18, 20, 22}) {
        const Choice choice{v, 6, 3, 3};
        const auto start = WittStart(choice);
        QVERIFY(start.has_value());
        QVERIFY(start->size() <= 77);
        QCOMPARE(uncoveredDraws(choice, *start), 0);
        QVERIFY(PlaysEveryNumber(v, *start));
    }
    QVERIFY(!WittStart({22, 6, 4, 3}));
    QVERIFY(!WittStart({22, 5, 3, 3}));
    QVERIFY(!WittStart({23, 6, 3, 3}));
    const Choice full{22, 6, 3, 3};
    QCOMPARE(ImproveWheel(full, blocks, 1, {1000, 1000, 1000}).size(), std::size_t(77));
}

void tst_WheelDesigner::checksRejectAnIncompleteWheel()
{
    const Choice fano{7, 3, 2, 2};
    auto line = [](std::initializer_list<int> numbers) {
        Mask ticket = 0;
        for (int n : numbers)
            ticket |= Mask(1) << (n - 1);
        return ticket;
    };
    std::vector<Mask> plane = {line({1, 2, 3}), line({1, 4, 5}), line({1, 6, 7}), line({2, 4, 6}),
                               line({2, 5, 7}), line({3, 4, 7}), line({3, 5, 6})};
    QVERIFY(CoversEveryDraw(fano, plane));
    QVERIFY(PlaysEveryNumber(7, plane));
    plane.pop_back();
    QVERIFY(!CoversEveryDraw(fano, plane));
    QVERIFY(PlaysEveryNumber(7, plane));
    QVERIFY(!PlaysEveryNumber(8, plane));
}

void tst_WheelDesigner::schoenheimBound_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("t");
    QTest::addColumn<qulonglong>("bound");
    QTest::newRow("fano") << 7 << 3 << 2 << 7ull;
    QTest::newRow("24 4 3") << 24 << 4 << 3 << 510ull;
    QTest::newRow("24 6 5") << 24 << 6 << 5 << 7084ull;
    QTest::newRow("22 6 3") << 22 << 6 << 3 << 77ull;
}

void tst_WheelDesigner::schoenheimBound()
{
    QFETCH(int, v);
    QFETCH(int, k);
    QFETCH(int, t);
    QFETCH(qulonglong, bound);
    QCOMPARE(qulonglong(SchoenheimBound(v, k, t)), bound);
}

QTEST_GUILESS_MAIN(tst_WheelDesigner)
#include "tst_wheeldesigner.moc"
