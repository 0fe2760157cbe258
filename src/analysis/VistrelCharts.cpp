/*
 * Draws line and bar charts with QPainter, onto a painter the caller supplies or into a new
 * QImage. Both kinds take the same path: chartFrame paints background, frame and title, axisText
 * measures a sample label, its height goes into the scale, and the scale then places the value
 * labels, data and reference lines. The order matters, as ChartPen keeps font and colour in the
 * painter and the helpers draw with what was set last. Coordinates are canvas units throughout,
 * and the scale is handed back to the caller.
 */
#include "analysis/VistrelCharts.h"

#include "core/NumberLists.h"
#include "platform/NumberFormat.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSide = 47; // left and right margins
constexpr int kEdge = 27; // top and bottom margins

// Fonts sized in chart units whatever the painter's scale, and text measured in them.
class ChartPen
{
public:
    ChartPen(QPainter &painter, const QString &family)
        : m_painter(painter), m_family(family.isEmpty() ? QGuiApplication::font().family() : family)
    {
    }

    void font(int size, bool bold)
    {
        QFont font(m_family);
        // A pixel size, unlike a point size, does not depend on the device's resolution, so the
        // text keeps its proportion to the chart.
        font.setPixelSize(size);
        font.setBold(bold);
        // A scaled painter (a printer page) enlarges the glyphs; hinting them at their small
        // nominal size would bend them.
        if (m_painter.worldTransform().m22() != 1.0)
            font.setHintingPreference(QFont::PreferNoHinting);
        m_painter.setFont(font);
    }
    void colour(const QColor &colour) { m_painter.setPen(QPen(colour, 1)); }

    double width(const QString &text) const { return metrics().horizontalAdvance(text); }
    double height(const QString &text, double wrap) const
    {
        // The box is 1e6 high, so the wrap width alone shapes the text.
        return metrics().boundingRect(QRectF(0, 0, wrap, 1e6), Qt::TextWordWrap, text).height();
    }

    void line(int x1, int y1, int x2, int y2) { m_painter.drawLine(QLine(x1, y1, x2, y2)); }
    void text(int x, int baseline, const QString &text) { m_painter.drawText(QPoint(x, baseline), text); }
    // The outline of the `w` × `h` pixels from (x, y).
    void outline(int x, int y, int w, int h, const QColor &colour)
    {
        if (w <= 0 || h <= 0)
            return;
        colour_(colour);
        m_painter.setBrush(Qt::NoBrush);
        // A pen one unit wide draws a rectangle one unit wider and higher than its size, so a 10 ×
        // 5 outline is drawn from a 9 × 4 rectangle.
        m_painter.drawRect(QRect(x, y, w - 1, h - 1));
    }
    void fill(int x, int y, int w, int h, const QColor &colour)
    {
        if (w > 0 && h > 0)
            m_painter.fillRect(QRect(x, y, w, h), colour);
    }

private:
    // In outline the parameter colour hides the method of that name; this second name reaches it.
    void colour_(const QColor &c) { colour(c); }
    // Built anew per call, so it follows the font set last and the painter's own device.
    QFontMetricsF metrics() const { return QFontMetricsF(m_painter.font(), m_painter.device()); }

    QPainter &m_painter;
    QString m_family;
};

struct AxisText
{
    double lw = 0; // the sample label's width, fraction dropped
    double lh = 0; // its height
};

// Background, border, plot frame and title: what every chart starts with.
void chartFrame(ChartPen &pen, QSize canvas, const QString &title, const ChartColors &colors)
{
    const int w = canvas.width();
    const int h = canvas.height();
    pen.fill(0, 0, w, h, colors.background);
    pen.outline(0, 0, w, h, colors.border);
    pen.colour(colors.text);
    pen.line(kSide, kEdge, kSide, h - kEdge);
    pen.line(w - kSide, kEdge, w - kSide, h - kEdge);
    pen.line(kSide, h - kEdge, w - kSide, h - kEdge);
    pen.line(kSide, kEdge, w - kSide, kEdge);
    pen.font(12, true);
    // Centres the title: on a canvas 600 wide, a title 100 wide starts at 250.
    const int x = int(w / 2.0 - pen.width(title) / 2.0);
    const int y = int(pen.height(title, w) + 5);
    pen.text(x, y, title);
}

// Also sets the small font and text colour that xLabels and yLabels draw with. It has to run after
// chartFrame, which leaves the bold title font set, and before the labels.
AxisText axisText(ChartPen &pen, const QString &sample, const ChartColors &colors)
{
    pen.font(9, false);
    pen.colour(colors.text);
    return {std::trunc(pen.width(sample)), pen.height(sample, 200)};
}

void xLabels(ChartPen &pen, QSize canvas, const QList<int> &positions, const QStringList &labels,
             const AxisText &axis)
{
    const int h = canvas.height();
    // Labels are centred by the sample's width, not their own. A position without a label still
    // gets its tick, with empty text.
    for (const int i : LabelledItems(positions, axis.lw)) {
        const int x = positions.at(i);
        pen.text(int(x - axis.lw / 2), int(h - 23 + axis.lh), labels.value(i));
        pen.line(x, h - kEdge, x, h - 24);
    }
}

