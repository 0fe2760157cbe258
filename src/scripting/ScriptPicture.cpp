#include "scripting/ScriptPicture.h"

#include "core/RuntimeErrors.h"
#include "platform/NumberFormat.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// A rectangle of a script's numbers, which may lie far outside the picture: its corners are
// worked out in 64 bits and held to a range the painter clips safely, so no sum overflows.
QRect scriptRect(qint64 left, qint64 top, qint64 width, qint64 height)
{
    static constexpr qint64 Far = qint64(1) << 28;
    const auto held = [](qint64 v) { return int(std::clamp(v, -Far, Far)); };
    return QRect(QPoint(held(left), held(top)), QPoint(held(left + width - 1), held(top + height - 1)));
}

constexpr double StandardTextSize = 12;
// 72 dots per inch: a point is a pixel, whatever screen the program runs on.
constexpr int DotsPerMeter = 2835;

QRgb White()
{
    return qRgb(255, 255, 255);
}

// A text's lines, each of them `wrapWidth` wide at most when wrapWidth > 0.
void layOut(QTextLayout &layout, int wrapWidth)
{
    QTextOption option;
    option.setWrapMode(wrapWidth > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        if (wrapWidth > 0)
            line.setLineWidth(wrapWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

// Every kind of line end becomes the layout's own line separator.
QString layoutText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(u'\r', QChar::LineSeparator);
    text.replace(u'\n', QChar::LineSeparator);
    return text;
}

} // namespace

ScriptPicture::ScriptPicture(int width, int height) : m_image(width, height, QImage::Format_RGB32)
{
    if (m_image.isNull() && width > 0 && height > 0)
        throw OutOfMemoryException("no memory for the picture");
    m_image.setDotsPerMeterX(DotsPerMeter);
    m_image.setDotsPerMeterY(DotsPerMeter);
    m_image.fill(White());
}

void ScriptPicture::setColor(int red, int green, int blue)
{
    m_color = QColor(qRgb(red, green, blue));
}

void ScriptPicture::setPenWidth(int width)
{
    m_penWidth = width;
}

void ScriptPicture::setPenHeight(int height)
{
    m_penHeight = height;
}

void ScriptPicture::setFont(const QString &name)
{
    m_fontName = name;
}

void ScriptPicture::setTextSize(double points)
{
    m_textSize = points;
}

void ScriptPicture::setBold(bool on)
{
    m_bold = on;
}

void ScriptPicture::setItalic(bool on)
{
    m_italic = on;
}

void ScriptPicture::setUnderline(bool on)
{
    m_underline = on;
}

void ScriptPicture::setAntiAlias(bool on)
{
    m_antiAlias = on;
}

QFont ScriptPicture::font() const
{
    // Fonts need the graphical application (a script run from a shell has none).
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        throw NilObjectException("no fonts without the graphical application");
    QFont font = QGuiApplication::font();
    if (!m_fontName.isEmpty() && m_fontName.compare(QLatin1String("System"), Qt::CaseInsensitive) != 0)
        font.setFamilies({m_fontName});
    font.setPointSizeF(m_textSize > 0 ? m_textSize : StandardTextSize);
    font.setBold(m_bold);
    font.setItalic(m_italic);
    font.setUnderline(m_underline);
    return font;
}

void ScriptPicture::prepare(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, m_antiAlias);
    painter.setRenderHint(QPainter::TextAntialiasing, m_antiAlias);
    QPen pen(m_color, std::max(1, std::max(m_penWidth, m_penHeight)));
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
}

void ScriptPicture::clearRect(int left, int top, int width, int height)
{
    QPainter(&m_image).fillRect(scriptRect(left, top, width, height), QColor(White()));
}

void ScriptPicture::drawLine(int x1, int y1, int x2, int y2)
{
    QPainter painter(&m_image);
    prepare(painter);
    // Pixel centres, so that a one-pixel line lights exactly the pixels from end to end.
    painter.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
}

void ScriptPicture::drawRect(int left, int top, int width, int height)
{
    // Four bars inside the rectangle: the side ones as thick as the pen's width, the top and
    // bottom ones as its height.
    const qint64 w = std::min<qint64>(std::max(1, m_penWidth), width);
    const qint64 h = std::min<qint64>(std::max(1, m_penHeight), height);
    QPainter painter(&m_image);
    painter.fillRect(scriptRect(left, top, width, h), m_color);
    painter.fillRect(scriptRect(left, qint64(top) + height - h, width, h), m_color);
    painter.fillRect(scriptRect(left, top, w, height), m_color);
    painter.fillRect(scriptRect(qint64(left) + width - w, top, w, height), m_color);
}

namespace {

// The path of a pen `thickness` wide drawn inside the rectangle: its middle line.
QRectF outlineRect(int left, int top, int width, int height, int thickness)
{
    const double half = thickness / 2.0;
    return QRectF(left + half, top + half, double(width) - thickness, double(height) - thickness);
}

} // namespace

void ScriptPicture::drawOval(int left, int top, int width, int height)
{
    QPainter painter(&m_image);
    prepare(painter);
    painter.drawEllipse(outlineRect(left, top, width, height, int(painter.pen().widthF())));
}

void ScriptPicture::drawRoundRect(int left, int top, int width, int height, int arcWidth, int arcHeight)
{
    QPainter painter(&m_image);
    prepare(painter);
    painter.drawRoundedRect(outlineRect(left, top, width, height, int(painter.pen().widthF())),
                            arcWidth / 2.0, arcHeight / 2.0);
}

