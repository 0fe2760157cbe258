#pragma once

// A paint device that draws nothing and records what a painter asked of it: lines,
// rectangles, ellipses and texts, each with the colour it was drawn in, in device units.
#include <QLine>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRect>
#include <QTextItem>

#include <climits>

struct Stroke
{
    QString kind;    // "line", "rect" (filled), "outline", "ellipse", "text"
    QRectF geometry; // a line as its two ends: topLeft and bottomRight; a text at its baseline start
    QColor colour;   // the pen's for lines and texts, the brush's for shapes
    int penWidth;
    QString text;
};

class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & DirtyPen)
            pen = state.pen();
        if (state.state() & DirtyBrush)
            brush = state.brush();
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawLines(const QLine *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            record(u"line", QRectF(QPointF(lines[i].p1()), QPointF(lines[i].p2())), pen.color());
    }
    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            record(u"line", QRectF(lines[i].p1(), lines[i].p2()), pen.color());
    }
    void drawRects(const QRect *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            recordRect(QRectF(rects[i]));
    }
    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            recordRect(rects[i]);
    }
    void drawEllipse(const QRectF &r) override { record(u"ellipse", r, brush.color()); }
    void drawEllipse(const QRect &r) override { record(u"ellipse", QRectF(r), brush.color()); }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        strokes.append({QStringLiteral("text"), QRectF(p, p), pen.color(), pen.width(), item.text()});
    }

    QList<Stroke> strokes;
    QPen pen;
    QBrush brush;

private:
    // A rectangle without a brush is its outline, in the pen's colour.
    void recordRect(const QRectF &rect)
    {
        if (brush.style() == Qt::NoBrush)
            record(u"outline", rect, pen.color());
        else
            record(u"rect", rect, brush.color());
    }
    void record(QStringView kind, const QRectF &geometry, const QColor &colour)
    {
        strokes.append({kind.toString(), geometry, colour, pen.width(), {}});
    }
};

class RecordingDevice : public QPaintDevice
{
public:
    explicit RecordingDevice(int size = 1000) : m_size(size) {}
    QPaintEngine *paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            return m_size;
        case PdmWidthMM:
        case PdmHeightMM:
            return m_size * 254 / 720;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    int m_size;
};
