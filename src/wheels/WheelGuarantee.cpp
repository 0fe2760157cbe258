#include "wheels/WheelGuarantee.h"

#include "platform/NumberFormat.h"
#include "platform/Worker.h"
#include "wheels/CreateWheel.h"

#include <algorithm>
#include <bit>

namespace WheelGuarantee {

namespace {

// The work between two looks at Stop and two progress reports, in ticket comparisons and
// draws alike: a few milliseconds, however many tickets a draw scans.
constexpr std::uint64_t kLookEvery = std::uint64_t(1) << 16;

Result unchecked(std::uint64_t draws, const QString &reason)
{
    Result r;
    r.outcome = Result::Unchecked;
    r.draws = draws;
    r.reason = reason;
    return r;
}

// The tickets as masks of their numbers. Reading the lines of a wheel of a few hundred thousand
// tickets takes a while of its own, so Stop is looked at here too, not only once the check runs.
std::optional<std::vector<std::uint64_t>> ticketMasks(const QStringList &lines, int v, const StopToken *stop)
{
    std::vector<std::uint64_t> tickets;
    tickets.reserve(std::size_t(lines.size()));
    for (const QString &line : lines) {
        if (stop && tickets.size() % 4096 == 0)
            stop->checkpoint();
        std::uint64_t mask = 0;
        for (const QString &field : line.split(QLatin1Char('\t'))) {
            bool ok = false;
            const int n = field.toInt(&ok);
            if (!ok || n < 1 || n > v)
                return std::nullopt;
            mask |= std::uint64_t(1) << (n - 1);
        }
        tickets.push_back(mask);
    }
    return tickets;
}

} // namespace

Result Check(const std::vector<std::uint64_t> &tickets, int v, int t, int m, const StopToken *stop,
             const std::function<void(std::uint64_t, std::uint64_t)> &progress)
{
    if (v < 1 || v > MaxPool)
        return unchecked(0, QStringLiteral("its pool of %1 numbers is larger than the %2 the check takes")
                                .arg(v)
                                .arg(MaxPool));
    if (m < 1 || m > v) {
        // No draw of m numbers comes from the pool: nothing is promised.
        Result r;
        r.outcome = Result::Holds;
        return r;
    }
    const std::uint64_t total = CreateWheel::CalcCombinations(v, m);
    if (total > MaxDraws)
        return unchecked(total,
                         QStringLiteral("it has %1 draws of %2 numbers, more than the %3 the check takes")
                             .arg(Format(double(total), u"###,###,###,###,##0"))
                             .arg(m)
                             .arg(Format(double(MaxDraws), u"###,###,##0")));

    // A draw is compared with the ticket that met the draw before it, then with every ticket:
    // at most one comparison more than there are tickets. The bound holds for that worst case,
    // so a check it refuses never starts.
    if (tickets.size() + 1 > MaxComparisons / total)
        return unchecked(total, QStringLiteral("it may need %1 comparisons of a draw with a ticket, more than "
                                               "the %2 the check makes")
                                    .arg(Format(double(total) * double(tickets.size() + 1),
                                                u"###,###,###,###,###,##0"))
                                    .arg(Format(double(MaxComparisons), u"###,###,###,##0")));

    // The draws in lexicographic order, each as a mask built from its positions.
    std::vector<int> at(static_cast<std::size_t>(m));
    std::uint64_t draw = 0;
    for (int i = 0; i < m; ++i) {
        at[std::size_t(i)] = i;
        draw |= std::uint64_t(1) << i;
    }
    std::uint64_t work = 0;    // comparisons since the last look
    std::uint64_t visited = 0; // draws met so far
    const auto look = [&] {
        work = 0;
        if (stop)
            stop->checkpoint();
        if (progress)
            progress(visited, total);
    };
    look();
    std::size_t last = 0;
    const std::size_t count = tickets.size();
    for (;; ++visited) {
        bool met = count > 0 && std::popcount(tickets[last] & draw) >= t;
        ++work;
        // The scan goes in slices, so that Stop is seen within a slice of comparisons.
        for (std::size_t from = 0; !met && from < count;) {
            const std::size_t to = std::min(count, from + std::size_t(kLookEvery));
            std::size_t i = from;
            while (i < to && std::popcount(tickets[i] & draw) < t)
                ++i;
            met = i < to;
            if (met)
                last = i;
            work += (met ? i + 1 : to) - from;
            from = to;
            if (work >= kLookEvery)
                look();
        }
        if (work >= kLookEvery)
            look();
        if (!met) {
            Result r;
            r.outcome = Result::Misses;
            r.missed = draw;
            r.draws = total;
            return r;
        }
        // The next m-subset: the rightmost position that can move moves, those after it follow.
        int i = m - 1;
        while (i >= 0 && at[std::size_t(i)] == v - m + i)
            --i;
        if (i < 0)
            break;
        ++at[std::size_t(i)];
        for (int j = i + 1; j < m; ++j)
            at[std::size_t(j)] = at[std::size_t(j - 1)] + 1;
        draw = 0;
        for (int j = 0; j < m; ++j)
            draw |= std::uint64_t(1) << at[std::size_t(j)];
    }
    if (progress)
        progress(total, total);
    Result r;
    r.outcome = Result::Holds;
    r.draws = total;
    return r;
}

Result CheckLines(const QStringList &lines, int v, int t, int m, const StopToken *stop,
                  const std::function<void(std::uint64_t, std::uint64_t)> &progress)
{
    if (v > MaxPool)
        return Check({}, v, t, m, stop, progress);
    const auto tickets = ticketMasks(lines, v, stop);
    if (!tickets)
        return unchecked(0, QStringLiteral("a line holds something other than numbers from 1 to %1").arg(v));
    return Check(*tickets, v, t, m, stop, progress);
}

QString MissedMessage(const Result &result, int t, int m)
{
    if (result.outcome != Result::Misses)
        return {};
    return QStringLiteral("This wheel does not hold its guarantee.\n\n"
                          "It promises that %1 numbers match when %2 of its numbers are drawn, "
                          "but no ticket holds %1 of the draw %3.")
        .arg(t)
        .arg(m)
        .arg(CreateWheel::UnCalcBinary(result.missed));
}

QString UncheckedNote(const Result &result)
{
    if (result.outcome != Result::Unchecked)
        return {};
    return QStringLiteral("Its guarantee was not checked: %1.").arg(result.reason);
}

} // namespace WheelGuarantee