// Calls label to turn a scale value into text that ends at x 42, left of the tick at 44 to 46 and
// the frame line at 47. Widths are measured in the font set last, so axisText's font must still be
// in place.
template <typename Label>
void yLabels(ChartPen &pen, const ChartScale &scale, const AxisText &axis, Label &&label)
{
    scale.forEachLabel([&](float v) {
        const int y = scale.CalcYPoint(v);
        pen.line(44, y, 46, y);
        const QString text = label(v);
        pen.text(int(42 - pen.width(text)), int(y + axis.lh / 2), text);
    });
}

// The average and deviation lines. `guardFirst`: whether the ±1 pair too waits for the
// spacing test.
void referenceLines(ChartPen &pen, QSize canvas, const ChartScale &scale, float mean, float sd,
                    const ChartLook &look, const AxisText &axis, bool guardFirst)
{
    pen.colour(look.colors.other);
    pen.font(9, false);
    const auto line = [&](double value, const QString &label) {
        const int y = scale.CalcYPoint(float(value));
        // Runs 4 units past the right frame line, which stands at width - 47, towards the label.
        pen.line(48, y, canvas.width() - 43, y);
        pen.text(canvas.width() - 38, int(y + axis.lh / 2), label);
    };
    if (look.show[0])
        line(mean, QStringLiteral("Average"));
    const bool spacious = scale.spacious(sd, axis.lh);
    for (int k = 1; k <= 3; ++k) {
        // When the lines would crowd, the ±2 and ±3 pairs are dropped, and the ±1 pair as well if
        // guardFirst is set.
        if (!look.show[k] || (!spacious && (k > 1 || guardFirst)))
            continue;
        const double plus = float(double(mean) + k * double(sd));
        const double minus = float(double(mean) - k * double(sd));
        line(plus, QStringLiteral("+%1 SD").arg(k));
        // A mean of 5 with a deviation of 2 gives -1 at three deviations, so +3 SD is drawn
        // without its partner.
        if (minus > 0)
            line(minus, QStringLiteral("-%1 SD").arg(k));
    }
}

// A picture of `canvas` in units of the screen, `pixelRatio` pixels to a unit.
QImage chartPicture(QSize canvas, qreal pixelRatio)
{
    // A ratio of zero or less falls back to 1, and the canvas is raised to at least 1 × 1 unit.
    const qreal ratio = pixelRatio > 0 ? pixelRatio : 1;
    QImage picture((QSizeF(canvas.expandedTo(QSize(1, 1))) * ratio).toSize(), QImage::Format_RGB32);
    // Set before a painter opens the picture, so that drawing is in canvas units: 200 × 100 at
    // ratio 2 is held as 400 × 200 pixels.
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    return picture;
}

} // namespace

QList<int> LinePositions(int width, int count)
{
    QList<int> positions;
    if (count <= 0)
        return positions;
    positions.reserve(count);
    // Divides by the count, not by the gaps between points, so the last point stays one step short
    // of the right frame line. Width 494 with 4 points gives a step of 100 and positions 47, 147,
    // 247 and 347, with the frame line at 447.
    const float step = float(double(width - 2 * kSide) / count);
    for (int i = 0; i < count; ++i)
        positions.append(SaturatedInt(std::round(i * double(step))) + kSide);
    return positions;
}

BarLayout LayBars(int width, int count)
{
    BarLayout layout;
    if (count <= 0)
        return layout;
    layout.slot = float(double(width - 2 * kSide) / count);
    layout.width = SaturatedInt(std::round(double(layout.slot)));
    layout.centres.reserve(count);
    // Centres lie half a slot in from the slot's left edge: width 494 with 4 bars gives slots of
    // 100 and centres 97, 197, 297 and 397.
    for (int j = 1; j <= count; ++j)
        layout.centres.append(SaturatedInt(std::round((j - 1) * double(layout.slot) + layout.slot / 2.0)) +
                              kSide);
    return layout;
}

QList<int> LabelledItems(const QList<int> &positions, double labelWidth)
{
    QList<int> labelled;
    double last = -100;
    for (int i = 0; i < positions.size(); ++i) {
        // A label needs 1.25 label widths from the last one shown. With a width of 40, positions
        // 47, 77 and 107 label the first and third, as 77 is below 47 + 50 = 97. Positions must
        // rise for this to work.
        if (last + 1.25 * labelWidth < positions.at(i)) {
            labelled.append(i);
            last = positions.at(i);
        }
    }
    return labelled;
}

