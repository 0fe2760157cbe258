#include "playslips/MarkGeometry.h"
#include "playslips/PlayDirections.h"
#include "playslips/PlayslipDefinition.h"
#include "playslips/PrintRoutine.h"

#include <QLocale>
#include <QTest>

using namespace MarkGeometry;

namespace {

// One board across and five down, numbered top to bottom, marks down columns of ten.
MarkGrid fiveBoardsDown()
{
    MarkGrid g;
    g.boardsAcross = 1;
    g.boardsDown = 5;
    g.boardScheme = PrintRoutine::TopToBottom;
    g.boardVerInterval = 60.5;
    g.firstMarkHor = 10;
    g.firstMarkVer = 20;
    g.markScheme = PrintRoutine::TopBottomLeftRight;
    g.markRows = 10;
    g.markColumns = 5;
    g.markHorInterval = 7;
    g.markVerInterval = 4;
    return g;
}

QString shown(double value)
{
    return SlipUnits::FormatLength(value, SlipUnit::Millimeters, QLocale::c());
}

} // namespace

class tst_MarkGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numberMarks();
    void bonusMarksFollowAllMainMarks();
    void digitGames();
    void gridCountsTheDirectionUses_data();
    void gridCountsTheDirectionUses();
    void unusedRowCountOfZero();
    void directionOffers_data();
    void directionOffers();
    void directionTexts();
    void gridOfADefinition();
    void marksOffTheSlip_data();
    void marksOffTheSlip();
};

void tst_MarkGeometry::numberMarks()
{
    const MarkLayout layout = CalcStdMarks(fiveBoardsDown(), 1, 49);
    QVERIFY(layout.error.isEmpty());
    QCOMPARE(layout.marks.size(), 5 * 49);
    QCOMPARE(layout.marks.first().key, QStringLiteral("1-0-1"));
    QCOMPARE(layout.marks.last().key, QStringLiteral("5-0-49"));

    const MarkPosition &m = layout.marks.at(49 + 22); // board 2, number 23
    QCOMPARE(m.key, QStringLiteral("2-0-23"));
    QCOMPARE(m.name, QStringLiteral("Board 2, number 23"));
    QCOMPARE(shown(m.h), QStringLiteral("24.00"));
    QCOMPARE(shown(m.v), QStringLiteral("88.50"));

    // An offset of 2 with eight columns indents the first number by two intervals; right to
    // left from a small margin runs past the left edge.
    MarkGrid g = fiveBoardsDown();
    g.boardsDown = 1;
    g.markScheme = PrintRoutine::LeftRightTopBottom;
    g.markColumns = 8;
    g.markOffset = 2;
    QCOMPARE(CalcStdMarks(g, 1, 1).marks.value(0).h, 24.0);
    g.markScheme = PrintRoutine::RightLeftTopBottom;
    g.markOffset = 0;
    g.firstMarkHor = 3.5;
    QCOMPARE(shown(CalcStdMarks(g, 1, 2).marks.value(1).h), QStringLiteral("-3.50"));

    QVERIFY(CalcStdMarks(g, 10, 9).marks.isEmpty()); // an empty pool
}

void tst_MarkGeometry::bonusMarksFollowAllMainMarks()
{
    MarkGrid g = fiveBoardsDown();
    g.boardsAcross = 2;
    g.boardScheme = PrintRoutine::RightLeftTopBottom;
    g.boardHorInterval = 90;
    g.firstBonusMarkHor = 50;
    g.firstBonusMarkVer = 30;
    g.bonusMarkRows = 2;
    g.bonusMarkColumns = 5;
    g.bonusMarkHorInterval = 6;
    g.bonusMarkVerInterval = 5;
    const MarkLayout layout = CalcMarks(g, {false, true, 0, 1, 49, 1, 10});
    QVERIFY(layout.error.isEmpty());
    QCOMPARE(layout.marks.size(), 10 * 49 + 10 * 10);
    QCOMPARE(layout.marks.at(10 * 49 - 1).key, QStringLiteral("10-0-49"));

    const MarkPosition &bonus = layout.marks.at(10 * 49 + 10 + 6); // board 2, bonus 7
    QCOMPARE(bonus.key, QStringLiteral("2-1-7"));
    QCOMPARE(bonus.name, QStringLiteral("Bonus board 2, number 7"));
    // board 2 lies one interval to the left; down columns of two rows, bonus 7 opens the
    // fourth column
    QCOMPARE(bonus.h, 50 - 90 + 3 * 6.0);
    QCOMPARE(bonus.v, 30.0);
    QCOMPARE(layout.marks.at(10 * 49 + 10 + 7).v, 30 + 5.0);
}

