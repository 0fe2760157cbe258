#pragma once

#include "analysis/ChartScale.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>

class QPainter;

// The two charts of the Vistrel window: the line chart of one per-drawing statistic across
// the drawings, and the bar chart of how often each number was drawn. Each is drawn by one
// routine onto any painter whose unit is one screen pixel: the screen picture, a printer page
// (one unit a point) or a test's recording device. The canvas size W × H is the chart
// window's; margins of 47 units left and right and 27 above and below hold the title and the
// axis labels.

struct ChartColors
{
    QColor border = Qt::black;
    QColor bars = Qt::red;
    QColor datum = Qt::black;
    QColor background = QColor(0xFF, 0xFF, 0xF0);
    QColor text = Qt::black;
    QColor other = QColor(0x99, 0x99, 0x99);
};

struct ChartLook
{
    ChartColors colors;
    // Average, ±1, ±2 and ±3 standard deviation lines; the last three also widen the scale.
    std::array<bool, 4> show{true, true, true, true};
    QString fontFamily; // empty: the application's font
};

struct LineChartData
{
    QString title;
    QStringList labels; // one x-axis label per drawing, oldest first
    QList<int> values;  // the statistic of each drawing, its fraction dropped
    // The statistic's summary over the drawings, which sets the scale and the reference lines.
    float high = 0;
    float low = 0;
    float mean = 0;
    float sd = 0;
};

struct BarChartData
{
    QString title;
    int bars = 0;        // the size of the analysed pool
    QStringList numbers; // the frequency list's numbers, in number order
    QStringList counts;  // how often each was drawn, in the same order
};

// Paper tests the spacing of the ±1 standard deviation lines as well; the screen draws them
// whenever they are switched on.
enum class ChartMedium { Screen, Paper };

// The x position of each of `count` drawings on a canvas `width` wide: the first on the left
// frame line, each next one (W - 94) / count further.
QList<int> LinePositions(int width, int count);

// The bars of a pool of `count` numbers: each centred in its share of the plot width.
struct BarLayout
{
    float slot = 0;     // the plot width per bar
    int width = 0;      // the width of every bar: the slot rounded
    QList<int> centres; // the centre of each bar
};
BarLayout LayBars(int width, int count);

// The items that get an x-axis label and tick: each more than 1.25 label widths right of the
// one labelled before it.
QList<int> LabelledItems(const QList<int> &positions, double labelWidth);

// Draws the chart and answers its scale. A list that holds fewer counts than the pool has
// numbers draws the bars it has; an empty list, a single drawing or a scale without extent
// still draws frame, title and a scale of at least one unit.
ChartScale DrawLineChart(QPainter &painter, QSize canvas, const LineChartData &data, const ChartLook &look,
                         ChartMedium medium);
ChartScale DrawBarChart(QPainter &painter, QSize canvas, const BarChartData &data, const ChartLook &look);

// The chart as a picture `canvas` large, for the screen, the clipboard and a picture file,
// `pixelRatio` pixels to a unit: the screen's, so that it holds what the user sees pixel for
// pixel at any scale.
QImage LineChartPicture(QSize canvas, const LineChartData &data, const ChartLook &look,
                        ChartScale *scale = nullptr, qreal pixelRatio = 1);
QImage BarChartPicture(QSize canvas, const BarChartData &data, const ChartLook &look,
                       ChartScale *scale = nullptr, qreal pixelRatio = 1);
