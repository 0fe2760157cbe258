#pragma once

#include <array>

// The vertical scale of a Vistrel chart. The plot frame runs from y = 27 to y = H - 27 of a
// canvas H high; `bottom` sits on its lower line and `top` on its upper one. The scale is
// widened to cover mean ± k standard deviations for each switch k (1 to 3) that is on, padded
// by 10 % above and below, and never starts below 0.
struct ChartScale
{
    int canvasHeight = 0;
    float yMin = 0;    // the value on the lower frame line (ChartYMin)
    float yFactor = 0; // pixels per value unit (ChartYFactor)
    double top = 0;
    double bottom = 0;
    int step = 1; // value units between two y-axis labels

    // The y pixel of `value`: above the frame for values above top, below it for values
    // below yMin; never clipped.
    int CalcYPoint(float value) const;

    // The values of the y-axis labels: bottom + step, bottom + 2 × step … up to top. The
    // bottom value itself gets no label.
    template <typename F> void forEachLabel(F &&f) const;

    // Whether one standard deviation spans more pixels than a label is high, the test that
    // keeps the deviation lines from crowding each other.
    bool spacious(float sd, double labelHeight) const;
};

// The scale of a line chart, worked in single precision: top is the ceiling of the padded
// high, bottom the floor of the padded low.
ChartScale LineChartScale(float high, float low, float mean, float sd, const std::array<bool, 4> &show,
                          int canvasHeight, double labelHeight);

// The scale of a bar chart, worked in whole numbers: the widened high and low drop their
// fractions, top is high × 1.1 and bottom low × 0.9, each with the fraction dropped.
ChartScale BarChartScale(int high, int low, float mean, float sd, const std::array<bool, 4> &show,
                         int canvasHeight, double labelHeight);

template <typename F> void ChartScale::forEachLabel(F &&f) const
{
    // The count bounds the loop even where adding the step no longer changes a large value.
    const int most = int((top - bottom) / step) + 1;
    float v = float(bottom + step);
    for (int i = 0; i < most && v <= top; ++i) {
        f(v);
        v = float(double(v) + step);
    }
}
