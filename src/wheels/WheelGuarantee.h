#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class StopToken;

// A wheel file states its guarantee only in its name ("t numbers match if m of the v are
// drawn"), so a wheel taken in from elsewhere may promise what its tickets do not hold. The
// check visits every draw of m numbers from the pool 1..v and looks for a ticket that holds
// at least t of them; the first draw no ticket meets so is the proof that the guarantee fails.
namespace WheelGuarantee {

// Tickets are held as 64-bit masks: larger pools are not checked.
constexpr int MaxPool = 64;
// The draws a check may visit (C(v, m)) and the ticket comparisons it may need in all (one
// more than the tickets, for every draw): past either, the check is not started rather than
// left to run for hours.
constexpr std::uint64_t MaxDraws = std::uint64_t(1) << 27;
constexpr std::uint64_t MaxComparisons = std::uint64_t(1) << 35;

struct Result
{
    enum Outcome {
        Holds,     // every draw meets a ticket in at least t numbers
        Misses,    // `missed` is a draw no ticket meets so
        Unchecked, // too large to check: `reason` says why
    };
    Outcome outcome = Unchecked;
    std::uint64_t missed = 0; // the draw's mask (bit n - 1 for number n)
    std::uint64_t draws = 0;  // C(v, m)
    QString reason;
};

// Checks that every m-subset of 1..v meets some ticket in at least t numbers. `tickets` are
// masks (bit n - 1 for number n). `progress`, when given, receives the draws visited and their
// total now and then; `stop` is checked at the same points, every few milliseconds of
// comparisons however many tickets a draw scans (StopSignal unwinds the check).
Result Check(const std::vector<std::uint64_t> &tickets, int v, int t, int m, const StopToken *stop = nullptr,
             const std::function<void(std::uint64_t done, std::uint64_t total)> &progress = {});

// The same for the lines of a wheel file (TAB-separated numbers from 1 to v). Lines that hold
// anything else are not checked (Unchecked): the form check of the file reports them.
Result CheckLines(const QStringList &lines, int v, int t, int m, const StopToken *stop = nullptr,
                  const std::function<void(std::uint64_t done, std::uint64_t total)> &progress = {});

// The user's words for a result that is not Holds: which draw the wheel misses, or why it
// was not checked. `t` and `m` are the guarantee the wheel's name states.
QString MissedMessage(const Result &result, int t, int m);
QString UncheckedNote(const Result &result);

} // namespace WheelGuarantee