void tst_MarkGeometry::digitGames()
{
    MarkGrid g = fiveBoardsDown();
    g.boardsDown = 1;
    g.markRows = 0; // digit rows do not read the mark grid
    g.markColumns = 0;
    const MarkLayout layout = CalcMarks(g, {true, false, 3, 0, 9, 0, 0});
    QVERIFY(layout.error.isEmpty());
    QCOMPARE(layout.marks.size(), 30);
    QCOMPARE(layout.marks.first().key, QStringLiteral("1-1-0"));
    QCOMPARE(layout.marks.last().key, QStringLiteral("1-3-9"));
    QCOMPARE(layout.marks.at(13).name, QStringLiteral("Board 1, position 2, number 3"));
    QCOMPARE(layout.marks.at(13).h, 10 + 3 * 7.0); // digits across
    QCOMPARE(layout.marks.at(13).v, 20 + 1 * 4.0); // positions down

    g.markScheme = PrintRoutine::RightLeftBottomTop;
    QCOMPARE(CalcPickMarks(g, 1, 0, 9).marks.at(4).h, 10 - 4 * 7.0);
    g.markScheme = PrintRoutine::BottomToTop; // a single-line scheme puts every digit on one spot
    QCOMPARE(CalcPickMarks(g, 1, 0, 9).marks.at(9).h, 10.0);
    QVERIFY(CalcPickMarks(g, 0, 0, 9).marks.isEmpty());
}

// A grid is refused for a count of 0 boards, and for a count of 0 lines only where the mark
// direction divides by that count: across-first schemes by the columns, down-first schemes
// by the rows, single-line schemes by neither. The bonus grid follows the main direction.
void tst_MarkGeometry::gridCountsTheDirectionUses_data()
{
    QTest::addColumn<QList<int>>("zeroed"); // 0, 1 boards across, down; 2, 3 mark rows, columns;
                                            // 4, 5 bonus mark rows, columns
    QTest::addColumn<int>("scheme");
    QTest::addColumn<bool>("refused");
    const int down = PrintRoutine::TopBottomLeftRight;
    const int across = PrintRoutine::LeftRightTopBottom;
    QTest::addRow("no boards across") << QList<int>{0} << down << true;
    QTest::addRow("no boards down") << QList<int>{1} << down << true;
    QTest::addRow("down columns without rows") << QList<int>{2} << down << true;
    QTest::addRow("down columns without columns") << QList<int>{3} << down << false;
    QTest::addRow("across lines without rows") << QList<int>{2} << across << false;
    QTest::addRow("across lines without columns") << QList<int>{3} << across << true;
    QTest::addRow("single line without either")
        << QList<int>{2, 3, 4, 5} << int(PrintRoutine::LeftToRight) << false;
    QTest::addRow("bonus down columns without rows") << QList<int>{4} << down << true;
    QTest::addRow("bonus down columns without columns") << QList<int>{5} << down << false;
    QTest::addRow("bonus across lines without rows") << QList<int>{4} << across << false;
    QTest::addRow("bonus across lines without columns") << QList<int>{5} << across << true;
}

