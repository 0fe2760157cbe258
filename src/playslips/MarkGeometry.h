#pragma once

#include "playslips/SlipUnits.h"

#include <QList>
#include <QString>

class PlayslipDefinition;

// The measurements that place every mark of a playslip, in the definition's unit: the grid
// of boards and the grids of number marks and bonus marks inside a board.
struct MarkGrid
{
    SlipUnit unit = SlipUnit::Millimeters;
    int boardsAcross = 1;
    int boardsDown = 1;
    int boardScheme = 0;
    double boardHorInterval = 0;
    double boardVerInterval = 0;
    double firstMarkHor = 0;
    double firstMarkVer = 0;
    double firstBonusMarkHor = 0;
    double firstBonusMarkVer = 0;

    int markScheme = 0;
    double markHorInterval = 0;
    double markVerInterval = 0;
    int markRows = 1;
    int markColumns = 1;
    int markOffset = 0;

    double bonusMarkHorInterval = 0;
    double bonusMarkVerInterval = 0;
    int bonusMarkRows = 1;
    int bonusMarkColumns = 1;
    int bonusMarkOffset = 0;

    // The grid a definition describes, its texts read with a point as decimal mark.
    static MarkGrid fromDefinition(const PlayslipDefinition &definition);
};

// One printable mark: its key ("board-part-number"), its label and its centre measured from
// the slip's left and top edges.
struct MarkPosition
{
    QString key;
    QString name;
    double h = 0;
    double v = 0;
    bool operator==(const MarkPosition &) const = default;
};

// The result of laying marks out: the marks in board order, or, for a grid that cannot place
// anything (a count of 0 boards, mark rows or mark columns), no marks and the reason.
struct MarkLayout
{
    QList<MarkPosition> marks;
    QString error;
};

namespace MarkGeometry {

// Main-pool marks ("b-0-m", "Board b, number m") of every board, `minPool` to `maxPool`.
MarkLayout CalcStdMarks(const MarkGrid &grid, int minPool, int maxPool);
// First bonus pool ("b-1-m", "Bonus board b, number m"), with the bonus grid's margins,
// intervals, rows, columns and offset and the main mark direction.
MarkLayout CalcBonusMarks(const MarkGrid &grid, int minBonus, int maxBonus);
// Digit games: for every board, position 1 to `numbersPlayed` (one row each, downwards) and
// digit `minDigit` to `maxDigit` ("b-p-d", "Board b, position p, number d").
MarkLayout CalcPickMarks(const MarkGrid &grid, int numbersPlayed, int minDigit, int maxDigit);

// The marks of a lottery: digit games by CalcPickMarks, others by CalcStdMarks followed, for
// bonus games, by CalcBonusMarks.
struct LotteryPools
{
    bool isPick = false;
    bool isBonus = false;
    int numbersPlayed = 0;
    int minPool = 1;
    int maxPool = 0;
    int minBonus = 1;
    int maxBonus = 0;
};
MarkLayout CalcMarks(const MarkGrid &grid, const LotteryPools &pools);

// Why a definition with `marks` cannot be saved for a slip `width` by `height` (the marks'
// unit, `unit`): how many marks have their centre past an edge of the slip, and which is the
// first of them with its place; empty when every mark lies on the slip, and when the slip's
// size is not given (0).
QString MarksOffTheSlip(const QList<MarkPosition> &marks, double width, double height, SlipUnit unit);

} // namespace MarkGeometry
