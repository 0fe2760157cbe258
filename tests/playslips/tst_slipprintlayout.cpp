/*
 * Checks the arithmetic that takes a playslip from sets to printer dots. Sets are dealt to pages
 * and board slots, a slot becomes a step across and down, the numbers of a set become positions in
 * inches on that board, and a dot frame turns a position into dots. The mark tests start from the
 * worked slip grid and lotto rules, change a few fields and compare the places. Input that cannot
 * be placed must give a message and no positions.
 */
#include "WorkedSlip.h"
#include "playslips/SlipPrintLayout.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace SlipPrintLayout;

namespace {

SetRules lotto49()
{
    SetRules r;
    r.maxPool = 49;
    r.maxBonus = 10;
    return r;
}

} // namespace

class tst_SlipPrintLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagesAndSlots();
    void boardSteps_data();
    void boardSteps();
    void workedMarkLandsOnItsDot();
    void bonusAndDigitSets_data();
    void bonusAndDigitSets();
    void refusesWhatCannotBePlaced_data();
    void refusesWhatCannotBePlaced();
    void unusedGridCountsMayBeZero_data();
    void unusedGridCountsMayBeZero();
};

void tst_SlipPrintLayout::pagesAndSlots()
{
    QList<SetPlace> places;
    int pages = 0;
    QString error;
    // Two boards across by five down hold 10 sets a page. Pages and slots count from 1, so the set
    // at index 22 lands on page 22 / 10 + 1 = 3, slot 22 % 10 + 1 = 3.
    QVERIFY(PlaceSets(23, 2, 5, places, pages, error));
    QCOMPARE(pages, 3);
    QCOMPARE(places.size(), 23);
    QCOMPARE(places.at(0), (SetPlace{1, 1}));
    QCOMPARE(places.at(9), (SetPlace{1, 10}));
    QCOMPARE(places.at(10), (SetPlace{2, 1}));
    QCOMPARE(places.at(19), (SetPlace{2, 10}));
    QCOMPARE(places.at(22), (SetPlace{3, 3}));

    QVERIFY(PlaceSets(0, 2, 5, places, pages, error)); // the special marks still get their page
    QCOMPARE(pages, 1);
    // The list still held 23 places from the first call, so this also checks that the call empties
    // it.
    QVERIFY(places.isEmpty());

    QVERIFY(!PlaceSets(3, 0, 5, places, pages, error));
    QVERIFY(error.contains(u"no boards"_s));
}

void tst_SlipPrintLayout::boardSteps_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<QList<QPoint>>("steps"); // slots 1, 2, 3, 6 and 10

    // A step counts boards across and down from the first board. Scheme 0 fills a row of two
    // before it moves down, so slot 6 is {1, 2}. Scheme 4 fills a column of five first, so slot 6
    // opens the second column at {1, 0}. Scheme 1 goes across like scheme 0 but upwards, hence the
    // negative steps.
    QTest::newRow("scheme 0") << 0 << QList<QPoint>{{0, 0}, {1, 0}, {0, 1}, {1, 2}, {1, 4}};
    QTest::newRow("scheme 4") << 4 << QList<QPoint>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 4}};
    QTest::newRow("scheme 1") << 1 << QList<QPoint>{{0, 0}, {1, 0}, {0, -1}, {1, -2}, {1, -4}};
}

void tst_SlipPrintLayout::boardSteps()
{
    QFETCH(int, scheme);
    QFETCH(QList<QPoint>, steps);
    MarkGrid grid = workedSlipGrid();
    grid.boardScheme = scheme;
    const QList<int> slots{1, 2, 3, 6, 10};
    for (qsizetype i = 0; i < slots.size(); ++i)
        QCOMPARE(BoardSteps(grid, slots.at(i)), steps.at(i));
}

