#pragma once

#include <array>

// The drawing-days mask of a choice of weekdays: bit 0 Sunday to bit 6 Saturday.
namespace WeekdayMask {

inline int Mask(const std::array<bool, 7> &days)
{
    int mask = 0;
    for (int i = 0; i < 7; ++i)
        if (days[std::size_t(i)])
            mask |= 1 << i;
    return mask;
}

} // namespace WeekdayMask
