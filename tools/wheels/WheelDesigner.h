#pragma once

#include <cstdint>
#include <vector>

// Makes small wheels for the program's library: for a pool 1..v, tickets of k numbers, m
// numbers drawn and a guarantee t, tickets such that every m-subset of the pool meets some
// ticket in at least t numbers and every pool number is on some ticket.
//
// The start is greedy (each new ticket is the one, among those covering the first draw still
// uncovered, that covers the most uncovered draws); simulated annealing then works over a
// fixed number of tickets, its cost the uncovered draws plus the unplayed numbers, and each
// time it reaches cost 0 one ticket is dropped and the search goes on with one ticket fewer.
// All randomness comes from the seed and the work is counted in moves, not time, so the same
// seed and budget always give the same wheel.
namespace WheelDesign {

using Mask = std::uint64_t; // bit n - 1 set for number n

struct Choice
{
    int v = 7;
    int k = 6;
    int m = 5;
    int t = 5;
};

struct Budget
{
    std::uint64_t movesPerLevel = 300000; // a ticket count is given up after this many moves
    std::uint64_t totalMoves = 6000000;   // the whole search for one choice
    // A move costs in proportion to the draws one ticket covers, a few for t = m, thousands for a
    // small t; a ticket count is also given up once its moves have visited this many draws.
    std::uint64_t visitsPerLevel = 60000000;
};

// The longer search for the choices the first one leaves far above the Schönheim bound.
struct DeepBudget
{
    std::uint64_t firstMoves = 1000000;   // the first try at a ticket count
    std::uint64_t levelMoves = 32000000;  // tries double up to this length, then it is given up
    std::uint64_t totalMoves = 240000000; // some minutes for the largest choices
    // Each try cools from hot to cold: warm enough to leave a local minimum, cold enough that
    // the few uncovered draws left after a ticket is dropped get covered.
    double hot = 0.35;
    double cold = 0.15;
};

// Pools above 24 numbers are not offered and would make the draw table too large.
constexpr int MaxPool = 24;

// The greedy start alone, already playing every number.
std::vector<Mask> GreedyWheel(const Choice &c, std::uint64_t seed);
// The greedy start improved by the annealing; the tickets sorted lexicographically.
std::vector<Mask> DesignWheel(const Choice &c, std::uint64_t seed, const Budget &budget = {});

// Goes on from a full wheel: drops a ticket and anneals by single swaps (a ticket holding
// t - 1 numbers of an uncovered draw takes in one more) until a full cover is found again, as
// long as the budget lasts; the smallest full wheel reached, sorted. Deterministic for a seed.
std::vector<Mask> ImproveWheel(const Choice &c, const std::vector<Mask> &wheel, std::uint64_t seed,
                               const DeepBudget &budget = {});

// True when every m-subset of 1..v meets some ticket in at least t numbers.
bool CoversEveryDraw(const Choice &c, const std::vector<Mask> &tickets);
// True when every number 1..v is on some ticket.
bool PlaysEveryNumber(int v, const std::vector<Mask> &tickets);
// The Schönheim lower bound on a wheel with t = m: ceil(v/k ceil((v-1)/(k-1) ... ceil((v-t+1)/(k-t+1)))).
std::uint64_t SchoenheimBound(int v, int k, int t);

} // namespace WheelDesign
