#pragma once

#include "platform/Guarded.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <vector>

class StopToken;

// The covering design generator behind the Gyrelda window. For a pool 1..v, tickets of k
// numbers, m numbers drawn and a guarantee t it returns tickets such that every m-subset of
// the pool meets some ticket in exactly t numbers (whenever k + m - v <= t <= min(k, m);
// for a smaller t no ticket can meet any m-subset in exactly t numbers and the design is
// empty).
//
// The rule is greedy and has no randomness: the m-subsets are visited in lexicographic
// order, and each one that no ticket yet meets in exactly t numbers gets as a new ticket the
// lexicographically last k-subset that does; that ticket then covers every m-subset it meets
// in exactly t numbers (meeting one in more does not count). The tickets come out in
// lexicographic order, not in the order they were chosen.
//
// The ticket is built directly and the m-subsets it covers are enumerated and marked in a
// bit set, so memory is one bit per m-subset: (24, 6, 5, t) needs 5 KB where an intersection
// matrix of every k-subset against every m-subset would need 5.7 GB.
namespace CreateWheel {

struct Parameters
{
    int v = 7; // pool size
    int k = 6; // numbers per ticket
    int m = 5; // pool numbers assumed drawn
    int t = 5; // guaranteed match
};

// What a run shows while it lasts and what it leaves behind: the worker writes it, the
// window's timer reads it. Each value is read and written whole.
struct RunState
{
    Guarded<QString> LABPARTCAPTION;
    Guarded<QString> LABPROGRESS_CAPTION;
    std::atomic<int> PROGPROGRESS_MAXIMUM{100};
    std::atomic<int> PROGPROGRESS_VALUE{0};
    std::atomic<bool> LABPART_VISIBLE{false};
    std::atomic<bool> LABPROGRESS_VISIBLE{false};
    std::atomic<bool> PROGPROGRESS_VISIBLE{false};
    std::atomic<bool> PROGWHEEL_VISIBLE{false};
    // The ticket lines ("1-2-3-4-5-7"), one per ticket, and all of them each ended by "\n".
    Guarded<QStringList> Output;
    Guarded<QString> WHEEL;
    std::atomic<int> NumberOfWheeledNumbers{0};
    std::atomic<bool> FINI{false};
};

// The choices the Gyrelda window offers: 4 <= k <= 6, k + 1 <= v <= 24, 3 <= m <= k - 1,
// 2 <= t <= m.
constexpr int MinTicket = 4, MaxTicket = 6, MaxOfferedPool = 24, MinDrawn = 3, MinMatch = 2;
// Every offered choice, k, then m, then t, then v ascending.
std::vector<Parameters> OfferedChoices();

// Pools of more numbers cannot be held in a 64-bit ticket mask.
constexpr int MaxPool = 64;
// The bit set of m-subsets is bounded to keep a run's memory at 16 MB.
constexpr std::uint64_t MaxSubsets = std::uint64_t(1) << 27;

// True when the generator can run these values: 1 <= k, m <= v <= MaxPool, 0 <= t, and
// C(v, m) at most MaxSubsets. Every choice the Gyrelda window offers is in range.
bool Supported(const Parameters &p);

// Binomial coefficient C(n, r) (0 outside 0 <= r <= n), exact for n <= 64, r <= n/2 where it
// fits; values beyond 64 bits saturate.
std::uint64_t CalcCombinations(int n, int r);

// The tickets as masks (bit n - 1 set for number n), in lexicographic order. Checks `stop`
// between tickets and unwinds with StopSignal once it is set. `state`, when given, receives
// the step texts and progress and, at the end, the result and FINI; FINI is set however the
// run ends, a stop included. Throws std::invalid_argument for values outside Supported().
std::vector<std::uint64_t> GenerateWheel(const Parameters &p, const StopToken *stop = nullptr,
                                         RunState *state = nullptr);

// "3-7-12-20": the numbers of a mask in ascending order joined by "-"; empty for 0.
QString UnCalcBinary(std::uint64_t mask);

// Lexicographic order of two subsets of the same size, as their ascending number lists read.
bool LexLess(std::uint64_t a, std::uint64_t b);

} // namespace CreateWheel
