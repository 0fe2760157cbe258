/*
 * Converts mark centres and sizes from the slip's unit to device pixels and draws them, for the
 * preview on screen and for the test sheet on a printer. PreviewScale fits the slip to a canvas
 * with one scale for both directions, while TestPrintFrame goes through inches, calibration
 * offsets and page margins. RenderPreview() and DrawTestMarks() take their pixels from these two
 * and hand each mark to PrintRoutine::PlotMark. Positions in the preview are cut to whole pixels,
 * but mark sizes and printer dots are rounded.
 */
#include "playslips/MarkPlacement.h"

#include "core/NumberLists.h"
#include "platform/NumberFormat.h"
#include "playslips/MarkGeometry.h"
#include "playslips/PrintRoutine.h"

#include <QFont>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// Cuts toward zero, so 2.9 gives 2 and -0.5 gives 0.
int wholePixel(double value)
{
    return SaturatedInt(std::trunc(value));
}

int roundedPixel(double value)
{
    return SaturatedInt(std::round(value)); // halves away from zero
}

} // namespace

bool MarkColours::isBonusName(const QString &markName)
{
    return markName.startsWith(u"Bonus", Qt::CaseInsensitive);
}

std::optional<PreviewScale> PreviewScale::fit(int canvasWidth, int canvasHeight, double width, double height)
{
    // The checks run on the float values, so a double that becomes 0 or infinite as a float is
    // refused too. The negated comparisons also catch values that are not a number.
    const float hs = float(width);
    const float vs = float(height);
    if (!(hs > 0) || !(vs > 0) || !std::isfinite(hs) || !std::isfinite(vs))
        return std::nullopt;
    PreviewScale p;
    // A slip of 100 by 200 on a canvas of 400 by 600 is taller than wide, so the scale is 600 /
    // 200 = 3. The slip is then 300 by 600 pixels and left is 200 - 150 = 50.
    p.scale = vs < hs ? float(canvasWidth) / hs : float(canvasHeight) / vs;
    p.left = wholePixel(canvasWidth / 2.0 - double(hs * p.scale) / 2.0);
    p.slipWidth = wholePixel(p.scale * hs);
    p.slipHeight = wholePixel(p.scale * vs);
    return p;
}

QPoint PreviewScale::point(double h, double v) const
{
    return {wholePixel(float(left) + scale * float(h)), wholePixel(scale * float(v))};
}

QSize PreviewScale::markSize(double width, double height) const
{
    return {roundedPixel(float(width) * scale), roundedPixel(scale * float(height))};
}

TestPrintFrame TestPrintFrame::make(SlipUnit unit, const QString &xOffset, const QString &yOffset,
                                    const QString &offsetUnit, int hr0, int vr0, int hr, int vr, int pageLeft,
                                    int pageTop)
{
    // Wizard lengths keep their coarser factor; the calibration offsets have their own.
    TestPrintFrame f;
    f.inchesPerUnit = unit == SlipUnit::Millimeters ? 0.03937 : 1.0;
    f.offsetX = SlipUnits::CalibrationOffsetInches(xOffset, offsetUnit);
    f.offsetY = SlipUnits::CalibrationOffsetInches(yOffset, offsetUnit);
    f.hr = hr;
    f.vr = vr;
    f.left = GlobalModule::PageMargin(pageLeft, hr, hr0);
    f.top = GlobalModule::PageMargin(pageTop, vr, vr0);
    return f;
}

QPoint TestPrintFrame::dot(double h, double v) const
{
    // For 100 mm, an offset of 0.1 inch, 300 dots per inch and a left margin of 50, this is (3.937
    // + 0.1) * 300 + 50 = 1261.1, so dot 1261.
    return {roundedPixel((inchesPerUnit * h + offsetX) * hr + left),
            roundedPixel((inchesPerUnit * v + offsetY) * vr + top)};
}

QSize TestPrintFrame::markSize(double width, double height) const
{
    // A size is a length and not a place, so offsets and margins stay out of it.
    return {roundedPixel(width * inchesPerUnit * hr), roundedPixel(inchesPerUnit * height * vr)};
}

namespace MarkDrawing {

QImage RenderPreview(QSize canvas, double slipWidth, double slipHeight, const QList<MarkPosition> &marks,
                     const QList<MarkPosition> &specialMarks, const MarkStyle &style, bool showBonus)
{
    // An image without width or height would be null and could not be painted on, so an empty
    // canvas still gives a picture of one pixel.
    QImage picture(canvas.expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    picture.fill(PreviewBackground);
    const auto scale = PreviewScale::fit(canvas.width(), canvas.height(), slipWidth, slipHeight);
    if (!scale)
        return picture;

    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    // drawRect() with a pen of one pixel covers one pixel more than the rectangle's width and
    // height; taking one off each keeps the outline inside the slip's scaled size.
    painter.drawRect(QRect(scale->left, 0, scale->slipWidth, scale->slipHeight).adjusted(0, 0, -1, -1));
    painter.setBrush(Qt::NoBrush);

    const QSize size = scale->markSize(style.width, style.height);
    auto draw = [&](const MarkPosition &mark, const QColor &colour) {
        const QPoint centre = scale->point(mark.h, mark.v);
        PrintRoutine::PlotMark(centre.x(), centre.y(), size.width(), size.height(), colour, style.shape, 3,
                               &painter);
    };
    for (const MarkPosition &mark : marks) {
        if (!MarkColours::isBonusName(mark.name))
            draw(mark, MarkColours::Standard);
        else if (showBonus)
            draw(mark, MarkColours::Bonus);
    }
    // Special marks come last so that they lie over ordinary marks at the same place.
    for (const MarkPosition &mark : specialMarks)
        draw(mark, MarkColours::Special);
    return picture;
}

void DrawTestMarks(QPainter &painter, const TestPrintFrame &frame, const QList<MarkPosition> &marks,
                   const QList<MarkPosition> &specialMarks, const MarkStyle &style)
{
    const QSize size = frame.markSize(style.width, style.height);
    auto draw = [&](const MarkPosition &mark, const QColor &colour) {
        const QPoint dot = frame.dot(mark.h, mark.v);
        PrintRoutine::PlotMark(dot.x(), dot.y(), size.width(), size.height(), colour, style.shape,
                               style.penWidth, &painter);
    };
    for (const MarkPosition &mark : marks)
        draw(mark, MarkColours::isBonusName(mark.name) ? MarkColours::Bonus : MarkColours::Standard);
    for (const MarkPosition &mark : specialMarks)
        draw(mark, MarkColours::Special);
}

void DrawTimeStamp(QPainter &painter, int vr, const QDateTime &moment, const QLocale &locale)
{
    QFont font(QStringLiteral("Courier"));
    // At 300 dots per inch the height is 37.5, rounded to 38 pixels, and the baseline below lies
    // at 75. The lower limit of 1 is there because QFont does not accept a pixel size of 0.
    font.setPixelSize(std::max(1, roundedPixel(vr / 8.0)));
    painter.setFont(font);
    const QString text = locale.toString(moment.date(), QLocale::LongFormat) + QStringLiteral(" at ")
        + locale.toString(moment.time(), QLocale::LongFormat);
    painter.drawText(QPoint(10, wholePixel(vr / 4.0)), text);
}

} // namespace MarkDrawing
