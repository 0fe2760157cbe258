#pragma once

#include <QString>

#include <functional>

class QIODevice;
class StopToken;
namespace CalculatorRun {
struct Progress;
}

// Every distinct arrangement of a seed of up to nine characters, one a line in ascending
// order, the characters joined by a separator.
namespace Permutations {

// The most characters a seed may have: each position is labelled by one decimal digit.
constexpr int kLongestSeed = 9;

// Start is offered for seeds of 3 to 9 characters.
bool CanStart(const QString &seed);

// Writes the arrangements of `seed` (trimmed) to `out`. The separator is asked of
// `separator` only when the writing begins, so a choice made during the earlier phases
// shapes the whole file. Publishes the phase texts, then the line count and the done flag
// through `progress`; checks `stop` at every step; a failed write throws.
qint64 Generate(const QString &seed, const std::function<QString()> &separator, QIODevice &out,
                const StopToken &stop, CalculatorRun::Progress &progress);

} // namespace Permutations
