#include "WittDesign.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace WheelDesign {

std::vector<Mask> WittBlocks22()
{
    // The cyclic Golay code of length 23: the multiples of this generator of degree 11; the
    // parity bit 23 extends it to the code of length 24.
    constexpr std::uint32_t Generator = 0b110001110101; // x^11 + x^10 + x^6 + x^5 + x^4 + x^2 + 1
    std::vector<Mask> blocks;
    for (std::uint32_t message = 0; message < (1u << 12); ++message) {
        std::uint32_t word = 0;
        for (int i = 0; i < 12; ++i)
            if (message >> i & 1)
                word ^= Generator << i;
        if (std::popcount(word) % 2)
            word |= 1u << 23;
        // An octad through the two fixed points 22 and 23 (0-based) gives a block on the rest.
        constexpr std::uint32_t Fixed = 3u << 22;
        if (std::popcount(word) == 8 && (word & Fixed) == Fixed)
            blocks.push_back(word & ~Fixed);
    }
    return blocks;
}

std::optional<std::vector<Mask>> WittStart(const Choice &c)
{
    if (c.k != 6 || c.t != 3 || c.m != 3 || c.v < 7 || c.v > 22)
        return std::nullopt;
    const Mask pool = (Mask(1) << c.v) - 1;
    std::vector<Mask> tickets;
    for (Mask block : WittBlocks22()) {
        Mask ticket = block & pool;
        for (int n = 0; std::popcount(ticket) < c.k; ++n)
            ticket |= Mask(1) << n;
        tickets.push_back(ticket);
    }
    std::sort(tickets.begin(), tickets.end());
    tickets.erase(std::unique(tickets.begin(), tickets.end()), tickets.end());
    return tickets;
}

} // namespace WheelDesign