void tst_MarkGeometry::gridCountsTheDirectionUses()
{
    QFETCH(QList<int>, zeroed);
    QFETCH(int, scheme);
    QFETCH(bool, refused);
    MarkGrid g = fiveBoardsDown();
    g.markScheme = scheme;
    g.bonusMarkRows = 2;
    g.bonusMarkColumns = 5;
    int *const counts[] = {&g.boardsAcross, &g.boardsDown, &g.markRows, &g.markColumns, &g.bonusMarkRows,
                           &g.bonusMarkColumns};
    for (const int field : zeroed)
        *counts[field] = 0;
    const MarkLayout layout = CalcMarks(g, {false, true, 0, 1, 49, 1, 10});
    QCOMPARE(layout.marks.isEmpty(), refused);
    QCOMPARE(layout.error.isEmpty(), !refused);
    if (!refused)
        QCOMPARE(layout.marks.size(), 5 * (49 + 10));
}

void tst_MarkGeometry::unusedRowCountOfZero()
{
    // Across lines of eight with the row count left at 0: number 20 is the fourth of the
    // third line.
    MarkGrid g = fiveBoardsDown();
    g.boardsDown = 1;
    g.markScheme = PrintRoutine::LeftRightTopBottom;
    g.markRows = 0;
    g.markColumns = 8;
    const MarkLayout layout = CalcStdMarks(g, 1, 20);
    QVERIFY(layout.error.isEmpty());
    QCOMPARE(layout.marks.size(), 20);
    QCOMPARE(layout.marks.last().h, 10 + 3 * 7.0);
    QCOMPARE(layout.marks.last().v, 20 + 2 * 4.0);
}