void ScriptPicture::fillRect(int left, int top, int width, int height)
{
    QPainter(&m_image).fillRect(scriptRect(left, top, width, height), m_color);
}

void ScriptPicture::fillOval(int left, int top, int width, int height)
{
    QPainter painter(&m_image);
    prepare(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawEllipse(QRectF(left, top, width, height));
}

void ScriptPicture::fillRoundRect(int left, int top, int width, int height, int arcWidth, int arcHeight)
{
    QPainter painter(&m_image);
    prepare(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawRoundedRect(QRectF(left, top, width, height), arcWidth / 2.0, arcHeight / 2.0);
}

void ScriptPicture::drawString(const QString &text, int x, int y, int wrapWidth, bool condense)
{
    QPainter painter(&m_image);
    prepare(painter);
    const QFont font = this->font();
    QString shown = text;
    if (condense && wrapWidth > 0) {
        shown = QFontMetricsF(font, &m_image).elidedText(text, Qt::ElideRight, wrapWidth);
        wrapWidth = 0;
    }
    QTextLayout layout(layoutText(shown), font, &m_image);
    layOut(layout, wrapWidth);
    if (layout.lineCount() == 0)
        return;
    layout.draw(&painter, QPointF(x, y - layout.lineAt(0).ascent()));
}

// Long texts are measured a slice at a time: the layout's fixed-point widths overflow past
// about 33 million pixels, and laying out a whole long paragraph at once takes seconds.
namespace {

constexpr qsizetype kMeasuredSlice = 2048;

// Where a slice of `text` from `from`, at most `most` characters long, ends: never between
// the two halves of a surrogate pair.
qsizetype sliceEnd(QStringView text, qsizetype from, qsizetype most)
{
    qsizetype end = std::min(text.size(), from + std::max<qsizetype>(most, 1));
    if (end < text.size() && end > from + 1 && text.at(end).isLowSurrogate())
        --end;
    return end;
}

// The lines of `text` as the layout breaks them: at CR LF, CR and LF.
template <class Each> void forEachLine(QStringView text, Each each)
{
    qsizetype start = 0;
    for (qsizetype k = 0; k <= text.size(); ++k) {
        if (k < text.size() && text.at(k) != u'\r' && text.at(k) != u'\n')
            continue;
        each(text.mid(start, k - start));
        if (k + 1 < text.size() && text.at(k) == u'\r' && text.at(k + 1) == u'\n')
            ++k;
        start = k + 1;
    }
}

} // namespace

int ScriptPicture::stringWidth(const QString &text) const
{
    const QFontMetricsF metrics(font(), &m_image);
    // Each slice stays far below the width where the layout's numbers overflow.
    const qsizetype slice =
        std::clamp<qsizetype>(qsizetype((1 << 24) / std::max(1.0, metrics.maxWidth())), 1, kMeasuredSlice);
    double width = 0;
    for (qsizetype from = 0; from < text.size();) {
        const qsizetype end = sliceEnd(text, from, slice);
        width += metrics.horizontalAdvance(text.mid(from, end - from));
        from = end;
    }
    return SaturatedInt(std::ceil(width));
}

int ScriptPicture::stringHeight(const QString &text, int wrapWidth) const
{
    const QFont font = this->font();
    double height = 0;
    forEachLine(text, [&](QStringView line) {
        if (wrapWidth <= 0) {
            // One line however long: as tall as its tallest slice.
            double tallest = 0;
            for (qsizetype from = 0; from == 0 || from < line.size();) {
                const qsizetype end = sliceEnd(line, from, kMeasuredSlice);
                QTextLayout layout(line.mid(from, end - from).toString(), font, &m_image);
                layOut(layout, 0);
                for (int i = 0; i < layout.lineCount(); ++i)
                    tallest = std::max(tallest, layout.lineAt(i).height());
                from = std::max(end, from + 1);
            }
            height += tallest;
            return;
        }
        // Wrapped: a window of the line is laid out, and all its lines but the last are kept,
        // as the last may go on past the window; the next window starts where that one does.
        for (qsizetype from = 0; from == 0 || from < line.size();) {
            const qsizetype end = sliceEnd(line, from, kMeasuredSlice);
            QTextLayout layout(line.mid(from, end - from).toString(), font, &m_image);
            layOut(layout, wrapWidth);
            const int count = layout.lineCount();
            const bool last = end == line.size();
            const int kept = last || count < 2 ? count : count - 1;
            for (int i = 0; i < kept; ++i)
                height += layout.lineAt(i).height();
            from = last ? line.size() + 1 : kept == count ? end : from + layout.lineAt(kept).textStart();
        }
    });
    return SaturatedInt(std::ceil(height));
}

int ScriptPicture::stringDirection(const QString &text) const
{
    return text.isRightToLeft() ? 1 : 0;
}

int ScriptPicture::textAscent() const
{
    return int(std::ceil(QFontMetricsF(font(), &m_image).ascent()));
}

int ScriptPicture::textHeight() const
{
    return int(std::ceil(QFontMetricsF(font(), &m_image).height()));
}

void ScriptPicture::setPixel(int x, int y, int red, int green, int blue)
{
    if (!m_image.valid(x, y))
        throw OutOfBoundsException("pixel outside the picture");
    m_image.setPixel(x, y, qRgb(red, green, blue));
}

QString ScriptPicture::pixelText(int x, int y) const
{
    if (!m_image.valid(x, y))
        throw OutOfBoundsException("pixel outside the picture");
    const QRgb pixel = m_image.pixel(x, y);
    return QStringLiteral("%1,%2,%3").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}
