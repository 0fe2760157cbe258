#include "WheelDesigner.h"

#include "wheels/CreateWheel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <stdexcept>

namespace WheelDesign {

namespace {

std::uint64_t binomial(int n, int r)
{
    if (r < 0 || n < 0 || r > n)
        return 0;
    std::uint64_t c = 1;
    for (int i = 1; i <= r; ++i)
        c = c * std::uint64_t(n - r + i) / std::uint64_t(i);
    return c;
}

// The numbers (0-based) of a mask, ascending.
int elements(Mask mask, int *out)
{
    int n = 0;
    while (mask) {
        out[n++] = std::countr_zero(mask);
        mask &= mask - 1;
    }
    return n;
}

// Every r-subset of the first n bits, as small masks.
std::vector<std::uint32_t> subsetsOf(int n, int r)
{
    std::vector<std::uint32_t> out;
    if (r < 0 || r > n)
        return out;
    if (r == 0)
        return {0};
    for (std::uint32_t s = (1u << r) - 1; s < (1u << n);) {
        out.push_back(s);
        const std::uint32_t low = s & -s, ripple = s + low;
        s = (((ripple ^ s) >> 2) / low) | ripple;
    }
    return out;
}

// Spreads the bits of a small index mask onto the numbers listed in `at`.
Mask spread(std::uint32_t index, const int *at)
{
    Mask out = 0;
    while (index) {
        out |= Mask(1) << at[std::countr_zero(index)];
        index &= index - 1;
    }
    return out;
}

// The search state: how many tickets cover each draw, which draws are uncovered, how often
// each number is played.
class Cover
{
public:
    explicit Cover(const Choice &c) : m_c(c), m_pool((Mask(1) << c.v) - 1)
    {
        if (c.v < 1 || c.v > MaxPool || c.k < 1 || c.k > c.v || c.m < 1 || c.m > c.v || c.t < 0 ||
            c.t > std::min(c.k, c.m))
            throw std::invalid_argument("choice out of range");
        for (int n = 0; n <= c.v; ++n)
            for (int r = 0; r <= c.m; ++r)
                m_binom[n][r] = binomial(n, r);
        const std::size_t draws = binomial(c.v, c.m);
        m_count.assign(draws, 0);
        m_place.resize(draws);
        m_uncovered.resize(draws);
        for (std::size_t i = 0; i < draws; ++i)
            m_uncovered[i] = m_place[i] = std::uint32_t(i);
        for (int j = std::max(c.t, c.m - (c.v - c.k)); j <= std::min(c.k, c.m); ++j)
            m_parts.push_back({subsetsOf(c.k, j), subsetsOf(c.v - c.k, c.m - j)});
        m_unplayed = c.v;
    }

    std::uint32_t rank(Mask draw) const
    {
        std::uint64_t r = 0;
        int i = 1;
        while (draw) {
            r += m_binom[std::countr_zero(draw)][i++];
            draw &= draw - 1;
        }
        return std::uint32_t(r);
    }

    Mask unrank(std::uint32_t r) const
    {
        Mask draw = 0;
        int n = m_c.v - 1;
        for (int i = m_c.m; i >= 1; --i) {
            while (m_binom[n][i] > r)
                --n;
            r -= std::uint32_t(m_binom[n][i]);
            draw |= Mask(1) << n--;
        }
        return draw;
    }

    // Calls f(rank, draw) for every draw the ticket meets in at least t numbers.
    template <typename F> void forEachCoveredDraw(Mask ticket, F &&f) const
    {
        int in[MaxPool], out[MaxPool];
        elements(ticket, in);
        elements(m_pool & ~ticket, out);
        for (const auto &[inside, outside] : m_parts)
            for (std::uint32_t a : inside) {
                const Mask part = spread(a, in);
                for (std::uint32_t b : outside) {
                    const Mask draw = part | spread(b, out);
                    f(rank(draw), draw);
                }
            }
    }

