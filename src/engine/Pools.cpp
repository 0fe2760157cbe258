/*
 * Splits a number range into consecutive pools and finds the pool a value falls in. CalcPoolPoints
 * first computes each pool's upper end, then derives the bounds from these ends, and GetPoolNumber
 * later searches those bounds.
 */
#include "engine/Pools.h"

#include "core/RuntimeErrors.h"

#include <cmath>

namespace Engine {

int Round(double value)
{
    return int(std::floor(value + 0.5));
}

QString CalcPoolPoints(int low, int high, int pools, PoolBounds &bounds)
{
    if (pools < 1 || pools > 7)
        throw OutOfBoundsException("pool count outside 1 to 7");
    std::array<int, 8> point{};
    const int width = Round(double(high - low + 1) / pools);
    point[1] = low + width - 1;
    point[pools] = high;
    if (pools >= 3) {
        point[pools - 1] = high - width;
        // Spreads what is left evenly over the remaining middle pools, so rounding errors don't
        // pile up. For 1 to 49 in 5 pools the width is 10 and the ends become 10, 20, 30, 39 and
        // 49.
        for (int i = 2; i <= pools - 2; ++i)
            point[i] = point[i - 1] + Round(double(point[pools - 1] - point[i - 1]) / (pools - i));
    }

    bounds.PoolMin[1] = low;
    for (int i = 1; i <= 6; ++i) {
        bounds.PoolMax[i] = point[i];
        // Starting each pool right after the previous end leaves no gap or overlap.
        bounds.PoolMin[i + 1] = point[i] + 1;
    }
    bounds.PoolMax[7] = point[7];

    const QString eol = QStringLiteral("\n");
    QString text = QStringLiteral("Pool points:") + eol;
    for (int i = 1; i <= pools; ++i)
        text += QStringLiteral("\tPoint %1: %2").arg(i).arg(point[i]) + eol;
    text += eol + QStringLiteral("Pools:") + eol;
    if (pools <= 6) {
        for (int i = 1; i <= pools; ++i)
            text +=
                QStringLiteral("\tPool %1: %2 to %3").arg(i).arg(bounds.PoolMin[i]).arg(bounds.PoolMax[i]) +
                eol;
        text += eol + QStringLiteral("Pool populations:") + eol;
        for (int i = 1; i <= pools; ++i)
            text +=
                QStringLiteral("\tPool %1: %2").arg(i).arg(bounds.PoolMax[i] - bounds.PoolMin[i] + 1) + eol;
        text += eol;
    }
    return text;
}

bool IsOdd(int number)
{
    // Compared with 0, not 1, because a negative odd number leaves -1.
    return number % 2 != 0;
}

int GetPoolNumber(const PoolBounds &bounds, int value)
{
    for (int i = 1; i <= 7; ++i) {
        if (bounds.PoolMin[i] <= value && value <= bounds.PoolMax[i])
            return i;
    }
    return 0;
}

} // namespace Engine
