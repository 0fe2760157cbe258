#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QIODevice;
class StopToken;
namespace CalculatorRun {
struct Progress;
}

// Every combination of k numbers of a range, or every digit string of a pick game, one a
// line, filtered by a set of numbers every line must hold and by bounds for its sum.
namespace Combinations {

// The window's choices as they stand when Start is pressed.
struct Choices
{
    bool pick = false;      // "Pick-type" instead of "Lotto"
    int pickDigits = 3;     // 2 to 8
    int numbersPerLine = 5; // k
    int rangeStart = 1;     // 0 or 1
    int rangeEnd = 36;      // the last number of the range
    bool setFilter = false;
    QString setText;
    bool sumFilter = false;
    QString sumLowText;
    QString sumHighText;
};

// What a run works from, read once before it starts.
struct Run
{
    int v0 = 1;         // first number of the range, 0 or 1
    int N = 36;         // how many numbers the range holds
    int k = 5;          // numbers per line
    bool pick = false;  // a digit run
    int pickDigits = 0; // digits per string of a digit run
    bool constrained = false;
    std::vector<int> constrainedList; // the set's fields, in order; an empty field is 0
    bool constrainedSum = false;
    int sumLow = 0;
    int sumHigh = 0;
};

// The run of `choices`: blanks dropped from the set text, the sum bounds swapped when typed
// high first, and the sum filter off when both bounds are 0.
Run Prepare(const Choices &choices);
// The file name the save dialog offers: "5 numbers from 1 to 36.txt", "Pick 4 numbers from
// 0 to 9.txt", with " (constrained)" before ".txt" when a filter is on.
QString SuggestedName(const Choices &choices, const Run &run);
// Why the run cannot start (more numbers per line than the range holds), or nothing.
std::optional<QString> Refusal(const Run &run);
// How many lines the run examines: C(N, k) or 10^digits, in 64 bits (C(99,10) fits).
qint64 Examined(const Run &run);

// What a run writes: its lines and the bytes of its file, filters applied, worked out without
// writing anything (a count over the numbers and their sums, not a walk over the lines).
struct Output
{
    qint64 lines = 0;
    qint64 bytes = 0;
};
Output Expected(const Run &run);

// Whether `numbers` (a line's numbers as written) passes the set and sum filters.
bool Passes(const Run &run, const std::vector<int> &numbers);

// Writes the run's lines to `out`, keeps `progress.currentLine` current and, at the end,
// publishes the total, the end tick and the done flag. Checks `stop` at every step; a
// failed write throws.
qint64 Generate(const Run &run, QIODevice &out, const StopToken &stop, CalculatorRun::Progress &progress);

} // namespace Combinations
