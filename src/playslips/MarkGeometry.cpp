/*
 * Turns the measurements of a playslip definition into a list of named mark centres and checks
 * that list against the slip's size. MarkGrid::fromDefinition() reads the numbers, and CalcMarks()
 * picks the layout for the kind of game. Each layout first asks gridError() whether the grid can
 * be used, then walks the boards from boardSteps() and adds the steps inside a board, which
 * CalcHDelta and CalcVDelta supply. Errors travel as text in MarkLayout beside an empty mark list,
 * so a caller must look at the error before using the marks.
 */
#include "playslips/MarkGeometry.h"

#include "platform/NumberFormat.h"
#include "playslips/PlayslipDefinition.h"
#include "playslips/PrintRoutine.h"

#include <QCoreApplication>

#include <algorithm>

using PrintRoutine::CalcHDelta;
using PrintRoutine::CalcVDelta;

MarkGrid MarkGrid::fromDefinition(const PlayslipDefinition &d)
{
    using D = PlayslipDefinition;
    auto count = [&](int key) { return SaturatedInt(d.number(key)); };
    MarkGrid g;
    g.unit = d.millimetres() ? SlipUnit::Millimeters : SlipUnit::Inches;
    g.boardsAcross = count(D::BoardsAcross);
    g.boardsDown = count(D::BoardsDown);
    g.boardScheme = count(D::BoardDirection);
    g.boardHorInterval = d.number(D::BoardHorInterval);
    g.boardVerInterval = d.number(D::BoardVerInterval);
    g.firstMarkHor = d.number(D::FirstMarkHor);
    g.firstMarkVer = d.number(D::FirstMarkVer);
    g.firstBonusMarkHor = d.number(D::FirstBonusMarkHor);
    g.firstBonusMarkVer = d.number(D::FirstBonusMarkVer);
    g.markScheme = count(D::MarkDirection);
    g.markHorInterval = d.number(D::MarkHorInterval);
    g.markVerInterval = d.number(D::MarkVerInterval);
    g.markRows = count(D::MarkRows);
    g.markColumns = count(D::MarkColumns);
    g.markOffset = count(D::MarkOffset);
    g.bonusMarkHorInterval = d.number(D::BonusMarkHorInterval);
    g.bonusMarkVerInterval = d.number(D::BonusMarkVerInterval);
    g.bonusMarkRows = count(D::BonusMarkRows);
    g.bonusMarkColumns = count(D::BonusMarkColumns);
    g.bonusMarkOffset = count(D::BonusMarkOffset);
    return g;
}