ChartScale DrawLineChart(QPainter &painter, QSize canvas, const LineChartData &data, const ChartLook &look,
                         ChartMedium medium)
{
    ChartPen pen(painter, look.fontFamily);
    chartFrame(pen, canvas, data.title, look.colors);
    const QList<int> positions = LinePositions(canvas.width(), int(data.values.size()));
    const AxisText axis = axisText(pen, QStringLiteral("88/88/88"), look.colors);
    xLabels(pen, canvas, positions, data.labels, axis);

    // The label height is an input of the scale, so the sample has to be measured first.
    const ChartScale scale =
        LineChartScale(data.high, data.low, data.mean, data.sd, look.show, canvas.height(), axis.lh);
    yLabels(pen, scale, axis, [](float v) { return Format(v, u"#.000"); });

    pen.colour(look.colors.datum);
    // Starts at the second point and joins it to the one before; a single value draws no line.
    for (int i = 1; i < positions.size(); ++i)
        pen.line(positions.at(i - 1), scale.CalcYPoint(float(data.values.at(i - 1))), positions.at(i),
                 scale.CalcYPoint(float(data.values.at(i))));

    // On paper the ±1 pair also waits for the spacing test; on screen it is drawn regardless.
    // Drawn last, these lines lie over the data.
    referenceLines(pen, canvas, scale, data.mean, data.sd, look, axis, medium == ChartMedium::Paper);
    return scale;
}

ChartScale DrawBarChart(QPainter &painter, QSize canvas, const BarChartData &data, const ChartLook &look)
{
    ChartPen pen(painter, look.fontFamily);
    chartFrame(pen, canvas, data.title, look.colors);
    // If the two lists differ in length, the surplus of the longer one is ignored.
    const int rows = int(std::min(data.numbers.size(), data.counts.size()));
    // Bars for the rows the list holds, however large the pool.
    const int bars = std::min(std::max(data.bars, 0), rows);
    // Slots are sized for data.bars, not for the rows at hand, so missing rows leave free room at
    // the right instead of widening the bars.
    const BarLayout layout = LayBars(canvas.width(), data.bars);
    const QList<int> centres = layout.centres.mid(0, bars);

    // Each number whole, one digit with a blank before it; the labels thin out by the width
    // of the longest.
    QStringList labels;
    qsizetype longest = 2;
    for (int j = 0; j < bars; ++j) {
        labels.append(data.numbers.at(j).rightJustified(2));
        longest = std::max(longest, labels.last().size());
    }
    const AxisText axis = axisText(pen, QString(longest, u'8'), look.colors);
    xLabels(pen, canvas, centres, labels, axis);

    QList<int> counts;
    counts.reserve(rows);
    double sum = 0;
    for (int r = 0; r < rows; ++r) {
        counts.append(SaturatedInt(Val(data.counts.at(r))));
        sum += counts.last();
    }
    // Mean, deviation and extremes cover all rows, even those beyond the bars drawn.
    const float mean = rows > 0 ? float(sum / rows) : 0.0f;
    const float sd = float(GlobalModule::CalcSD(data.counts.mid(0, rows).join(u'-')));
    // For an empty list both iterators are the end and must not be read, hence the tests on rows
    // below.
    const auto [low, high] = std::minmax_element(counts.cbegin(), counts.cend());
    const ChartScale scale = BarChartScale(rows > 0 ? *high : 0, rows > 0 ? *low : 0, mean, sd, look.show,
                                           canvas.height(), axis.lh);
    // A count of five digits and more shows whole, right-aligned as the shorter ones.
    yLabels(pen, scale, axis, [](float v) { return QString::number(qint64(v)); });

    QList<int> tops;
    tops.reserve(rows);
    for (const int count : counts)
        tops.append(scale.CalcYPoint(float(count)));
    for (int j = 0; j < bars; ++j) {
        const int left = int(centres.at(j) - layout.width / 2.0);
        // Reaches from the bar's top down to the bottom frame line: canvas height 300 and top 200
        // give 73, ending just above the line at 273. A height of 0 or less draws nothing.
        const int height = canvas.height() - tops.at(j) - kEdge;
        pen.fill(left, tops.at(j), layout.width, height, look.colors.bars);
        pen.outline(left, tops.at(j), layout.width, height, look.colors.border);
    }

    referenceLines(pen, canvas, scale, mean, sd, look, axis, true);
    return scale;
}

QImage LineChartPicture(QSize canvas, const LineChartData &data, const ChartLook &look, ChartScale *scale,
                        qreal pixelRatio)
{
    QImage picture = chartPicture(canvas, pixelRatio);
    QPainter painter(&picture);
    const ChartScale drawn = DrawLineChart(painter, canvas, data, look, ChartMedium::Screen);
    // The scale is optional: a caller that passes null gets just the picture.
    if (scale)
        *scale = drawn;
    return picture;
}

QImage BarChartPicture(QSize canvas, const BarChartData &data, const ChartLook &look, ChartScale *scale,
                       qreal pixelRatio)
{
    QImage picture = chartPicture(canvas, pixelRatio);
    QPainter painter(&picture);
    const ChartScale drawn = DrawBarChart(painter, canvas, data, look);
    if (scale)
        *scale = drawn;
    return picture;
}