void tst_MarkGeometry::directionOffers_data()
{
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("down");
    QTest::addColumn<QList<int>>("schemes");
    QTest::addColumn<int>("selected");

    const QList<int> twoWay{0, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("1 by 5") << 1 << 5 << QList<int>{8, 9} << 0;
    QTest::newRow("1 by 1") << 1 << 1 << QList<int>{8, 9} << 0;
    QTest::newRow("4 by 1") << 4 << 1 << QList<int>{10, 11} << 0;
    QTest::newRow("2 by 2") << 2 << 2 << twoWay << 2;
    QTest::newRow("nothing chosen") << 0 << 3 << QList<int>{10, 11} << 0;
}

void tst_MarkGeometry::directionOffers()
{
    QFETCH(int, across);
    QFETCH(int, down);
    QFETCH(QList<int>, schemes);
    QFETCH(int, selected);
    const DirectionOffer offer = PlayDirections::BoardOffer(across, down);
    QCOMPARE(offer.schemes, schemes);
    QCOMPARE(offer.selected, selected);
}

void tst_MarkGeometry::directionTexts()
{
    QCOMPARE(PlayDirections::BoardOffer(2, 2).texts().at(2), QStringLiteral("Right to left, then top to bottom"));
    QCOMPARE(PlayDirections::GetScheme(QStringLiteral("Top to bottom")), 8);
    QCOMPARE(PlayDirections::GetScheme(QStringLiteral("Right to left")), 11);
    QCOMPARE(PlayDirections::GetScheme(QStringLiteral("top to bottom")), 8); // letter case aside
    QCOMPARE(PlayDirections::GetScheme(QStringLiteral("BOTTOM TO TOP, THEN RIGHT TO LEFT")), 7);
    QCOMPARE(PlayDirections::GetScheme(QString()), 0);
    QCOMPARE(PlayDirections::GetScheme(QStringLiteral("Sideways")), 0);

    const auto stored = PlayDirections::StoredOffer(9);
    QVERIFY(stored);
    QCOMPARE(stored->texts(), (QStringList{QStringLiteral("Top to bottom"), QStringLiteral("Bottom to top")}));
    QCOMPARE(stored->selected, 1);
    QCOMPARE(PlayDirections::StoredOffer(5)->selected, 5);
    QCOMPARE(PlayDirections::StoredOffer(11)->schemes, (QList<int>{10, 11}));
    QVERIFY(!PlayDirections::StoredOffer(12));
}

void tst_MarkGeometry::gridOfADefinition()
{
    PlayslipDefinition d;
    d.setSetting(PlayslipDefinition::Unit, QStringLiteral("1"));
    d.setSetting(PlayslipDefinition::BoardsAcross, QStringLiteral("2"));
    d.setSetting(PlayslipDefinition::BoardsDown, QStringLiteral("5"));
    d.setSetting(PlayslipDefinition::FirstMarkVer, QStringLiteral("1.25"));
    d.setSetting(PlayslipDefinition::MarkDirection, QStringLiteral("5"));
    d.setSetting(PlayslipDefinition::MarkRows, QStringLiteral("10"));
    d.setSetting(PlayslipDefinition::BonusMarkOffset, QStringLiteral("3"));
    const MarkGrid g = MarkGrid::fromDefinition(d);
    QCOMPARE(g.unit, SlipUnit::Inches);
    QCOMPARE(g.boardsAcross, 2);
    QCOMPARE(g.boardsDown, 5);
    QCOMPARE(g.firstMarkVer, 1.25);
    QCOMPARE(g.markScheme, 5);
    QCOMPARE(g.markRows, 10);
    QCOMPARE(g.markColumns, 0); // not given: refused when marks are laid out
    QCOMPARE(g.bonusMarkOffset, 3);
}

// Every mark whose centre lies past an edge counts, the first of them named with its place;
// a mark on the edge lies on the slip, and a slip without a size is not judged.
void tst_MarkGeometry::marksOffTheSlip_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<SlipUnit>("unit");
    QTest::addColumn<QString>("message"); // its start; empty when every mark lies on the slip

    // Five boards of main marks, bonus marks from 74 mm across on each board's first row.
    QTest::newRow("every mark on a slip 82 mm wide") << 82.0 << 300.0 << SlipUnit::Millimeters << QString();
    QTest::newRow("bonus marks past the right edge of 80 mm")
        << 80.0 << 300.0 << SlipUnit::Millimeters
        << QStringLiteral("5 marks lie off the edge of the slip, which is 80 mm wide and 300 mm high: Bonus "
                          "board 1, number 2 lies 81 mm from its left edge and 20 mm from its top.");
    QTest::newRow("the last board past the foot")
        << 82.0 << 280.0 << SlipUnit::Millimeters
        << QStringLiteral(
               "24 marks lie off the edge of the slip, which is 82 mm wide and 280 mm high: Board 5, "
               "number 6 lies 10 mm from its left edge and 282 mm from its top.");
    QTest::newRow("on the right edge") << 81.0 << 300.0 << SlipUnit::Millimeters << QString();
    QTest::newRow("in inches") << 80.0 << 300.0 << SlipUnit::Inches
                               << QStringLiteral(
                                      "5 marks lie off the edge of the slip, which is 80 in wide and 300 "
                                      "in high: Bonus board 1, number 2 lies 81 in from");
    QTest::newRow("a slip without a size") << 0.0 << 0.0 << SlipUnit::Millimeters << QString();
}

void tst_MarkGeometry::marksOffTheSlip()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(SlipUnit, unit);
    QFETCH(QString, message);
    MarkGrid grid = fiveBoardsDown();
    grid.firstBonusMarkHor = 74;
    grid.firstBonusMarkVer = 20;
    grid.bonusMarkRows = 1;
    grid.bonusMarkColumns = 2;
    grid.bonusMarkHorInterval = 7;
    QList<MarkPosition> marks = CalcStdMarks(grid, 1, 49).marks + CalcBonusMarks(grid, 1, 2).marks;
    const QString off = MarksOffTheSlip(marks, width, height, unit);
    if (message.isEmpty())
        QCOMPARE(off, QString());
    else
        QVERIFY2(off.startsWith(message), qPrintable(off));
}

QTEST_GUILESS_MAIN(tst_MarkGeometry)
#include "tst_markgeometry.moc"
