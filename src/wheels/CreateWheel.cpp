/*
 * Builds a covering design greedily on bit masks. GenerateWheel checks the parameters, then
 * chooseTickets walks the m-subsets by rank: for each one still uncovered it gets a ticket from
 * lastTicketMeeting and marks in a Cover what that ticket covers. writeOut publishes the sorted
 * result. SubsetIndex maps a subset to its bit and back, so rank and unrank must stay exact
 * inverses. A null RunState merely turns reporting off.
 */
#include "wheels/CreateWheel.h"

#include "platform/NumberFormat.h"
#include "platform/Worker.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace CreateWheel {

namespace {

using Mask = std::uint64_t;

Mask bitOf(int number)
{
    // `number` must lie in 1 to 64; any other value would make the shift undefined.
    return Mask(1) << (number - 1);
}

QString grouped(std::uint64_t n)
{
    return Format(double(n), u"###,###,###,##0");
}

// Pascal's triangle up to 64, saturating: the generator needs C(n, r) for n <= 64 only.
class Binomials
{
public:
    Binomials()
    {
        for (int n = 0; n <= MaxPool; ++n) {
            m_c[n][0] = 1;
            for (int r = 1; r <= n; ++r) {
                // For r = n the second term lies past the end of the previous row and is the zero
                // the array was initialised with.
                const std::uint64_t a = m_c[n - 1][r - 1], b = m_c[n - 1][r];
                // Comparing before adding keeps the sum from wrapping. The largest entry for n up
                // to 64, C(64, 32), is about 1.8e18 and fits, so the table is exact at this size.
                m_c[n][r] = a > UINT64_MAX - b ? UINT64_MAX : a + b;
            }
        }
    }
    std::uint64_t operator()(int n, int r) const
    {
        // rank relies on the zero for r > n: a number too close to v for the remaining places adds
        // nothing.
        if (n < 0 || n > MaxPool || r < 0 || r > n)
            return 0;
        return m_c[n][r];
    }

private:
    std::uint64_t m_c[MaxPool + 1][MaxPool + 1] = {};
};

const Binomials &binomials()
{
    static const Binomials table;
    return table;
}

// The m-subsets of 1..v by their place in lexicographic order. Lexicographic order of
// ascending lists is the reverse of colexicographic order of the numbers counted down from v,
// which gives the rank as a sum of binomials.
class SubsetIndex
{
public:
    SubsetIndex(int v, int m) : m_v(v), m_m(m), m_count(binomials()(v, m)) {}

    std::uint64_t count() const { return m_count; }

    // Sums, for each number in ascending order, the subsets that come later because of it, and
    // subtracts from the last index. For v 5, m 3, {1, 3, 5} gives C(4,3) + C(2,2) + C(0,1) = 5,
    // so rank 10 - 1 - 5 = 4. The subset must have exactly m numbers, all within 1..v.
    std::uint64_t rank(Mask subset) const
    {
        std::uint64_t colex = 0;
        int remaining = m_m;
        while (subset) {
            const int number = std::countr_zero(subset) + 1;
            colex += binomials()(m_v - number, remaining--);
            subset &= subset - 1;
        }
        return m_count - 1 - colex;
    }