void tst_SlipPrintLayout::workedMarkLandsOnItsDot()
{
    QList<QPointF> positions;
    QString error;
    QVERIFY2(SetMarks(workedSlipGrid(), lotto49(), 2, {17}, positions, error), qPrintable(error));
    QCOMPARE(positions.size(), 1);
    QCOMPARE(positions.at(0).x(), 4.0);
    QCOMPARE(positions.at(0).y(), 1.4);

    // The margins come in at 72 dots per inch and are scaled to 600, so -9 becomes -75 and -12
    // becomes -100. Across, (4.0 - 0.1 + 0.015) × 600 - 75 = 2274; down, (1.4 + 0.05 - 0.02) × 600
    // - 100 = 758.
    const DotFrame frame =
        DotFrame::make(u"-0.1"_s, u"0.05"_s, u"inches"_s, 0.015, -0.02, 72, 72, 600, 600, -9, -12);
    QCOMPARE(frame.hMargin, -75);
    QCOMPARE(frame.vMargin, -100);
    QCOMPARE(frame.dot(positions.at(0).x(), positions.at(0).y()), QPoint(2274, 758));
    QCOMPARE(frame.markSize(0.08, 0.12), QSize(48, 72));

    // Millimetre offsets are converted with the calibration's factor: 25.4 mm is one inch.
    const DotFrame mm = DotFrame::make(u"25.4"_s, u""_s, u"mm"_s, 0, 0, 600, 600, 600, 600, 0, 0);
    QCOMPARE(mm.dot(0, 0), QPoint(600, 0));
}

void tst_SlipPrintLayout::bonusAndDigitSets_data()
{
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("markScheme");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QList<QPointF>>("positions");

    // Type 5: the last two of seven numbers, 06 and 07, go on the bonus grid.
    QTest::newRow("two bonus numbers") << int(Game::Bonus) << 0 << QList<int>{1, 2, 3, 4, 5, 6, 7}
                                       << QList<QPointF>{{0.5, 1.0}, {0.75, 1.0}, {1.0, 1.0}, {1.25, 1.0},
                                                         {1.5, 1.0}, {1.75, 2.5}, {2.0, 2.5}};
    // Each digit gets its own line, 0.2 in below the last. With scheme 0 its value picks the
    // column: 4 gives 0.5 + 4 × 0.25 = 1.5 and 9 gives 2.75.
    QTest::newRow("digits 4-0-9, scheme 0") << int(Game::Pick) << 0 << QList<int>{4, 0, 9}
                                            << QList<QPointF>{{1.5, 1.0}, {0.5, 1.2}, {2.75, 1.4}};
    QTest::newRow("digits 4-0-9, scheme 8") << int(Game::Pick) << 8 << QList<int>{4, 0, 9}
                                            << QList<QPointF>{{0.5, 1.0}, {0.5, 1.2}, {0.5, 1.4}};
}

void tst_SlipPrintLayout::bonusAndDigitSets()
{
    QFETCH(int, game);
    QFETCH(int, markScheme);
    QFETCH(QList<int>, numbers);
    QFETCH(QList<QPointF>, positions);
    MarkGrid grid = workedSlipGrid();
    grid.markScheme = markScheme;
    SetRules rules = lotto49();
    rules.game = Game(game);
    rules.bonusCount = 2;
    // Digits start at 0, so the pool has to as well; digit 0 then takes the first mark of its
    // line, at 0.5 in.
    if (rules.game == Game::Pick) {
        rules.minPool = 0;
        rules.maxPool = 9;
    }
    QList<QPointF> placed;
    QString error;
    QVERIFY2(SetMarks(grid, rules, 1, numbers, placed, error), qPrintable(error));
    QCOMPARE(placed.size(), positions.size());
    for (qsizetype i = 0; i < placed.size(); ++i) {
        QVERIFY2(qFuzzyCompare(placed.at(i).x(), positions.at(i).x()), qPrintable(QString::number(i)));
        QVERIFY2(qFuzzyCompare(placed.at(i).y(), positions.at(i).y()), qPrintable(QString::number(i)));
    }
}

