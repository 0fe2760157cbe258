#pragma once

#include "playslips/SlipUnits.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QLocale>
#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

class QPainter;
struct MarkPosition;

// Colours of the wizard's preview and test print.
namespace MarkColours {
inline const QColor Standard{0, 0, 0};
inline const QColor Bonus{0, 0, 255};
inline const QColor Special{64, 128, 0};
// Rows whose name begins with "Bonus" (any letter case) are bonus marks.
bool isBonusName(const QString &markName);
} // namespace MarkColours

// The scaled picture of a slip: a slip wider than tall fills the canvas's width, any other
// its height; its top edge lies on the top row and it is centred horizontally.
struct PreviewScale
{
    float scale = 0;    // pixels per unit of the slip
    int left = 0;       // x0, the slip's left edge
    int slipWidth = 0;  // the slip's rectangle in pixels
    int slipHeight = 0;

    // A slip `width` by `height` units on a canvas; nothing for a size of 0 or less (or not
    // a number) on either side, where no scale exists.
    static std::optional<PreviewScale> fit(int canvasWidth, int canvasHeight, double width, double height);
    // The pixel of the point (h, v) of the slip.
    QPoint point(double h, double v) const;
    // A mark `width` by `height` units in pixels.
    QSize markSize(double width, double height) const;
};

// The test sheet's dots: lengths in the wizard's unit taken to inches (0.03937 per mm), the
// printer's calibration offsets added, times the printer's resolution, plus the page margin.
struct TestPrintFrame
{
    double inchesPerUnit = 1;
    double offsetX = 0; // inches
    double offsetY = 0;
    int hr = 72;        // dots per inch of the printout
    int vr = 72;
    int left = 0;       // page margins in dots
    int top = 0;

    // The frame of a printer that reports its page origin (`pageLeft`, `pageTop`) at
    // `hr0` by `vr0` and prints at `hr` by `vr`. The offsets are the calibration settings'
    // plain texts; `offsetUnit` "mm" means millimetres, anything else inches.
    static TestPrintFrame make(SlipUnit unit, const QString &xOffset, const QString &yOffset,
                               const QString &offsetUnit, int hr0, int vr0, int hr, int vr, int pageLeft,
                               int pageTop);

    QPoint dot(double h, double v) const;
    QSize markSize(double width, double height) const;
};

// How every mark of one drawing looks: its size in the slip's unit, its shape code and, for
// the line shapes, the pen width in device pixels.
struct MarkStyle
{
    double width = 0;
    double height = 0;
    int shape = 0;
    int penWidth = 1;
};

namespace MarkDrawing {

inline const QColor PreviewBackground{247, 243, 185};

// The wizard's preview of a slip `slipWidth` by `slipHeight` units on a canvas: background,
// the white slip outlined in black, the marks (bonus rows in blue and only when
// `showBonus`), then the special marks in green, all with a pen of 3 pixels. A slip with
// no size shows the background alone.
QImage RenderPreview(QSize canvas, double slipWidth, double slipHeight, const QList<MarkPosition> &marks,
                     const QList<MarkPosition> &specialMarks, const MarkStyle &style, bool showBonus);

// The marks of a test sheet at their printer dots: every mark (bonus rows in blue whatever
// the bonus margins hold), then the special marks in green.
void DrawTestMarks(QPainter &painter, const TestPrintFrame &frame, const QList<MarkPosition> &marks,
                   const QList<MarkPosition> &specialMarks, const MarkStyle &style);

// The time stamp at the top of a test sheet printed at `vr` dots per inch: the long date,
// " at " and the long time, in Courier an eighth of an inch high, 10 dots from the left
// edge with its baseline a quarter of an inch down; margins and offsets do not apply.
void DrawTimeStamp(QPainter &painter, int vr, const QDateTime &moment, const QLocale &locale = QLocale());

} // namespace MarkDrawing
