#include "analysis/ChartScale.h"

#include "platform/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFrame = 27; // the frame's distance from the top and bottom of the canvas

// A value narrowed to the range a pixel computation can take; infinities and NaN would make
// every conversion to a whole number meaningless.
double bounded(double value)
{
    if (std::isnan(value))
        return 0;
    return std::clamp(value, -1e15, 1e15);
}

// The factor, the label step and the scale's ends once top and bottom are known. A scale
// without extent (every value, the mean and the deviation 0, say) gets one unit, so that
// nothing divides by zero and the labels come to an end.
ChartScale finish(double top, double bottom, int canvasHeight, double labelHeight)
{
    ChartScale scale;
    scale.canvasHeight = canvasHeight;
    if (top <= bottom)
        top = bottom + 1;
    scale.top = top;
    scale.bottom = bottom;
    scale.yMin = float(bottom);
    scale.yFactor = float(double(canvasHeight - 2 * kFrame) / (top - bottom));
    const double lh = std::max(1.0, labelHeight);
    scale.step = std::max(1, SaturatedInt(std::ceil((top - bottom) / lh)));
    return scale;
}

} // namespace

int ChartScale::CalcYPoint(float value) const
{
    const float offset = float(double(value) - double(yMin));
    const float product = float(double(offset) * double(yFactor));
    return SaturatedInt(double(canvasHeight) - (double(product) + kFrame));
}

bool ChartScale::spacious(float sd, double labelHeight) const
{
    return yFactor > 0 && double(sd) > labelHeight / double(yFactor);
}

ChartScale LineChartScale(float high, float low, float mean, float sd, const std::array<bool, 4> &show,
                          int canvasHeight, double labelHeight)
{
    for (int k = 1; k <= 3; ++k) {
        if (!show[k])
            continue;
        high = std::max(high, float(double(mean) + k * double(sd)));
        low = std::min(low, float(double(mean) - k * double(sd)));
    }
    high = float(double(high) * 1.1);
    low = float(double(low) * (low >= 0 ? 0.9 : 1.1));
    const double top = std::ceil(bounded(high));
    const double bottom = std::max(0.0, std::floor(bounded(low)));
    return finish(top, bottom, canvasHeight, labelHeight);
}

ChartScale BarChartScale(int high, int low, float mean, float sd, const std::array<bool, 4> &show,
                         int canvasHeight, double labelHeight)
{
    double h = high;
    double l = low;
    for (int k = 1; k <= 3; ++k) {
        if (!show[k])
            continue;
        h = std::trunc(std::max(h, bounded(double(mean) + k * double(sd))));
        l = std::trunc(std::min(l, bounded(double(mean) - k * double(sd))));
    }
    const double top = std::trunc(h * 1.1);
    const double bottom = l >= 0 ? std::trunc(l * 0.9) : 0.0;
    return finish(top, bottom, canvasHeight, labelHeight);
}