namespace MarkGeometry {
namespace {

// Column and row are numbers of steps, not lengths: the layouts multiply them by the board
// intervals and add the margin of the first mark.
struct BoardStep
{
    int board;
    int column;
    int row;
};

// Boards in play order with their steps; empty when the board grid holds no board.
QList<BoardStep> boardSteps(const MarkGrid &grid)
{
    QList<BoardStep> boards;
    // The product is taken in 64 bits because two large int counts could overflow an int. Two
    // negative counts would give a positive product, so the layouts call gridError() before they
    // come here.
    const qint64 count = qint64(grid.boardsAcross) * grid.boardsDown;
    for (qint64 b = 1; b <= count; ++b) {
        const int board = int(b);
        boards.append({board, CalcHDelta(board, grid.boardsDown, grid.boardsAcross, 0, 1, grid.boardScheme),
                       CalcVDelta(board, grid.boardsDown, grid.boardsAcross, 0, 1, grid.boardScheme)});
    }
    return boards;
}

// Refuses a grid without boards, and a mark grid without the count its direction divides by;
// the count the direction does not use may be 0.
QString gridError(const MarkGrid &grid, int rows, int columns)
{
    // The boards are checked first, so a grid with both faults reports the board counts.
    if (grid.boardsAcross < 1 || grid.boardsDown < 1)
        return QCoreApplication::translate("MarkGeometry",
                                           "The number of boards across and down must be at least 1.");
    if (!PrintRoutine::GridFits(rows, columns, grid.markScheme))
        return PrintRoutine::DividingCount(grid.markScheme) == PrintRoutine::GridCount::Rows
                   ? QCoreApplication::translate(
                         "MarkGeometry",
                         "The number of mark rows must be at least 1 for this mark direction.")
                   : QCoreApplication::translate(
                         "MarkGeometry",
                         "The number of mark columns must be at least 1 for this mark direction.");
    return {};
}

// The marks of one pool on every board: the main pool (part 0) or the first bonus pool
// (part 1), each with its own grid.
MarkLayout poolMarks(const MarkGrid &grid, int part, int first, int last)
{
    const bool bonus = part == 1;
    const int rows = bonus ? grid.bonusMarkRows : grid.markRows;
    const int columns = bonus ? grid.bonusMarkColumns : grid.markColumns;
    MarkLayout layout{{}, gridError(grid, rows, columns)};
    if (!layout.error.isEmpty())
        return layout;
    const int offset = bonus ? grid.bonusMarkOffset : grid.markOffset;
    const double marginH = bonus ? grid.firstBonusMarkHor : grid.firstMarkHor;
    const double marginV = bonus ? grid.firstBonusMarkVer : grid.firstMarkVer;
    const double intervalH = bonus ? grid.bonusMarkHorInterval : grid.markHorInterval;
    const double intervalV = bonus ? grid.bonusMarkVerInterval : grid.markVerInterval;
    // The word "Bonus" at the start is what MarkColours::isBonusName() looks for, so changing or
    // translating this label would make bonus marks be drawn as standard ones.
    const QString label = bonus ? QStringLiteral("Bonus board %1, number %2") : QStringLiteral("Board %1, number %2");

    for (const BoardStep &b : boardSteps(grid)) {
        const double boardH = marginH + b.column * grid.boardHorInterval;
        const double boardV = marginV + b.row * grid.boardVerInterval;
        // The 64-bit counter lets the loop end even when last is the largest int, where an int
        // counter would overflow.
        for (qint64 m = first; m <= last; ++m) {
            const int n = int(m);
            const int mc = CalcHDelta(n, rows, columns, offset, first, grid.markScheme);
            const int mr = CalcVDelta(n, rows, columns, offset, first, grid.markScheme);
            layout.marks.append({QStringLiteral("%1-%2-%3").arg(b.board).arg(part).arg(n), label.arg(b.board).arg(n),
                                 boardH + mc * intervalH, boardV + mr * intervalV});
        }
    }
    return layout;
}

} // namespace

MarkLayout CalcStdMarks(const MarkGrid &grid, int minPool, int maxPool)
{
    return poolMarks(grid, 0, minPool, maxPool);
}

MarkLayout CalcBonusMarks(const MarkGrid &grid, int minBonus, int maxBonus)
{
    return poolMarks(grid, 1, minBonus, maxBonus);
}

// The middle part of the key is the position here, counted from 1, so "1-1-5" means position 1 in
// a digit game but the bonus pool in CalcBonusMarks(). The mark offset and the bonus measurements
// play no part.
MarkLayout CalcPickMarks(const MarkGrid &grid, int numbersPlayed, int minDigit, int maxDigit)
{
    // Digits of a position form one row whatever the mark grid says, so only the boards count.
    MarkLayout layout{{}, gridError(grid, 1, 1)};
    if (!layout.error.isEmpty())
        return layout;
    // Columns are counted from digit 0 whatever minDigit is: a maxDigit of 9 gives 10 columns.
    // Adding in double avoids overflowing an int at the largest maxDigit.
    const int digitColumns = SaturatedInt(double(maxDigit) + 1);
    for (const BoardStep &b : boardSteps(grid)) {
        const double boardH = grid.firstMarkHor + b.column * grid.boardHorInterval;
        const double boardV = grid.firstMarkVer + b.row * grid.boardVerInterval;
        for (int p = 1; p <= numbersPlayed; ++p) {
            for (qint64 d = minDigit; d <= maxDigit; ++d) {
                const int digit = int(d);
                const int dc = CalcHDelta(digit, 1, digitColumns, 0, minDigit, grid.markScheme);
                // Positions step down from the first mark: with firstMarkVer 20 and an interval of
                // 6, position 3 lies at 20 + 2 * 6 = 32.
                layout.marks.append({QStringLiteral("%1-%2-%3").arg(b.board).arg(p).arg(digit),
                                     QStringLiteral("Board %1, position %2, number %3").arg(b.board).arg(p).arg(digit),
                                     boardH + dc * grid.markHorInterval, boardV + (p - 1) * grid.markVerInterval});
            }
        }
    }
    return layout;
}

MarkLayout CalcMarks(const MarkGrid &grid, const LotteryPools &pools)
{
    // A digit game returns here, so isBonus has no effect on it.
    if (pools.isPick)
        return CalcPickMarks(grid, pools.numbersPlayed, pools.minPool, pools.maxPool);
    MarkLayout layout = CalcStdMarks(grid, pools.minPool, pools.maxPool);
    if (pools.isBonus && layout.error.isEmpty()) {
        MarkLayout bonus = CalcBonusMarks(grid, pools.minBonus, pools.maxBonus);
        // A faulty bonus grid replaces the whole result: the main marks already laid out are
        // dropped, so an error never comes with half a layout.
        if (!bonus.error.isEmpty())
            return bonus;
        layout.marks += bonus.marks;
    }
    return layout;
}

QString MarksOffTheSlip(const QList<MarkPosition> &marks, double width, double height, SlipUnit unit)
{
    if (width <= 0 || height <= 0)
        return {};
    const auto off = [&](const MarkPosition &mark) {
        // Written as a negated "inside" test so that a centre that is not a number counts as off
        // the slip. The edges belong to the slip: at a width of 100, a mark at 100 is on it and
        // one at 100.5 is off.
        return !(mark.h >= 0 && mark.h <= width && mark.v >= 0 && mark.v <= height);
    };
    const auto first = std::find_if(marks.begin(), marks.end(), off);
    if (first == marks.end())
        return {};
    const QString units = unit == SlipUnit::Millimeters ? QStringLiteral(" mm") : QStringLiteral(" in");
    const auto length = [&](double value) { return UserNumberText(QString::number(value, 'g', 8)) + units; };
    // Counting can start at the first hit because no mark before it is off the slip.
    const qsizetype count = std::count_if(first, marks.end(), off);
    return QStringLiteral(
               "%1 of the slip, which is %2 wide and %3 high: %4 lies %5 from its left edge and %6 "
               "from its top.\n\nPlease correct the measurements before saving the playslip.")
        .arg(count == 1 ? QStringLiteral("A mark lies off the edge")
                        : QStringLiteral("%1 marks lie off the edge").arg(count),
             length(width), length(height), first->name, length(first->h), length(first->v));
}

} // namespace MarkGeometry
