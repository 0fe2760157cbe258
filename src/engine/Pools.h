#pragma once

#include <QString>

#include <array>

// Pools ("sectors"): consecutive ranges that divide a range of numbers, and the rounding
// rule the whole engine shares.
namespace Engine {

// Nearest whole number; an exact half goes up (2.5 to 3, -2.5 to -2).
int Round(double value);

// Bounds of pools 1 to 7 (slot 0 unused). A pool holds PoolMin(i) to PoolMax(i); an empty
// pool has its lower bound above its upper bound.
struct PoolBounds
{
    std::array<int, 8> PoolMin{};
    std::array<int, 8> PoolMax{};
};

// Divides low..high into `pools` consecutive pools (1 to 7), the first and the last of
// width Round(count / pools) and the middle ones sharing the rest, and writes all seven
// slots, so the slots above `pools` match no number. Returns the description the run log
// gets. Throws OutOfBoundsException for a pool count outside 1 to 7, leaving `bounds` as
// they were.
QString CalcPoolPoints(int low, int high, int pools, PoolBounds &bounds);

bool IsOdd(int number);
// The first pool, 1 to 7, whose bounds hold the value; 0 when none does.
int GetPoolNumber(const PoolBounds &bounds, int value);

} // namespace Engine