    // Skips whole blocks of subsets that share the next number. For v 5, m 3, index 4: 1 starts 6
    // subsets, so it is taken; 2 starts 3, leaving index 1; 3 starts 2 and is taken; 4 starts 1,
    // leaving 0; 5 is taken, giving {1, 3, 5}. The index must be below count(), or the inner loop
    // finds no place to stop.
    Mask unrank(std::uint64_t index) const
    {
        Mask subset = 0;
        int number = 1;
        for (int place = 1; place <= m_m; ++place) {
            for (;; ++number) {
                const std::uint64_t starting = binomials()(m_v - number, m_m - place);
                if (index < starting)
                    break;
                index -= starting;
            }
            subset |= bitOf(number++);
        }
        return subset;
    }

private:
    int m_v, m_m;
    std::uint64_t m_count;
};

// The lexicographically last k-subset of 1..v that meets `drawn` in exactly t numbers, or 0
// when none does. Each place takes the largest number that still leaves enough numbers of
// each kind (in `drawn`, outside it) above it to complete the ticket.
Mask lastTicketMeeting(Mask drawn, const Parameters &p)
{
    int needIn = p.t, needOut = p.k - p.t;
    if (needIn < 0 || needOut < 0)
        return 0;
    // inAbove[n], outAbove[n]: numbers above n in and outside `drawn`.
    int inAbove[MaxPool + 2] = {}, outAbove[MaxPool + 2] = {};
    for (int n = p.v - 1; n >= 0; --n) {
        const bool in = (drawn & bitOf(n + 1)) != 0;
        inAbove[n] = inAbove[n + 1] + (in ? 1 : 0);
        outAbove[n] = outAbove[n + 1] + (in ? 0 : 1);
    }
    // Once this check passes, every place below finds a number, because a number is taken only if
    // the rest can still be completed above it.
    if (inAbove[0] < needIn || outAbove[0] < needOut)
        return 0;
    Mask ticket = 0;
    int floor = 0;
    for (int place = 0; place < p.k; ++place) {
        for (int n = p.v; n > floor; --n) {
            const bool in = (drawn & bitOf(n)) != 0;
            const int restIn = needIn - (in ? 1 : 0), restOut = needOut - (in ? 0 : 1);
            // For v 7, k 6, t 5 and 1 to 5 drawn, the first place rejects 7 down to 2, since too
            // few drawn numbers lie above them, and takes 1. The places up to 5 follow likewise,
            // and the last is free to take 7: 1-2-3-4-5-7.
            if (restIn < 0 || restOut < 0 || inAbove[n] < restIn || outAbove[n] < restOut)
                continue;
            ticket |= bitOf(n);
            needIn = restIn;
            needOut = restOut;
            floor = n;
            break;
        }
    }
    return ticket;
}

// The masks of every r-subset of the set bits of `from`, passed to `visit`.
template<typename Visit>
void forEachSubset(Mask from, int r, Visit &&visit)
{
    int numbers[MaxPool];
    int size = 0;
    for (Mask rest = from; rest; rest &= rest - 1)
        numbers[size++] = std::countr_zero(rest);
    // r = 0 is not refused: it visits the empty mask once. chooseTickets needs that when m equals
    // t and nothing is taken from outside the ticket.
    if (r < 0 || r > size)
        return;
    int pick[MaxPool];
    for (int i = 0; i < r; ++i)
        pick[i] = i;
    for (;;) {
        Mask subset = 0;
        for (int i = 0; i < r; ++i)
            subset |= Mask(1) << numbers[pick[i]];
        visit(subset);
        int i = r - 1;
        // Finds the rightmost pick that can still advance, then packs the later ones close behind
        // it. With size 5 and r 3, picks 0, 1, 4 become 0, 2, 3.
        while (i >= 0 && pick[i] == size - r + i)
            --i;
        if (i < 0)
            return;
        ++pick[i];
        for (int j = i + 1; j < r; ++j)
            pick[j] = pick[j - 1] + 1;
    }
}

class Cover
{
public:
    explicit Cover(std::uint64_t count) : m_bits((count + 63) / 64, 0), m_count(count) {}

    // Returns true only when the bit was clear, so the caller can count each m-subset once however
    // many tickets cover it.
    bool set(std::uint64_t index)
    {
        Mask &word = m_bits[index / 64];
        const Mask bit = Mask(1) << (index % 64);
        const bool fresh = (word & bit) == 0;
        word |= bit;
        return fresh;
    }

    // The first index from `from` on whose bit is clear, or the count when there is none.
    std::uint64_t nextClear(std::uint64_t from) const
    {
        while (from < m_count) {
            const Mask free = ~m_bits[from / 64] >> (from % 64);
            // The shift fills with zeros from the top, so zero means this word has no clear bit
            // left. The last word may have unused clear bits beyond the count; the minimum turns
            // those into "none".
            if (free)
                return std::min(m_count, from + std::uint64_t(std::countr_zero(free)));
            from = (from / 64 + 1) * 64;
        }
        return m_count;
    }

private:
    std::vector<Mask> m_bits;
    std::uint64_t m_count;
};

void showSteps(RunState *state, bool label, bool count, bool bar)
{
    if (!state)
        return;
    state->LABPART_VISIBLE = label;
    state->LABPROGRESS_VISIBLE = count;
    state->PROGPROGRESS_VISIBLE = bar;
    state->PROGWHEEL_VISIBLE = bar;
}

std::vector<Mask> chooseTickets(const Parameters &p, const StopToken *stop, RunState *state)
{
    const SubsetIndex index(p.v, p.m);
    const std::uint64_t total = index.count();
    const QString ofTotal = QStringLiteral(" of ") + grouped(total) + QStringLiteral(" values...");
    if (state) {
        state->LABPARTCAPTION = QStringLiteral("Step 1 of 2: Choosing tickets...");
        state->LABPROGRESS_CAPTION = grouped(0) + ofTotal;
        state->PROGPROGRESS_MAXIMUM = int(std::min<std::uint64_t>(total, INT32_MAX));
        state->PROGPROGRESS_VALUE = 0;
        showSteps(state, true, true, true);
    }
    Cover cover(total);
    std::uint64_t covered = 0;
    std::vector<Mask> tickets;
    // Shifting a 64-bit value by 64 is undefined, so the full pool is written out separately.
    const Mask pool = p.v == 64 ? ~Mask(0) : (Mask(1) << p.v) - 1;
    // Bits are never cleared again and the new ticket covers subset j itself, so one forward pass
    // from j + 1 misses nothing.
    for (std::uint64_t j = cover.nextClear(0); j < total; j = cover.nextClear(j + 1)) {
        if (stop)
            stop->checkpoint();
        const Mask ticket = lastTicketMeeting(index.unrank(j), p);
        // The same for every m-subset: no ticket meets any in exactly t numbers.
        if (!ticket)
            break;
        tickets.push_back(ticket);
        // Joining t numbers of the ticket with m - t from the rest of the pool produces each
        // m-subset it covers exactly once. For v 7, k 6, m 5, t 5 that is C(6,5) * C(1,0) = 6 of
        // the 21 subsets.
        forEachSubset(ticket, p.t, [&](Mask inside) {
            forEachSubset(pool & ~ticket, p.m - p.t, [&](Mask outside) {
                if (cover.set(index.rank(inside | outside)))
                    ++covered;
            });
        });
        // Reports after tickets 1, 65, 129 and so on. The second test makes the display reach the
        // total even if the last ticket falls between those.
        if (state && (tickets.size() % 64 == 1 || covered == total)) {
            state->PROGPROGRESS_VALUE = int(std::min<std::uint64_t>(covered, INT32_MAX));
            state->LABPROGRESS_CAPTION = grouped(covered) + ofTotal;
        }
    }
    std::sort(tickets.begin(), tickets.end(), LexLess);
    return tickets;
}

void writeOut(const std::vector<Mask> &tickets, RunState *state)
{
    if (!state)
        return;
    state->LABPARTCAPTION = QStringLiteral("Step 2 of 2: Generating wheel...");
    state->PROGPROGRESS_MAXIMUM = int(tickets.size());
    state->PROGPROGRESS_VALUE = 0;
    showSteps(state, true, false, true);
    QStringList lines;
    lines.reserve(qsizetype(tickets.size()));
    QString text;
    for (Mask ticket : tickets) {
        lines << UnCalcBinary(ticket);
        text += lines.last() + QLatin1Char('\n');
    }
    state->Output = lines;
    state->WHEEL = text;
    state->NumberOfWheeledNumbers = int(tickets.size());
    state->PROGPROGRESS_VALUE = int(tickets.size());
    showSteps(state, true, false, false);
}

} // namespace

