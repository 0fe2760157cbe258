/*
 * Turns an item number into signed step counts across and down a playslip grid, and draws a single
 * mark. CalcHDelta and CalcVDelta must be called with the same arguments: one takes the remainder
 * and the other the quotient of the same division, so only the pair names a cell. DividingCount
 * names the divisor a scheme uses, and GridFits checks that count before a grid is laid out.
 * PlotMark is independent of the step counts and changes only the painter it is given.
 */
#include "playslips/PrintRoutine.h"

#include "platform/NumberFormat.h"

#include <QBrush>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QRect>

#include <cmath>

namespace PrintRoutine {
namespace {

// Item index and play position in 64 bits, so that no pair of 32-bit arguments overflows.
struct PlayPlace
{
    qint64 index;    // n − first
    qint64 position; // index + offset
};

PlayPlace placeOf(int n, int offset, int first)
{
    const qint64 index = qint64(n) - first;
    return {index, index + offset};
}

qint64 remainderOf(qint64 t, int divisor)
{
    return divisor == 0 ? t : t % divisor; // C++ keeps the sign of t, as the grid walk needs
}

qint64 quotientOf(qint64 t, int divisor)
{
    return divisor == 0 ? 0 : t / divisor; // truncates toward zero
}

int stepResult(qint64 value)
{
    // The sums stay below 2^33 in magnitude, so the double holds them exactly.
    return SaturatedInt(double(value));
}

// Drops the fraction toward zero, so 7.5 gives 7 and -7.5 gives -7.
int truncated(double value)
{
    return SaturatedInt(std::trunc(value));
}

} // namespace

// With n = 8, first = 1, offset = 0 and 5 rows by 5 columns, p and t are both 7.
// LeftRightTopBottom gives 7 % 5 = 2 steps right here and 7 / 5 = 1 step down in CalcVDelta;
// TopBottomLeftRight swaps the two results.
int CalcHDelta(int n, int rows, int columns, int offset, int first, int scheme)
{
    const auto [p, t] = placeOf(n, offset, first);
    switch (scheme) {
    case LeftRightTopBottom:
    case LeftRightBottomTop:
        return stepResult(remainderOf(t, columns));
    case RightLeftTopBottom:
    case RightLeftBottomTop:
        return stepResult(-remainderOf(t, columns));
    case TopBottomLeftRight:
    case BottomTopLeftRight:
        return stepResult(quotientOf(t, rows));
    case TopBottomRightLeft:
    case BottomTopRightLeft:
        return stepResult(-quotientOf(t, rows));
    case LeftToRight:
        // The single-line schemes step by p, not t, so the offset has no effect on them.
        return stepResult(p);
    case RightToLeft:
        return stepResult(-p);
    default:
        return 0;
    }
}

int CalcVDelta(int n, int rows, int columns, int offset, int first, int scheme)
{
    const auto [p, t] = placeOf(n, offset, first);
    switch (scheme) {
    case LeftRightTopBottom:
    case RightLeftTopBottom:
        return stepResult(quotientOf(t, columns));
    case LeftRightBottomTop:
    case RightLeftBottomTop:
        return stepResult(-quotientOf(t, columns));
    case TopBottomLeftRight:
    case TopBottomRightLeft:
        return stepResult(remainderOf(t, rows));
    case BottomTopLeftRight:
    case BottomTopRightLeft:
        return stepResult(-remainderOf(t, rows));
    case TopToBottom:
        return stepResult(p);
    case BottomToTop:
        return stepResult(-p);
    default:
        return 0;
    }
}

GridCount DividingCount(int scheme)
{
    // The range tests rely on the order of the Scheme values: a scheme inserted among them would
    // shift these groups.
    if (scheme >= LeftRightTopBottom && scheme <= RightLeftBottomTop)
        return GridCount::Columns;
    if (scheme >= TopBottomLeftRight && scheme <= BottomTopRightLeft)
        return GridCount::Rows;
    return GridCount::None;
}

bool GridFits(int rows, int columns, int scheme)
{
    switch (DividingCount(scheme)) {
    case GridCount::Rows:
        return rows >= 1;
    case GridCount::Columns:
        return columns >= 1;
    case GridCount::None:
        break;
    }
    return true;
}

void PlotMark(int x, int y, int width, int height, const QColor &colour, int shape, int penWidth,
              QPainter *surface)
{
    if (!surface || !surface->isActive())
        return;
    // This is a copy of the painter's pen, so each change takes effect only when it is set again.
    QPen pen = surface->pen();
    pen.setColor(colour);
    surface->setPen(pen);

    const double cx = x;
    const double cy = y;
    const double halfW = width / 2.0;
    const double halfH = height / 2.0;
    const double quarterW = width / 4.0;
    const double quarterH = height / 4.0;
    // Only the corner is truncated, the size is kept: x = 10 with width 5 starts at 7 and covers
    // pixels 7 to 11.
    const QRect box(truncated(cx - halfW), truncated(cy - halfH), width, height);

    auto line = [&](double x1, double y1, double x2, double y2) {
        surface->drawLine(QLine(truncated(x1), truncated(y1), truncated(x2), truncated(y2)));
    };

    switch (shape) {
    case Block:
        surface->fillRect(box, colour);
        return;
    case Oval: {
        // The fill needs its own brush and no outline, so the old brush is kept and put back, and
        // the coloured pen returns after it.
        const QBrush brush = surface->brush();
        surface->setPen(Qt::NoPen);
        surface->setBrush(colour);
        surface->drawEllipse(box);
        surface->setBrush(brush);
        surface->setPen(pen);
        return;
    }
    case HorizontalLine:
    case VerticalLine:
    case XMark:
    case Tick:
        break;
    default:
        return;
    }

    // The width changes only for the strokes below; the pen set at the end has the old width but
    // the new colour.
    const int previousWidth = pen.width();
    pen.setWidth(penWidth);
    surface->setPen(pen);
    switch (shape) {
    case HorizontalLine: // listed as "Horizontal Line", drawn as a stroke down the mark
        line(cx, cy - halfH, cx, cy + halfH);
        break;
    case VerticalLine: // and this one across it
        line(cx - halfW, cy, cx + halfW, cy);
        break;
    case XMark:
        line(cx - halfW, cy - halfH, cx + halfW, cy + halfH);
        line(cx + halfW, cy - halfH, cx - halfW, cy + halfH);
        break;
    case Tick:
        line(cx - quarterW, cy - halfH, cx - halfW, cy + quarterH);
        line(cx - halfW, cy + quarterH, cx + halfW, cy + halfH);
        break;
    }
    pen.setWidth(previousWidth);
    surface->setPen(pen);
}

} // namespace PrintRoutine