void tst_SlipPrintLayout::refusesWhatCannotBePlaced_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QString>("named");

    QTest::newRow("no boards") << u"boards"_s << QList<int>{1} << u"no boards"_s;
    // Across lines (scheme 0) divide by the columns: a grid without them places nothing.
    QTest::newRow("no mark columns") << u"columns"_s << QList<int>{1} << u"0 columns"_s;
    QTest::newRow("no bonus columns")
        << u"bonuscolumns"_s << QList<int>{1, 7} << u"bonus grid has 1 rows and 0"_s;
    QTest::newRow("number outside the pool") << QString() << QList<int>{1, 50} << u"number 50"_s;
    QTest::newRow("bonus outside its pool") << u"bonus"_s << QList<int>{1, 11} << u"bonus number 11"_s;
    QTest::newRow("bonus with no place") << u"nobonusgrid"_s << QList<int>{1, 7} << u"bonus number 7"_s;
    // Override keys begin with the slot and end with the number. The test supplies only 3-0-1, so
    // number 1 has a place on board 3 and number 2 has none.
    QTest::newRow("missing override") << u"override"_s << QList<int>{1, 2} << u"mark 3-0-2"_s;
    QTest::newRow("more digits than positions") << u"digits"_s << QList<int>{1, 2, 3, 4} << u"4 digits"_s;
}

void tst_SlipPrintLayout::refusesWhatCannotBePlaced()
{
    QFETCH(QString, fault);
    QFETCH(QList<int>, numbers);
    QFETCH(QString, named);
    MarkGrid grid = workedSlipGrid();
    SetRules rules = lotto49();
    if (fault == u"boards")
        grid.boardsDown = 0;
    if (fault == u"columns")
        grid.markColumns = 0;
    if (fault == u"bonuscolumns")
        grid.bonusMarkColumns = 0;
    // This matches bonus, bonuscolumns and nobonusgrid alike, so a new fault with bonus in its
    // name switches the game too. bonusCount keeps its default, and these rows need that to take
    // the last number as the bonus.
    if (fault.contains(u"bonus"))
        rules.game = Game::Bonus;
    if (fault == u"nobonusgrid")
        grid.firstBonusMarkHor = 0;
    if (fault == u"digits") {
        rules.game = Game::Pick;
        rules.maxPool = 9;
        rules.positions = 3;
    }
    if (fault == u"override") {
        rules.useOverrides = true;
        rules.overrides.insert(u"3-0-1"_s, {1.0, 1.0});
    }
    QList<QPointF> positions;
    QString error;
    QVERIFY(!SetMarks(grid, rules, 3, numbers, positions, error));
    QVERIFY2(error.contains(named), qPrintable(error));
    // Some rows begin with a number that can be placed, so this rules out a partly placed set.
    QVERIFY(positions.isEmpty());
}

// A count the mark direction never divides by is left at 0 by some definition files: the
// marks land where they land with any count there, on the number grid and the bonus grid.
void tst_SlipPrintLayout::unusedGridCountsMayBeZero_data()
{
    QTest::addColumn<int>("markScheme");
    QTest::addColumn<bool>("rowsUnused");
    QTest::addColumn<bool>("columnsUnused");
    // Scheme 0 divides by the columns and scheme 5 by the rows, which leaves the other count free
    // to be 0; scheme 10 divides by neither.
    QTest::newRow("across lines, no rows") << 0 << true << false;
    QTest::newRow("down columns, no columns") << 5 << false << true;
    QTest::newRow("single line, neither") << 10 << true << true;
}

void tst_SlipPrintLayout::unusedGridCountsMayBeZero()
{
    QFETCH(int, markScheme);
    QFETCH(bool, rowsUnused);
    QFETCH(bool, columnsUnused);
    MarkGrid grid = workedSlipGrid();
    grid.markScheme = markScheme;
    SetRules rules = lotto49();
    rules.game = Game::Bonus;
    rules.bonusCount = 1;
    const QList<int> numbers{3, 17, 24, 38, 45, 49, 9};
    QList<QPointF> expected;
    QString error;
    // The reference positions must be taken before the counts are zeroed, because both calls use
    // the same grid.
    QVERIFY2(SetMarks(grid, rules, 4, numbers, expected, error), qPrintable(error));

    if (rowsUnused)
        grid.markRows = grid.bonusMarkRows = 0;
    if (columnsUnused)
        grid.markColumns = grid.bonusMarkColumns = 0;
    QList<QPointF> placed;
    QVERIFY2(SetMarks(grid, rules, 4, numbers, placed, error), qPrintable(error));
    QCOMPARE(placed, expected);
}

QTEST_GUILESS_MAIN(tst_SlipPrintLayout)
#include "tst_slipprintlayout.moc"