    // The same with the rank alone.
    template <typename F> void forEachCovered(Mask ticket, F &&f) const
    {
        forEachCoveredDraw(ticket, [&](std::uint32_t r, Mask) { f(r); });
    }

    // The change in cost were the wheel's ticket `old` replaced by `next`, nothing changed:
    // only the draws one of the two covers and the other does not can change.
    long replacementCost(Mask old, Mask next) const
    {
        long delta = 0;
        forEachCoveredDraw(old, [&](std::uint32_t r, Mask draw) {
            if (m_count[r] == 1 && std::popcount(draw & next) < m_c.t)
                ++delta;
        });
        forEachCoveredDraw(next, [&](std::uint32_t r, Mask draw) {
            if (m_count[r] == 0 && std::popcount(draw & old) < m_c.t)
                --delta;
        });
        for (Mask n = old & ~next; n; n &= n - 1)
            delta += m_played[std::countr_zero(n)] == 1 ? 1 : 0;
        for (Mask n = next & ~old; n; n &= n - 1)
            delta -= m_played[std::countr_zero(n)] == 0 ? 1 : 0;
        return delta;
    }

    // Adds or removes a ticket; returns the change in cost.
    long add(Mask ticket)
    {
        long delta = 0;
        forEachCovered(ticket, [&](std::uint32_t r) {
            if (m_count[r]++ == 0) {
                takeOut(r);
                --delta;
            }
        });
        for (Mask n = ticket; n; n &= n - 1)
            if (m_played[std::countr_zero(n)]++ == 0) {
                --m_unplayed;
                --delta;
            }
        return delta;
    }
    long remove(Mask ticket)
    {
        long delta = 0;
        forEachCovered(ticket, [&](std::uint32_t r) {
            if (--m_count[r] == 0) {
                putBack(r);
                ++delta;
            }
        });
        for (Mask n = ticket; n; n &= n - 1)
            if (--m_played[std::countr_zero(n)] == 0) {
                ++m_unplayed;
                ++delta;
            }
        return delta;
    }
    // The draws the ticket covers that nothing covers yet.
    long gain(Mask ticket) const
    {
        long g = 0;
        forEachCovered(ticket, [&](std::uint32_t r) { g += m_count[r] == 0 ? 1 : 0; });
        return g;
    }
    // The draws only this ticket covers (it being in the wheel).
    long onlyCovered(Mask ticket) const
    {
        long g = 0;
        forEachCovered(ticket, [&](std::uint32_t r) { g += m_count[r] == 1 ? 1 : 0; });
        return g;
    }

    // How many draws one ticket covers.
    std::uint64_t perTicket() const
    {
        std::uint64_t n = 0;
        for (const auto &[inside, outside] : m_parts)
            n += inside.size() * outside.size();
        return n;
    }

    std::size_t uncovered() const { return m_uncovered.size(); }
    std::uint32_t uncoveredAt(std::size_t i) const { return m_uncovered[i]; }
    int unplayed() const { return m_unplayed; }
    long cost() const { return long(m_uncovered.size()) + m_unplayed; }
    Mask unplayedNumbers() const
    {
        Mask out = 0;
        for (int n = 0; n < m_c.v; ++n)
            if (m_played[n] == 0)
                out |= Mask(1) << n;
        return out;
    }

private:
    void takeOut(std::uint32_t r)
    {
        const std::uint32_t last = m_uncovered.back(), at = m_place[r];
        m_uncovered[at] = last;
        m_place[last] = at;
        m_uncovered.pop_back();
    }
    void putBack(std::uint32_t r)
    {
        m_place[r] = std::uint32_t(m_uncovered.size());
        m_uncovered.push_back(r);
    }

