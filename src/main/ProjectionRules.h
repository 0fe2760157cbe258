#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The rules that keep the projection parameters consistent with one another: the sector
// count recommended for a pool, the rejection filters each analysis engine makes pointless,
// the assertions that exclude a rejection filter, the depth bound of a scope and the rating
// of a depth.
namespace ProjectionRules {

// The slider runs 0 to 255; a depth level is its value + 1.
constexpr int MaxDepth = 256;

// The largest of 2 to 7 that divides the pool size, or 7 when none does.
int CalcBestSectors(int poolSize);

// The rejection filters that the engine (0 "Pool Temperature", 1 "Parity", 2 "Distribution")
// disables and unchecks, and those it enables; both empty for any other index.
struct EngineFilters
{
    QList<int> disabled;
    QList<int> enabled;
};
EngineFilters EngineFilterRule(int engine);

// The rejection filter that assertion `assertion` contradicts: 1 "Adjacent 2+" for 0
// "Adjacent 2", 12 "Repeat" for 1 "Repeat 1"; nothing for the others.
std::optional<int> ExcludedRejection(int assertion);

// The deepest level that `drawings` support at `perLevel` drawings a level: the whole part
// of the quotient, at most MaxDepth; 0 when a level needs no drawings or none are given.
int HighestDepthAllowed(int perLevel, int drawings);

// The word and colour (0xRRGGBB) for slider value `value`. Depths beyond 128 rate as the
// best, like 128 itself.
struct DepthRating
{
    QString text;
    unsigned rgb = 0;
};
DepthRating RateDepth(int value);

// The rows of the count list before any wheel: "1 Discrete Suggestion", "2 Discrete
// Suggestions" to "25 Discrete Suggestions", "(Other Discrete Suggestions)". The row of n
// discrete suggestions has index n - 1.
QStringList DiscreteSuggestionItems();

} // namespace ProjectionRules