std::vector<Parameters> OfferedChoices()
{
    std::vector<Parameters> choices;
    // With the present limits this gives 40 choices for k 4, 95 for k 5 and 162 for k 6, 297 in
    // all.
    for (int k = MinTicket; k <= MaxTicket; ++k)
        for (int m = MinDrawn; m <= k - 1; ++m)
            for (int t = MinMatch; t <= m; ++t)
                for (int v = k + 1; v <= MaxOfferedPool; ++v)
                    choices.push_back({v, k, m, t});
    return choices;
}

bool Supported(const Parameters &p)
{
    // The range tests come before the binomial, which would give 0 for values outside its table
    // and so pass the size limit. At v 64, m 6 passes with 74,974,368 subsets and m 7 does not. A
    // t above k or m passes too and gives an empty design.
    return p.v >= 1 && p.v <= MaxPool && p.k >= 1 && p.k <= p.v && p.m >= 1 && p.m <= p.v && p.t >= 0
           && binomials()(p.v, p.m) <= MaxSubsets;
}

std::uint64_t CalcCombinations(int n, int r)
{
    return binomials()(n, r);
}

std::vector<std::uint64_t> GenerateWheel(const Parameters &p, const StopToken *stop, RunState *state)
{
    // Declared before anything that can throw, so its destructor sets FINI for refused parameters
    // and a stop as well. On success it runs after writeOut, so the result is in place before FINI
    // is seen.
    struct Finish
    {
        RunState *state;
        ~Finish()
        {
            if (state)
                state->FINI = true;
        }
    } finish{state};
    // Clears an earlier result first, so a run that is stopped or refused does not leave the old
    // tickets looking like its own.
    if (state) {
        state->Output = QStringList();
        state->WHEEL = QString();
        state->NumberOfWheeledNumbers = 0;
    }
    if (!Supported(p))
        throw std::invalid_argument("wheel parameters out of range");
    const std::vector<Mask> tickets = chooseTickets(p, stop, state);
    writeOut(tickets, state);
    return tickets;
}

QString UnCalcBinary(std::uint64_t mask)
{
    QString text;
    for (; mask; mask &= mask - 1) {
        if (!text.isEmpty())
            text += QLatin1Char('-');
        text += QString::number(std::countr_zero(mask) + 1);
    }
    return text;
}

bool LexLess(std::uint64_t a, std::uint64_t b)
{
    // The lowest differing bit decides: {1, 2, 5} and {1, 3, 4} first differ at 2, which the first
    // one holds, so it comes earlier. Equal masks give false, as std::sort requires.
    const Mask differ = a ^ b;
    // The smaller of the first numbers in which the two lists differ belongs to the earlier list.
    return differ && (a & differ & (~differ + 1)) != 0;
}

} // namespace CreateWheel
