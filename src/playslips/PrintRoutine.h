#pragma once

#include <QColor>

class QPainter;

// The three routines every drawing of a playslip shares: the wizard's coordinate list, its
// preview and test print, and the printing of number sets onto real slips. They hold no
// state and know no units: step counts are plain counts of intervals, and PlotMark works in
// the device pixels of the painter it is given.
namespace PrintRoutine {

// Play-direction schemes by index; the definition file stores these numbers.
enum Scheme {
    LeftRightTopBottom = 0,
    LeftRightBottomTop,
    RightLeftTopBottom,
    RightLeftBottomTop,
    TopBottomLeftRight,
    TopBottomRightLeft,
    BottomTopLeftRight,
    BottomTopRightLeft,
    TopToBottom,
    BottomToTop,
    LeftToRight,
    RightToLeft,
    SchemeCount
};

// Mark shapes in the order of the wizard's shape list.
enum Shape { Block = 0, Oval, HorizontalLine, VerticalLine, XMark, Tick };

// Steps of item `n` from the first item `first` of a grid of `rows` by `columns`, with
// `offset` cells left empty before the first item, under `scheme`: intervals to the right
// (negative: left) and intervals down (negative: up). A scheme outside 0 to 11 gives 0. A
// remainder by 0 is the play position itself; a quotient by 0 is 0, as no grid of 0 lines
// places anything (callers refuse such grids before they lay marks out).
int CalcHDelta(int n, int rows, int columns, int offset, int first, int scheme);
int CalcVDelta(int n, int rows, int columns, int offset, int first, int scheme);

// The grid count a scheme divides the play position by: the columns for the schemes that
// fill a line across first (0 to 3), the rows for those that fill a column first (4 to 7);
// the single-line schemes (8 to 11) and unknown ones use neither count.
enum class GridCount { None, Rows, Columns };
GridCount DividingCount(int scheme);
// Whether a grid of `rows` by `columns` can place marks under `scheme`: the count the scheme
// divides by is at least 1; the other may be anything, 0 included.
bool GridFits(int rows, int columns, int scheme);

// Draws one mark centred on (x, y), `width` by `height` pixels. The painter's pen keeps
// `colour` afterwards; the line shapes draw with `penWidth` and give the pen its previous
// width back, the filled shapes ignore it. An unknown shape only sets the colour; a null or
// inactive painter draws nothing.
void PlotMark(int x, int y, int width, int height, const QColor &colour, int shape, int penWidth,
              QPainter *surface);

} // namespace PrintRoutine
