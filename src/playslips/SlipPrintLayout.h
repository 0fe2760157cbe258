#pragma once

#include "playslips/MarkGeometry.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>

// Where the number sets of a print job land: which page and board each set fills, where its
// marks lie on the slip (inches from the slip's left and top edges) and which printer dot
// each mark is drawn on. A mark is never printed where it does not belong: a set that cannot
// be placed is refused with the reason before any page is drawn.
namespace SlipPrintLayout {

// The page (from 1) and board slot (from 1) of one set.
struct SetPlace
{
    int page = 1;
    int slot = 1;
    bool operator==(const SetPlace &) const = default;
};

// The places of `setCount` sets on slips of `boardsAcross` by `boardsDown` boards, filled in
// order; `pages` is the count of pages, 1 when there is no set (the special marks still
// print). False for a slip without boards.
bool PlaceSets(int setCount, int boardsAcross, int boardsDown, QList<SetPlace> &places, int &pages,
               QString &error);

// The board's steps from the first board for a slot, by the board scheme.
QPoint BoardSteps(const MarkGrid &grid, int slot);

// The kind of game and the pools a set is checked against.
enum class Game { Standard, Bonus, Pick };
struct SetRules
{
    Game game = Game::Standard;
    int minPool = 1;
    int maxPool = 0;
    int minBonus = 1;
    int maxBonus = 0;
    int bonusCount = 1; // the last fields of a bonus set that are bonus numbers
    // Digit games: the positions a board has, one row each; a set with more digits would mark
    // rows below the board. 0 leaves the count unchecked.
    int positions = 0;
    // When set, every position comes from `overrides` by key "slot-part-number" instead of
    // the grid, measured from the slip's edges.
    bool useOverrides = false;
    QHash<QString, QPointF> overrides;
};

// The positions (inches) of the marks of one set's numbers on board `slot`, main numbers
// before bonus numbers. False, naming the fault, for a grid with a count of 0, a number
// outside its pool, a bonus number where the slip has no bonus grid, a digit set longer than
// the board's positions or a missing override.
bool SetMarks(const MarkGrid &grid, const SetRules &rules, int slot, const QList<int> &numbers,
              QList<QPointF> &positions, QString &error);

// The printer's dots of a job: printer offsets (inches) and nudge added to every position,
// times the resolution chosen, plus the page origin scaled from the default resolution.
struct DotFrame
{
    double xOffset = 0;
    double yOffset = 0;
    double nudgeX = 0;
    double nudgeY = 0;
    int hRes = 72;
    int vRes = 72;
    int hMargin = 0;
    int vMargin = 0;

    // The calibration offsets are the settings' plain texts (empty reads as 0) in `offsetUnit`:
    // "mm" is millimetres, anything else inches.
    static DotFrame make(const QString &xOffset, const QString &yOffset, const QString &offsetUnit,
                         double nudgeX, double nudgeY, int hDef, int vDef, int hRes, int vRes, int pageLeft,
                         int pageTop);

    QPoint dot(double posX, double posY) const;
    // A mark `width` by `height` inches in whole dots, the fraction dropped.
    QSize markSize(double width, double height) const;
};

} // namespace SlipPrintLayout