    Choice m_c;
    Mask m_pool;
    std::uint64_t m_binom[MaxPool + 1][MaxPool + 1] = {};
    std::vector<std::pair<std::vector<std::uint32_t>, std::vector<std::uint32_t>>> m_parts;
    std::vector<std::uint32_t> m_count, m_place, m_uncovered;
    int m_played[MaxPool] = {};
    int m_unplayed = 0;
};

using Random = std::mt19937_64;

// `count` numbers picked at random from a mask.
Mask pick(Mask from, int count, Random &rng)
{
    int at[64];
    int n = elements(from, at);
    Mask out = 0;
    for (int i = 0; i < count && n > 0; ++i) {
        const int j = int(rng() % std::uint64_t(n));
        out |= Mask(1) << at[j];
        at[j] = at[--n];
    }
    return out;
}

// A ticket meeting `draw` in at least t numbers: t of the draw, the rest from anywhere.
Mask randomCovering(const Choice &c, Mask draw, Random &rng)
{
    const Mask pool = (Mask(1) << c.v) - 1;
    const Mask inside = pick(draw, c.t, rng);
    return inside | pick(pool & ~inside, c.k - c.t, rng);
}

void greedy(const Choice &c, Cover &cover, std::vector<Mask> &tickets, Random &rng)
{
    constexpr int Candidates = 400;
    const Mask pool = (Mask(1) << c.v) - 1;
    while (cover.uncovered() > 0) {
        // The first uncovered draw by rank keeps the choice independent of the list's order.
        std::uint32_t first = cover.uncoveredAt(0);
        for (std::size_t i = 1; i < cover.uncovered(); ++i)
            first = std::min(first, cover.uncoveredAt(i));
        const Mask draw = cover.unrank(first);
        Mask best = 0;
        long bestGain = -1;
        auto consider = [&](Mask ticket) {
            const long g = cover.gain(ticket) * 64 + std::popcount(ticket & cover.unplayedNumbers());
            if (g > bestGain) {
                bestGain = g;
                best = ticket;
            }
        };
        // Tickets holding t numbers of the draw: all of them when few, a sample otherwise.
        const std::uint64_t all = binomial(c.m, c.t) * binomial(c.v - c.t, c.k - c.t);
        if (all <= Candidates) {
            int in[MaxPool], out[MaxPool];
            elements(draw, in);
            for (std::uint32_t a : subsetsOf(c.m, c.t)) {
                const Mask part = spread(a, in);
                elements(pool & ~part, out);
                for (std::uint32_t b : subsetsOf(c.v - c.t, c.k - c.t))
                    consider(part | spread(b, out));
            }
        } else {
            for (int i = 0; i < Candidates; ++i)
                consider(randomCovering(c, draw, rng));
        }
        cover.add(best);
        tickets.push_back(best);
    }
    // Numbers still unplayed go onto added tickets, filled up with the lowest numbers.
    for (Mask left = cover.unplayedNumbers(); left;) {
        Mask ticket = pick(left, c.k, rng);
        left &= ~ticket;
        for (int n = 0; std::popcount(ticket) < c.k; ++n)
            ticket |= Mask(1) << n;
        cover.add(ticket);
        tickets.push_back(ticket);
    }
}

// Moves one ticket so that it covers the given uncovered draw (or plays the given number).
Mask neighbour(const std::vector<Mask> &tickets, Mask draw, int need, std::size_t &which, Random &rng)
{
    // Of a few tickets tried, the one already nearest to the draw needs the fewest swaps.
    int bestMeet = -1;
    for (int i = 0; i < 4; ++i) {
        const std::size_t at = std::size_t(rng() % tickets.size());
        const int meet = std::popcount(tickets[at] & draw);
        if (meet > bestMeet) {
            bestMeet = meet;
            which = at;
        }
    }
    const Mask ticket = tickets[which];
    const int swaps = std::max(1, need - bestMeet);
    const Mask out = pick(ticket & ~draw, swaps, rng);
    const Mask in = pick(draw & ~ticket, swaps, rng);
    if (std::popcount(out) != std::popcount(in))
        return ticket;
    return (ticket & ~out) | in;
}

// Anneals at a fixed ticket count; true once the cost reaches 0.
bool anneal(const Choice &c, Cover &cover, std::vector<Mask> &tickets, std::uint64_t moves,
            std::uint64_t &spent, Random &rng)
{
    double temperature = 0.6;
    const double cooling = std::pow(0.02 / temperature, 1.0 / double(std::max<std::uint64_t>(moves, 1)));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (std::uint64_t move = 0; move < moves && cover.cost() > 0; ++move, ++spent) {
        temperature *= cooling;
        std::size_t which = 0;
        Mask next;
        if (cover.uncovered() > 0 && (cover.unplayed() == 0 || rng() % 4 != 0)) {
            const Mask draw = cover.unrank(cover.uncoveredAt(std::size_t(rng() % cover.uncovered())));
            next = neighbour(tickets, draw, c.t, which, rng);
        } else {
            next = neighbour(tickets, pick(cover.unplayedNumbers(), 1, rng), 1, which, rng);
        }
        const Mask old = tickets[which];
        if (next == old)
            continue;
        const long delta = cover.remove(old) + cover.add(next);
        if (delta <= 0 || unit(rng) < std::exp(-double(delta) / temperature)) {
            tickets[which] = next;
        } else {
            cover.remove(next);
            cover.add(old);
        }
    }
    return cover.cost() == 0;
}

// Moves one ticket by a single swap so that it covers `target` (a draw needing t numbers, or
// an unplayed number needing 1): a ticket already holding need - 1 of it, found by a few random
// probes and else by a full pass; when none holds that many, the wider move above.
Mask oneSwapToward(const std::vector<Mask> &tickets, Mask target, int need, std::size_t &which,
                   std::vector<std::uint32_t> &near, Random &rng)
{
    auto meets = [&](std::size_t at) { return std::popcount(tickets[at] & target) == need - 1; };
    bool found = false;
    for (int probe = 0; probe < 64 && !found; ++probe) {
        which = std::size_t(rng() % tickets.size());
        found = meets(which);
    }
    if (!found) {
        near.clear();
        for (std::size_t at = 0; at < tickets.size(); ++at)
            if (meets(at))
                near.push_back(std::uint32_t(at));
        if (near.empty())
            return neighbour(tickets, target, need, which, rng);
        which = near[rng() % near.size()];
    }
    const Mask ticket = tickets[which];
    return (ticket & ~pick(ticket & ~target, 1, rng)) | pick(target & ~ticket, 1, rng);
}

// Anneals with single swaps at a fixed ticket count, cooling from `hot` to `cold`; a move is
// priced before it is made, so a refused one costs no bookkeeping. True once the cost is 0.
bool annealBySwaps(const Choice &c, Cover &cover, std::vector<Mask> &tickets, std::uint64_t moves,
                   const DeepBudget &budget, std::uint64_t &spent, Random &rng)
{
    double temperature = budget.hot;
    const double cooling =
        std::pow(budget.cold / budget.hot, 1.0 / double(std::max<std::uint64_t>(moves, 1)));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<std::uint32_t> near;
    for (std::uint64_t move = 0; move < moves && cover.cost() > 0; ++move, ++spent) {
        temperature *= cooling;
        std::size_t which = 0;
        const bool draw = cover.uncovered() > 0 && (cover.unplayed() == 0 || rng() % 4 != 0);
        const Mask target = draw ? cover.unrank(cover.uncoveredAt(std::size_t(rng() % cover.uncovered())))
                                 : pick(cover.unplayedNumbers(), 1, rng);
        const Mask next = oneSwapToward(tickets, target, draw ? c.t : 1, which, near, rng);
        const Mask old = tickets[which];
        if (next == old)
            continue;
        const long delta = cover.replacementCost(old, next);
        if (delta <= 0 || unit(rng) < std::exp(-double(delta) / temperature)) {
            cover.remove(old);
            cover.add(next);
            tickets[which] = next;
        }
    }
    return cover.cost() == 0;
}

// Takes out the ticket that alone covers the fewest draws.
void dropWeakest(Cover &cover, std::vector<Mask> &tickets)
{
    std::size_t drop = 0;
    long fewest = -1;
    for (std::size_t i = 0; i < tickets.size(); ++i) {
        const long only = cover.onlyCovered(tickets[i]);
        if (fewest < 0 || only < fewest) {
            fewest = only;
            drop = i;
        }
    }
    cover.remove(tickets[drop]);
    tickets[drop] = tickets.back();
    tickets.pop_back();
}

} // namespace

std::vector<Mask> GreedyWheel(const Choice &c, std::uint64_t seed)
{
    Cover cover(c);
    Random rng(seed);
    std::vector<Mask> tickets;
    greedy(c, cover, tickets, rng);
    std::sort(tickets.begin(), tickets.end(), CreateWheel::LexLess);
    return tickets;
}

std::vector<Mask> DesignWheel(const Choice &c, std::uint64_t seed, const Budget &budget)
{
    Cover cover(c);
    Random rng(seed);
    std::vector<Mask> tickets;
    greedy(c, cover, tickets, rng);
    std::vector<Mask> best = tickets;
    std::uint64_t spent = 0;
    while (tickets.size() > 1 && spent < budget.totalMoves) {
        dropWeakest(cover, tickets);
        const std::uint64_t moves =
            std::min({budget.movesPerLevel, budget.totalMoves - spent,
                      std::max<std::uint64_t>(1, budget.visitsPerLevel / cover.perTicket())});
        if (!anneal(c, cover, tickets, moves, spent, rng))
            break;
        best = tickets;
    }
    std::sort(best.begin(), best.end(), CreateWheel::LexLess);
    return best;
}

std::vector<Mask> ImproveWheel(const Choice &c, const std::vector<Mask> &wheel, std::uint64_t seed,
                               const DeepBudget &budget)
{
    Cover cover(c);
    for (Mask ticket : wheel)
        cover.add(ticket);
    if (cover.cost() != 0)
        throw std::invalid_argument("not a full wheel");
    Random rng(seed);
    std::vector<Mask> tickets = wheel, best = wheel;
    // With t = m no wheel is smaller than the Schönheim bound: one there is not searched below.
    const std::size_t floor = c.t == c.m ? std::size_t(SchoenheimBound(c.v, c.k, c.t)) : 1;
    std::uint64_t spent = 0;
    while (tickets.size() > floor && spent < budget.totalMoves) {
        dropWeakest(cover, tickets);
        // Short runs first; each failure reheats and tries again twice as long.
        bool found = false;
        for (std::uint64_t level = budget.firstMoves; !found; level *= 2) {
            const std::uint64_t moves = std::min(level, budget.totalMoves - spent);
            if (moves == 0)
                break;
            found = annealBySwaps(c, cover, tickets, moves, budget, spent, rng);
            if (level >= budget.levelMoves)
                break;
        }
        if (!found)
            break;
        best = tickets;
    }
    std::sort(best.begin(), best.end(), CreateWheel::LexLess);
    return best;
}

bool CoversEveryDraw(const Choice &c, const std::vector<Mask> &tickets)
{
    Cover cover(c);
    for (Mask ticket : tickets)
        cover.add(ticket);
    return cover.uncovered() == 0;
}

bool PlaysEveryNumber(int v, const std::vector<Mask> &tickets)
{
    Mask played = 0;
    for (Mask ticket : tickets)
        played |= ticket;
    return played == (Mask(1) << v) - 1;
}

std::uint64_t SchoenheimBound(int v, int k, int t)
{
    std::uint64_t bound = 1;
    for (int i = t - 1; i >= 0; --i) {
        const std::uint64_t num = std::uint64_t(v - i) * bound, den = std::uint64_t(k - i);
        bound = (num + den - 1) / den;
    }
    return bound;
}

} // namespace WheelDesign
