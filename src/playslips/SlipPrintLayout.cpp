/*
 * Works out where the numbers of a set are marked, first in inches on the slip and then in printer
 * dots. PlaceSets gives a set its page and board slot, SetMarks checks the set's numbers and turns
 * them into inch positions for that slot, and DotFrame turns such a position into dots for one
 * printer. Nothing is kept between calls; places and positions come back through the reference
 * parameters. PlaceSets and SetMarks return false with the reason in the error text, and a refused
 * set leaves no positions behind.
 */
#include "playslips/SlipPrintLayout.h"

#include "core/NumberLists.h"
#include "platform/NumberFormat.h"
#include "playslips/PrintRoutine.h"
#include "playslips/SlipUnits.h"

#include <algorithm>
#include <cmath>

namespace SlipPrintLayout {

namespace {

// Returns an empty text when the grid can be used, which is what SetMarks tests for. Pick games
// skip the row and column check because SetMarks lays their digits out in one row of maxPool + 1
// columns per position and reads neither markRows nor markColumns.
QString gridFault(const MarkGrid &grid, const SetRules &rules)
{
    if (grid.boardsAcross < 1 || grid.boardsDown < 1)
        return QStringLiteral("The playslip has no boards (%1 across, %2 down).")
            .arg(grid.boardsAcross)
            .arg(grid.boardsDown);
    if (rules.game != Game::Pick && !PrintRoutine::GridFits(grid.markRows, grid.markColumns, grid.markScheme))
        return QStringLiteral("The playslip's number grid has %1 rows and %2 columns.")
            .arg(grid.markRows)
            .arg(grid.markColumns);
    return {};
}

bool printOverride(const SetRules &rules, int slot, int part, int number, QList<QPointF> &positions,
                   QString &error)
{
    const QString key = QStringLiteral("%1-%2-%3").arg(slot).arg(part).arg(number);
    const auto found = rules.overrides.constFind(key);
    if (found == rules.overrides.constEnd()) {
        error = QStringLiteral("The playslip has no place for the mark %1.").arg(key);
        return false;
    }
    // Appended as stored, with no board step added: the slot is part of the key, so a number has a
    // separate entry for each board.
    positions.append(*found);
    return true;
}

} // namespace

bool PlaceSets(int setCount, int boardsAcross, int boardsDown, QList<SetPlace> &places, int &pages,
               QString &error)
{
    places.clear();
    pages = 1;
    if (boardsAcross < 1 || boardsDown < 1) {
        error = QStringLiteral("The playslip has no boards (%1 across, %2 down).").arg(boardsAcross).arg(boardsDown);
        return false;
    }
    // Widened before multiplying so that two large counts cannot overflow an int. With 2 by 2
    // boards the capacity is 4, so the fifth set (k = 4) gets page 4 / 4 + 1 = 2 and slot 4 % 4 +
    // 1 = 1, and the page count is (5 + 3) / 4 = 2.
    const qint64 capacity = qint64(boardsAcross) * boardsDown;
    for (qint64 k = 0; k < setCount; ++k)
        places.append({int(k / capacity) + 1, int(k % capacity) + 1});
    if (setCount > 0)
        pages = int((setCount + capacity - 1) / capacity);
    return true;
}

QPoint BoardSteps(const MarkGrid &grid, int slot)
{
    // The boards are treated as a number grid of their own: boardsDown rows, boardsAcross columns,
    // no offset and a lowest number of 1, because slots count from 1. The result is in whole
    // steps; SetMarks multiplies it by the board intervals.
    return {PrintRoutine::CalcHDelta(slot, grid.boardsDown, grid.boardsAcross, 0, 1, grid.boardScheme),
            PrintRoutine::CalcVDelta(slot, grid.boardsDown, grid.boardsAcross, 0, 1, grid.boardScheme)};
}

bool SetMarks(const MarkGrid &grid, const SetRules &rules, int slot, const QList<int> &numbers,
              QList<QPointF> &positions, QString &error)
{
    positions.clear();
    // The assignment also wipes whatever text the caller left in the error, which matters because
    // the loop below takes a non-empty error as a refusal.
    error = gridFault(grid, rules);
    if (!error.isEmpty())
        return false;
    const QPoint board = BoardSteps(grid, slot);
    const qsizetype count = numbers.size();
    if (rules.game == Game::Pick && rules.positions > 0 && count > rules.positions) {
        error = QStringLiteral("The set has %1 digits, but a board has %2 positions.").arg(count).arg(rules.positions);
        return false;
    }
    // Index of the first bonus number. Six numbers with a bonusCount of 1 give 5, so just the last
    // one is a bonus number; a bonusCount above the set's length gives 0 and makes them all bonus
    // numbers. In the other games it equals the count, which k never reaches.
    const qsizetype bonusFrom =
        rules.game == Game::Bonus ? std::max<qsizetype>(0, count - std::max(0, rules.bonusCount)) : count;
    for (qsizetype k = 0; k < count; ++k) {
        const int n = numbers.at(k);
        const bool bonus = k >= bonusFrom;
        if (bonus) {
            if (n < rules.minBonus || n > rules.maxBonus) {
                error = QStringLiteral("The bonus number %1 is outside the bonus pool %2 to %3.")
                            .arg(n)
                            .arg(rules.minBonus)
                            .arg(rules.maxBonus);
            } else if (grid.firstBonusMarkHor <= 0) {
                error = QStringLiteral("The playslip has no place for the bonus number %1.").arg(n);
            } else if (!rules.useOverrides &&
                       !PrintRoutine::GridFits(grid.bonusMarkRows, grid.bonusMarkColumns, grid.markScheme)) {
                error = QStringLiteral("The playslip's bonus grid has %1 rows and %2 columns.")
                            .arg(grid.bonusMarkRows)
                            .arg(grid.bonusMarkColumns);
            }
        } else if (n < rules.minPool || n > rules.maxPool) {
            error = QStringLiteral("The number %1 is outside the pool %2 to %3.").arg(n).arg(rules.minPool).arg(rules.maxPool);
        }
        if (!error.isEmpty()) {
            // Drops the marks already placed for earlier numbers, so that the caller never
            // receives part of a set.
            positions.clear();
            return false;
        }
        // The middle part of an override key: the digit's position from 1 in Pick games, otherwise
        // 0 for a main number and 1 for a bonus number. A 7 as the third digit on slot 2 is looked
        // up as "2-3-7".
        const int part = rules.game == Game::Pick ? int(k) + 1 : (bonus ? 1 : 0);
        if (rules.useOverrides) {
            if (!printOverride(rules, slot, part, n, positions, error)) {
                positions.clear();
                return false;
            }
            continue;
        }
        if (bonus) {
            const double x = grid.firstBonusMarkHor + board.x() * grid.boardHorInterval;
            const double y = grid.firstBonusMarkVer + board.y() * grid.boardVerInterval;
            const int hx = PrintRoutine::CalcHDelta(n, grid.bonusMarkRows, grid.bonusMarkColumns,
                                                    grid.bonusMarkOffset, rules.minBonus, grid.markScheme);
            const int vy = PrintRoutine::CalcVDelta(n, grid.bonusMarkRows, grid.bonusMarkColumns,
                                                    grid.bonusMarkOffset, rules.minBonus, grid.markScheme);
            positions.append({x + hx * grid.bonusMarkHorInterval, y + vy * grid.bonusMarkVerInterval});
            continue;
        }
        const double x = grid.firstMarkHor + board.x() * grid.boardHorInterval;
        const double y = grid.firstMarkVer + board.y() * grid.boardVerInterval;
        if (rules.game == Game::Pick) {
            // One row of digits a position, each position one interval below the last.
            const int hx = PrintRoutine::CalcHDelta(n, 1, rules.maxPool + 1, 0, rules.minPool, grid.markScheme);
            positions.append({x + hx * grid.markHorInterval, y + double(k) * grid.markVerInterval});
            continue;
        }
        const int hx = PrintRoutine::CalcHDelta(n, grid.markRows, grid.markColumns, grid.markOffset, rules.minPool,
                                                grid.markScheme);
        const int vy = PrintRoutine::CalcVDelta(n, grid.markRows, grid.markColumns, grid.markOffset, rules.minPool,
                                                grid.markScheme);
        positions.append({x + hx * grid.markHorInterval, y + vy * grid.markVerInterval});
    }
    return true;
}

DotFrame DotFrame::make(const QString &xOffset, const QString &yOffset, const QString &offsetUnit,
                        double nudgeX, double nudgeY, int hDef, int vDef, int hRes, int vRes, int pageLeft,
                        int pageTop)
{
    DotFrame f;
    // The offset texts become inches here, the unit of the positions and the nudge, so that dot()
    // can simply add them up.
    f.xOffset = SlipUnits::CalibrationOffsetInches(xOffset, offsetUnit);
    f.yOffset = SlipUnits::CalibrationOffsetInches(yOffset, offsetUnit);
    f.nudgeX = nudgeX;
    f.nudgeY = nudgeY;
    f.hRes = hRes;
    f.vRes = vRes;
    f.vMargin = GlobalModule::PageMargin(pageTop, vRes, vDef);
    f.hMargin = GlobalModule::PageMargin(pageLeft, hRes, hDef);
    return f;
}

QPoint DotFrame::dot(double posX, double posY) const
{
    // Offset and nudge are inches and go in before the scaling; the margin is already in dots and
    // goes in after it. At 300 dots per inch, position 1.5 with offset 0.1, no nudge and a margin
    // of -50 gives 1.6 * 300 - 50 = 430.
    return {SaturatedInt(std::round(((posX + xOffset) + nudgeX) * hRes + hMargin)),
            SaturatedInt(std::round(((posY + yOffset) + nudgeY) * vRes + vMargin))};
}

QSize DotFrame::markSize(double width, double height) const
{
    // Cut rather than rounded as in dot(): 0.125 inch at 300 dots per inch is 37.5 and becomes 37,
    // and a side shorter than one dot becomes 0.
    return {SaturatedInt(std::trunc(width * hRes)), SaturatedInt(std::trunc(height * vRes))};
}

} // namespace SlipPrintLayout
