/*
 * Works out what one projection parameter imposes on another, from the arguments and built-in
 * constants alone. The functions share no state and don't call one another, so they can be used in
 * any order. The engine and assertion lookups answer an index they don't list with an empty result
 * instead of failing.
 */
#include "main/ProjectionRules.h"

#include <algorithm>
#include <cmath>

namespace ProjectionRules {

int CalcBestSectors(int poolSize)
{
    int best = 0;
    // Counting upwards lets the largest divisor win: 12 ends with 6, 49 with 7, and 53 leaves best
    // at 0, which becomes 7.
    for (int i = 2; i <= 7; ++i)
        if (poolSize % i == 0)
            best = i;
    return best != 0 ? best : 7;
}

EngineFilters EngineFilterRule(int engine)
{
    switch (engine) {
    case 0:
        return {{4, 5, 6}, {7, 8, 9, 10, 11, 12, 13}};
    case 1:
        return {{7, 8}, {4, 5, 6, 9, 10, 11, 12, 13}};
    case 2:
        return {{9, 10, 11}, {4, 5, 6, 7, 8, 12, 13}};
    default:
        return {};
    }
}

std::optional<int> ExcludedRejection(int assertion)
{
    switch (assertion) {
    case 0:
        return 1;
    case 1:
        return 12;
    default:
        return std::nullopt;
    }
}

int HighestDepthAllowed(int perLevel, int drawings)
{
    // Keeps the division below from a zero divisor; 100 drawings at 30 a level give 3.33, floored
    // to 3.
    if (perLevel <= 0 || drawings <= 0)
        return 0;
    return std::min(int(std::floor(double(drawings) / double(perLevel))), MaxDepth);
}

DepthRating RateDepth(int value)
{
    constexpr unsigned red = 0xFF0000, orange = 0xFF7F00, green = 0x408000;
    // Each bound is the last slider value of its band, so 126 is still "Better" and 127 is the
    // first "Best".
    if (value <= 3)
        return {QStringLiteral("Poor Neural Depth"), red};
    if (value <= 8)
        return {QStringLiteral("Low Neural Depth"), orange};
    if (value <= 31)
        return {QStringLiteral("Medium Neural Depth"), orange};
    if (value <= 63)
        return {QStringLiteral("Good Neural Depth"), orange};
    if (value <= 126)
        return {QStringLiteral("Better Neural Depth"), green};
    return {QStringLiteral("Best Neural Depth"), green};
}

QStringList DiscreteSuggestionItems()
{
    QStringList items = {QStringLiteral("1 Discrete Suggestion")};
    for (int n = 2; n <= 25; ++n)
        items << QString::number(n) + QStringLiteral(" Discrete Suggestions");
    items << QStringLiteral("(Other Discrete Suggestions)");
    return items;
}

} // namespace ProjectionRules
