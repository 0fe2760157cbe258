/*
 * Checks the bar and line charts by recording what they draw and by probing pixels of finished
 * pictures. The chart functions paint through a QPainter on a RecordingDevice, whose list of
 * strokes is then filtered by kind, colour or text. Layout and scale functions are also called
 * directly, and the scale that DrawBarChart hands back ties a recorded bar to the value it stands
 * for. Most expected positions follow from one canvas size and its margins, so a change to either
 * moves many of the figures at once.
 */
#include "analysis/VistrelCharts.h"
#include "support/RecordingDevice.h"

#include <QPainter>
#include <QTest>

namespace {

// Margins of 47 pixels left and right and 27 above and below leave a plot of 392 by 144. The plot
// runs from x = 47 to 439 and from y = 27 to 171.
const QSize kCanvas(486, 198);

// Switches 1 to 3 do more than show the deviation lines: they also widen the scale to make room
// for them, as lineScale() checks. Tests that expect a scale made from the values alone switch
// them off.
ChartLook plainLook(std::array<bool, 4> show = {true, true, true, true})
{
    ChartLook look;
    look.show = show;
    return look;
}

// The number of bars is given apart from the counts so that the two can disagree, which
// degenerateInputsDraw() relies on.
BarChartData barData(int bars, const QList<int> &counts)
{
    BarChartData data;
    data.title = QStringLiteral("Test 6/49: Frequency Distribution");
    data.bars = bars;
    for (int i = 0; i < counts.size(); ++i) {
        // Numbering starts at 1 whatever the pool, so ten bars are labelled 1 to 10 and not 0 to
        // 9.
        data.numbers << QString::number(i + 1);
        data.counts << QString::number(counts.at(i));
    }
    return data;
}

LineChartData lineData(const QList<int> &values, float mean, float sd)
{
    LineChartData data;
    data.title = QStringLiteral("Test 6/49: Sum");
    // The day runs from 01 to 28 and then starts again, which keeps every label a valid date.
    // Value 0 is labelled 01/01/15, and so is value 28.
    for (int i = 0; i < values.size(); ++i)
        data.labels << QStringLiteral("01/%1/15").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
    data.values = values;
    // An empty list has no largest element to dereference, hence the 0. The mean and the deviation
    // are not worked out here: the caller may pass figures that suit the test.
    data.high = values.isEmpty() ? 0 : float(*std::max_element(values.cbegin(), values.cend()));
    data.low = values.isEmpty() ? 0 : float(*std::min_element(values.cbegin(), values.cend()));
    data.mean = mean;
    data.sd = sd;
    return data;
}

// Strokes stay in the order they were drawn, so the first bar found is that of the first number.
// Parts of a chart that share both kind and colour are returned together.
QList<Stroke> strokesOf(const QList<Stroke> &all, const QString &kind, const QColor &colour)
{
    QList<Stroke> out;
    for (const Stroke &s : all)
        if (s.kind == kind && s.colour == colour)
            out << s;
    return out;
}

QStringList textsOf(const QList<Stroke> &all)
{
    QStringList out;
    for (const Stroke &s : all)
        if (s.kind == QLatin1String("text"))
            out << s.text;
    return out;
}

QList<Stroke> recordBars(const BarChartData &data, const ChartLook &look, ChartScale *scale = nullptr)
{
    RecordingDevice device;
    QPainter painter(&device);
    const ChartScale drawn = DrawBarChart(painter, kCanvas, data, look);
    // The painter is ended before the strokes are read, so that the paint engine has received
    // everything. The list is returned by value because the device goes away with this function.
    painter.end();
    if (scale)
        *scale = drawn;
    return device.engine.strokes;
}

QList<Stroke> recordLine(const LineChartData &data, const ChartLook &look, ChartMedium medium)
{
    RecordingDevice device;
    QPainter painter(&device);
    DrawLineChart(painter, kCanvas, data, look, medium);
    painter.end();
    return device.engine.strokes;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test itself: it fills the rows for the slot of the same name.
class tst_VistrelCharts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void barGeometry_data();
    void barGeometry();
    void barsAreDrawnWhereTheyAreLaidOut();
    void barScale_data();
    void barScale();
    void lineScale_data();
    void lineScale();
    void scaleWithoutExtentEnds();
    void labelsThinOut();
    void largeCountsAndNumbersShowWhole();
    void linePositions();
    void referenceLinesAtOrBelowZeroAreLeftOut();
    void paperTestsTheFirstDeviationPairToo();
    void degenerateInputsDraw_data();
    void degenerateInputsDraw();
    void pictureShowsTheChart();
};

void tst_VistrelCharts::barGeometry_data()
{
    QTest::addColumn<int>("bars");
    QTest::addColumn<float>("slot");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("firstCentres");
    QTest::addColumn<int>("lastCentre");

    // 392 / 10 = 39.2 per slot. The first centre is 47 + 19.6 = 66.6, rounded to 67, and the last
    // is 47 + 9.5 * 39.2 = 419.4, rounded to 419.
    QTest::newRow("digits 0-9") << 10 << 39.2f << 39 << QList<int>{67, 106, 145, 184, 223, 263} << 419;
    QTest::newRow("49 numbers") << 49 << 8.0f << 8 << QList<int>{51, 59, 67, 75} << 435;
    // Each centre is rounded from its exact place, not from the centre before. Steps of the
    // rounded width 5 would put the last bar at 49 + 79 * 5 = 444, beyond the plot's right end at
    // 439.
    QTest::newRow("80 numbers") << 80 << 4.9f << 5 << QList<int>{49, 54, 59, 64} << 437;
}

void tst_VistrelCharts::barGeometry()
{
    QFETCH(int, bars);
    QFETCH(float, slot);
    QFETCH(int, width);
    QFETCH(QList<int>, firstCentres);
    QFETCH(int, lastCentre);

    const BarLayout layout = LayBars(kCanvas.width(), bars);
    QCOMPARE(layout.slot, slot);
    QCOMPARE(layout.width, width);
    QCOMPARE(layout.centres.size(), bars);
    QCOMPARE(layout.centres.mid(0, firstCentres.size()), firstCentres);
    QCOMPARE(layout.centres.last(), lastCentre);
}

void tst_VistrelCharts::barsAreDrawnWhereTheyAreLaidOut()
{
    // 80 numbers: the first bar's left edge lies one pixel left of the frame line, and every
    // number gets its bar, 5 wide, standing on the frame's bottom line.
    QList<int> counts;
    // The counts run from 10 to 16 and repeat every seven bars.
    for (int i = 0; i < 80; ++i)
        counts << 10 + i % 7;
    ChartScale scale;
    // All reference lines are off, so the scale depends on the counts alone.
    const QList<Stroke> strokes =
        recordBars(barData(80, counts), plainLook({false, false, false, false}), &scale);
    const QList<Stroke> bars = strokesOf(strokes, QStringLiteral("rect"), ChartColors().bars);
    QCOMPARE(bars.size(), 80);
    QCOMPARE(bars.first().geometry.left(), 46.0);
    QCOMPARE(bars.first().geometry.width(), 5.0);
    for (int i = 0; i < 80; ++i) {
        QCOMPARE(bars.at(i).geometry.bottom(), double(kCanvas.height() - 27));
        // The returned scale has to be the one the bars were drawn with; otherwise their tops
        // would not match the y-axis.
        QCOMPARE(int(bars.at(i).geometry.top()), scale.CalcYPoint(float(counts.at(i))));
    }
    // The tallest count reaches 10 % below the top: top = 16 × 1.1 = 17, bottom = 10 × 0.9 = 9.
    QCOMPARE(scale.top, 17.0);
    QCOMPARE(scale.bottom, 9.0);
}

void tst_VistrelCharts::barScale_data()
{
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");

    // Both ends lose their fraction: 25 * 1.1 = 27.5 becomes 27, and 22 * 0.9 = 19.8 becomes 19.
    QTest::newRow("25 -> 27") << QList<int>{25, 22, 23} << 27.0 << 19.0;
    // Below 10 the extra tenth is less than one and is cut away: 9.9 becomes 9, so the tallest bar
    // touches the top.
    QTest::newRow("9 -> 9") << QList<int>{9, 5, 7} << 9.0 << 4.0;
    QTest::newRow("10 -> 11") << QList<int>{10, 10, 6} << 11.0 << 5.0;
    QTest::newRow("low 20 -> 18") << QList<int>{20, 30, 25} << 33.0 << 18.0;
    QTest::newRow("low 1 -> 0") << QList<int>{1, 3, 2} << 3.0 << 0.0;
    // Equal counts still leave one unit of height, since 5.5 is cut to 5 and 4.5 to 4.
    QTest::newRow("constant 5") << QList<int>{5, 5, 5, 5} << 5.0 << 4.0;
}

void tst_VistrelCharts::barScale()
{
    QFETCH(QList<int>, counts);
    QFETCH(double, top);
    QFETCH(double, bottom);

    ChartScale scale;
    recordBars(barData(int(counts.size()), counts), plainLook({true, false, false, false}), &scale);
    QCOMPARE(scale.top, top);
    QCOMPARE(scale.bottom, bottom);
    QCOMPARE(scale.yMin, float(bottom));
    // Pixels per unit: with the scale from 19 to 27, 144 / 8 = 18.
    QCOMPARE(scale.yFactor, float((kCanvas.height() - 54) / (top - bottom)));
    // bottom on the frame's lower line, top on its upper one
    QCOMPARE(scale.CalcYPoint(float(bottom)), kCanvas.height() - 27);
    // One pixel of tolerance covers the rounding to whole pixels.
    QVERIFY(qAbs(scale.CalcYPoint(float(top)) - 27) <= 1);
}

void tst_VistrelCharts::lineScale_data()
{
    QTest::addColumn<float>("high");
    QTest::addColumn<float>("low");
    QTest::addColumn<float>("mean");
    QTest::addColumn<float>("sd");
    QTest::addColumn<int>("widen"); // switches 1 to widen on
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");

    QTest::newRow("padded") << 200.f << 100.f << 150.f << 20.f << 0 << 220.0 << 90.0;
    // 150 + 3 * 20 = 210 exceeds the high of 200 and 150 - 60 = 90 undercuts the low of 100. The
    // padding is applied to these wider limits: 231 and 81.
    QTest::newRow("widened by 3 sd") << 200.f << 100.f << 150.f << 20.f << 3 << 231.0 << 81.0;
    // 3 - 3 * 4 = -9 would put the bottom below zero, so it stays at 0. The top is 15 * 1.1 = 16.5
    // and becomes 17, where a bar chart would cut it to 16.
    QTest::newRow("negative low clamps to 0") << 10.f << 1.f << 3.f << 4.f << 3 << 17.0 << 0.0;
    QTest::newRow("constant 10, sd 0") << 10.f << 10.f << 10.f << 0.f << 3 << 11.0 << 9.0;
}

void tst_VistrelCharts::lineScale()
{
    QFETCH(float, high);
    QFETCH(float, low);
    QFETCH(float, mean);
    QFETCH(float, sd);
    QFETCH(int, widen);
    QFETCH(double, top);
    QFETCH(double, bottom);

    // The switches are turned on from the narrowest pair outwards. The row with widen 0 has a
    // deviation of 20 too, but a pair that is not shown must not stretch the scale.
    const std::array<bool, 4> show{true, widen >= 1, widen >= 2, widen >= 3};
    const ChartScale scale = LineChartScale(high, low, mean, sd, show, 198, 11);
    QCOMPARE(scale.top, top);
    QCOMPARE(scale.bottom, bottom);
    // The label step is rounded up to a whole number: a range of 130 gives 130 / 11 = 11.8, so 12.
    QCOMPARE(scale.step, int(std::ceil((top - bottom) / 11)));
}

void tst_VistrelCharts::scaleWithoutExtentEnds()
{
    // Every value, the mean and the deviation 0: the scale gets one unit and one label.
    const ChartScale line = LineChartScale(0, 0, 0, 0, {true, true, true, true}, 198, 11);
    const ChartScale bar = BarChartScale(0, 0, 0, 0, {true, true, true, true}, 198, 11);
    for (const ChartScale &scale : {line, bar}) {
        QCOMPARE(scale.bottom, 0.0);
        QCOMPARE(scale.top, 1.0);
        // The forced unit keeps the factor finite: 144 / 1, where an extent of 0 would divide by
        // zero.
        QCOMPARE(scale.yFactor, 144.0f);
        QList<float> labels;
        // The bottom value gets no label of its own; the first one is a step above it.
        scale.forEachLabel([&](float v) { labels << v; });
        QCOMPARE(labels, QList<float>{1.0f});
    }
    // A canvas too low for a plot still ends.
    const ChartScale flat = LineChartScale(5, 5, 5, 0, {true, true, true, true}, 20, 11);
    // A height of 20 less the two margins of 27 is negative, yet the label loop has to come to an
    // end.
    int count = 0;
    flat.forEachLabel([&](float) { ++count; });
    QVERIFY(count <= 2);
    QVERIFY(!flat.spacious(1, 11));
}

void tst_VistrelCharts::labelsThinOut()
{
    // 80 numbers 4 or 5 pixels apart: only every few gets a label and a tick, each more than
    // 1.25 label widths from the one before; every number still gets its bar.
    const BarLayout layout = LayBars(486, 80);
    // The result holds indexes into the centres, not pixel positions. With a label width of 11 the
    // distance must exceed 13.75: from the first centre, 49, the next ones at 54 and 59 are too
    // close, and 64 is labelled.
    const QList<int> labelled = LabelledItems(layout.centres, 11);
    QCOMPARE(labelled.first(), 0);
    QVERIFY(labelled.size() < 80 && labelled.size() > 10);
    // Checked from both sides: labels keep their distance, and none is left out that would have
    // fitted.
    for (int i = 1; i < labelled.size(); ++i) {
        const int previous = layout.centres.at(labelled.at(i - 1));
        const int here = layout.centres.at(labelled.at(i));
        QVERIFY(here > previous + 1.25 * 11);
        // the item just before a labelled one was too close to be labelled itself
        QVERIFY(layout.centres.at(labelled.at(i) - 1) <= previous + 1.25 * 11);
    }

    // In the drawing: as many number labels as ticks below the frame.
    QList<int> counts(80, 12);
    const QList<Stroke> strokes = recordBars(barData(80, counts), plainLook());
    int ticks = 0;
    // Other lines may use the text colour as well. A tick is told by its ends, from the frame's
    // bottom line at 171 to 174.
    for (const Stroke &s : strokesOf(strokes, QStringLiteral("line"), ChartColors().text))
        if (s.geometry.top() == kCanvas.height() - 27 && s.geometry.bottom() == kCanvas.height() - 24)
            ++ticks;
    QVERIFY(ticks > 10 && ticks < 80);
    QVERIFY(textsOf(strokes).contains(QStringLiteral(" 1")));
    // 10 digits: every digit gets its label, drawn with a leading blank.
    const QList<Stroke> digits = recordBars(barData(10, QList<int>(10, 3)), plainLook());
    for (int n = 1; n <= 9; ++n)
        QVERIFY2(textsOf(digits).contains(QStringLiteral(" %1").arg(n)), qPrintable(QString::number(n)));
}

// A count of 10,000 and more shows all its digits on the y-axis (24,424 drawings of a number
// put labels of five digits there), and a pool number of three digits all of its own.
void tst_VistrelCharts::largeCountsAndNumbersShowWhole()
{
    // The six high counts make the scale reach past 24,424, while the other 43 keep its lower end
    // far below.
    QList<int> counts(49, 2990);
    for (int n = 0; n < 6; ++n)
        counts[n] = 24424;
    ChartScale scale;
    const QStringList texts = textsOf(recordBars(barData(49, counts), plainLook(), &scale));
    QList<qint64> labels;
    scale.forEachLabel([&](float v) { labels << qint64(v); });
    QVERIFY(!labels.isEmpty());
    // Without a label this high the loop below would prove nothing about five digits.
    QVERIFY2(labels.last() >= 24424, qPrintable(QString::number(labels.last())));
    for (const qint64 label : std::as_const(labels))
        QVERIFY2(texts.contains(QString::number(label)), qPrintable(QString::number(label)));

    const QStringList numbers = textsOf(recordBars(barData(120, QList<int>(120, 5)), plainLook()));
    QVERIFY(numbers.contains(QStringLiteral(" 1")));
    int highest = 0;
    // Titles and line names do not convert to a number and are passed over. The y-axis labels do
    // convert, but counts of 5 keep them small, so a value of 100 or more can only come from below
    // the bars.
    for (const QString &text : numbers) {
        bool number = false;
        const int n = text.trimmed().toInt(&number);
        if (!number)
            continue;
        QCOMPARE(text.trimmed(), QString::number(n)); // "00" and "01" would be cut from 100 and 101
        highest = std::max(highest, n);
    }
    QVERIFY2(highest >= 100, qPrintable(numbers.join(u',')));
}

void tst_VistrelCharts::linePositions()
{
    QCOMPARE(LinePositions(486, 1), QList<int>{47});
    // The plot is divided by the number of values, 392 / 4 = 98, and each value stands at the
    // start of its share. The last one therefore stops short of the right edge.
    QCOMPARE(LinePositions(486, 4), (QList<int>{47, 145, 243, 341}));
    QVERIFY(LinePositions(486, 0).isEmpty());
    // More drawings than pixels: they share columns, all inside the plot.
    const QList<int> many = LinePositions(486, 20000);
    // About 51 drawings fall on each pixel column, and none is dropped.
    QCOMPARE(many.size(), 20000);
    QCOMPARE(many.first(), 47);
    QVERIFY(many.last() <= 486 - 47);
}

// The bar chart works out the mean and deviation from the counts. These ten add up to 50, and the
// deviation is about 4, so the lower lines would be near 1, -3 and -7.
void tst_VistrelCharts::referenceLinesAtOrBelowZeroAreLeftOut()
{
    // Counts with mean 5 and a wide spread: -1 SD lies above 0, -2 and -3 SD at or below it.
    const QList<int> counts{0, 1, 2, 9, 10, 8, 5, 0, 10, 5};
    const QStringList texts = textsOf(recordBars(barData(10, counts), plainLook()));
    QVERIFY(texts.contains(QStringLiteral("Average")));
    QVERIFY(texts.contains(QStringLiteral("+1 SD")));
    QVERIFY(texts.contains(QStringLiteral("-1 SD")));
    QVERIFY(texts.contains(QStringLiteral("+2 SD")));
    QVERIFY(!texts.contains(QStringLiteral("-2 SD")));
    QVERIFY(texts.contains(QStringLiteral("+3 SD")));
    QVERIFY(!texts.contains(QStringLiteral("-3 SD")));

    // Line chart: mean - sd exactly 0 leaves "-1 SD" out as well.
    const QStringList line =
        textsOf(recordLine(lineData({0, 10, 5, 5}, 5, 5), plainLook(), ChartMedium::Screen));
    // 5 + 5 = 10 is drawn, while 5 - 5 = 0 already counts as too low.
    QVERIFY(line.contains(QStringLiteral("+1 SD")));
    QVERIFY(!line.contains(QStringLiteral("-1 SD")));
}

void tst_VistrelCharts::paperTestsTheFirstDeviationPairToo()
{
    // A deviation too small for the spacing test: the screen still shows ±1 SD, paper does not.
    const LineChartData data = lineData({100, 101, 100, 101}, 100.5f, 0.5f);
    // The scale runs from about 89 to 112, so the deviation of 0.5 is some 3 pixels high, too
    // little to keep the lines' labels apart.
    const QStringList screen = textsOf(recordLine(data, plainLook(), ChartMedium::Screen));
    const QStringList paper = textsOf(recordLine(data, plainLook(), ChartMedium::Paper));
    QVERIFY(screen.contains(QStringLiteral("+1 SD")) && screen.contains(QStringLiteral("-1 SD")));
    QVERIFY(!paper.contains(QStringLiteral("+1 SD")) && !paper.contains(QStringLiteral("-1 SD")));
    // From the second pair on, the spacing test holds for the screen as well.
    QVERIFY(!screen.contains(QStringLiteral("+2 SD")));
    QVERIFY(screen.contains(QStringLiteral("Average")) && paper.contains(QStringLiteral("Average")));
}

void tst_VistrelCharts::degenerateInputsDraw_data()
{
    QTest::addColumn<int>("bars");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<int>("drawnBars");

    QTest::newRow("no rows") << 49 << QList<int>{} << 0;
    QTest::newRow("all counts 0") << 10 << QList<int>(10, 0) << 0;
    // The smaller of the two numbers decides how many bars appear, here the five rows and in the
    // next case the three bars.
    QTest::newRow("fewer rows than bars") << 49 << QList<int>{3, 4, 5, 6, 7} << 5;
    QTest::newRow("more rows than bars") << 3 << QList<int>{3, 4, 5, 6, 7} << 3;
    QTest::newRow("no pool") << 0 << QList<int>{3, 4} << 0;
    QTest::newRow("pool reversed") << -5 << QList<int>{3, 4} << 0;
}

void tst_VistrelCharts::degenerateInputsDraw()
{
    QFETCH(int, bars);
    QFETCH(QList<int>, counts);
    QFETCH(int, drawnBars);

    ChartScale scale;
    const QList<Stroke> strokes = recordBars(barData(bars, counts), plainLook(), &scale);
    QCOMPARE(strokesOf(strokes, QStringLiteral("rect"), ChartColors().bars).size(), drawnBars);
    // Whatever the input, the scale keeps some height; the finite factor below depends on it.
    QVERIFY(scale.top > scale.bottom);
    QVERIFY(std::isfinite(scale.yFactor));
    QVERIFY(textsOf(strokes).contains(QStringLiteral("Test 6/49: Frequency Distribution")));

    // The line chart with no drawing and with one: frame and title; one label at x = 47 and
    // no data line.
    const QList<Stroke> none = recordLine(lineData({}, 0, 0), plainLook(), ChartMedium::Screen);
    QVERIFY(strokesOf(none, QStringLiteral("line"), ChartColors().datum).size() >= 4); // the frame
    const QList<Stroke> one = recordLine(lineData({7}, 7, 0), plainLook(), ChartMedium::Screen);
    QCOMPARE(textsOf(one).count(QStringLiteral("01/01/15")), 1);
    // A single value stands where LinePositions(486, 1) puts it, at 47, with a tick from 171 to
    // 174.
    int ticksAt47 = 0;
    for (const Stroke &s : one)
        if (s.kind == QLatin1String("line") && s.geometry.left() == 47 &&
            s.geometry.top() == kCanvas.height() - 27 && s.geometry.bottom() == kCanvas.height() - 24)
            ++ticksAt47;
    QCOMPARE(ticksAt47, 1);
}

void tst_VistrelCharts::pictureShowsTheChart()
{
    // Without reference lines nothing crosses the probed pixels, and the scale is not widened.
    ChartLook look = plainLook({false, false, false, false});
    look.colors.background = QColor(0xFF, 0xFF, 0xF0);
    look.colors.border = QColor(0x00, 0x00, 0xFF);
    look.colors.bars = QColor(0xFF, 0x00, 0x00);
    QList<int> counts;
    for (int i = 0; i < 49; ++i)
        counts << 20 + i % 5;
    ChartScale scale;
    const QImage picture = BarChartPicture(kCanvas, barData(49, counts), look, &scale);
    QCOMPARE(picture.size(), kCanvas);
    QCOMPARE(picture.pixelColor(0, 0), look.colors.border);
    // The border reaches the last pixel, which is one less than the size in both directions.
    QCOMPARE(picture.pixelColor(485, 197), look.colors.border);
    QCOMPARE(picture.pixelColor(20, 100), look.colors.background);
    // Bar 1 centred at 51, 8 wide (47 to 54), its fill inside its outline.
    QCOMPARE(picture.pixelColor(51, kCanvas.height() - 30), look.colors.bars);
    QCOMPARE(picture.pixelColor(47, kCanvas.height() - 30), look.colors.border);
    // Bar 1 has a count of 20. On the scale from 18 to 26 a unit is 18 pixels, so its top is 36
    // above the base at 171, and two pixels higher the background shows again.
    QCOMPARE(picture.pixelColor(51, scale.CalcYPoint(20) - 2), look.colors.background);

    const QImage line = LineChartPicture(kCanvas, lineData({120, 150, 90, 130}, 122.5f, 25.0f), look);
    QCOMPARE(line.pixelColor(20, 100), look.colors.background);
    QCOMPARE(line.pixelColor(47, 100), look.colors.text);
}

// Drawing text needs Qt's font support, so a GUI application object is set up, unlike in tests
// that only compute.
QTEST_MAIN(tst_VistrelCharts)
#include "tst_vistrelcharts.moc"
