/*
 * Loads the recent drawings into one flat run and counts frequencies, ages, neighbour groups and
 * even/odd splits from it. OmenwickRun::Load must come first, since the reports take its output:
 * values sorted ascending within a drawing, drawings newest first. Numbers depends on the drawing
 * order for its ages, and Groups on the sorted values to find neighbours. Pass supplies the number
 * range and columns for a mode. Each report returns its rows as texts ready for a list.
 */
#include "analysis/OmenwickReports.h"

#include "analysis/DrawingHistory.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <numeric>

OmenwickRun OmenwickRun::Load(const DrawingHistory &history, const QString &startDate, int firstColumn,
                              int positions)
{
    OmenwickRun run;
    run.positions = std::max(positions, 0);
    const int lastColumn = std::min(firstColumn + run.positions - 1, history.columns);
    QVector<int> numbers;
    // Walks back from the newest drawing and stops at the first one before the start date, so the
    // history's dates must be in ascending order. Text comparison gives date order because the
    // year comes first.
    for (int d = history.count() - 1; d >= 0 && history.dates.at(d) >= startDate; --d) {
        numbers.clear();
        // A column the history does not have is filled with Missing instead of being skipped. Each
        // drawing thus adds exactly `positions` values, which value() needs to find a drawing by
        // multiplication.
        for (int c = firstColumn; c < firstColumn + run.positions; ++c)
            numbers.append(c >= 1 && c <= lastColumn ? history.value(d, c) : DrawingHistory::Missing);
        std::sort(numbers.begin(), numbers.end());
        run.values += numbers;
        run.dates.append(history.dates.at(d));
    }
    return run;
}

namespace OmenwickReports {

namespace {

QString groupText(const int *numbers, int size)
{
    QString text = QString::number(numbers[0]);
    for (int i = 1; i < size; ++i)
        text += u'-' + QString::number(numbers[i]);
    return text;
}

} // namespace

// Fills only the number range and the columns; the pass's texts stay empty. For a lottery without
// bonus balls the bonus mode gives a last column one below the first, an empty span.
GapPass Pass(const VistrelSource::Lottery &lottery, bool bonus)
{
    GapPass pass;
    const int main = MainCount(lottery);
    pass.minNumber = bonus ? lottery.minBonus1 : lottery.minPool;
    pass.maxNumber = bonus ? lottery.maxBonus1 : lottery.maxPool;
    pass.firstColumn = bonus ? main + 1 : 1;
    pass.lastColumn = bonus ? main + BonusCount(lottery.lotteryType) : main;
    return pass;
}

OmenwickReport Numbers(const OmenwickRun &run, int minNumber, int maxNumber, NumberOrder order)
{
    const int pool = std::max(maxNumber - minNumber + 1, 0);
    QVector<int> counts(pool, 0);
    QVector<int> ages(pool, 0);
    for (int d = 0; d < run.count(); ++d) {
        for (int p = 0; p < run.positions; ++p) {
            const int v = run.value(d, p);
            if (v < minNumber || v > maxNumber)
                continue;
            ++counts[v - minNumber];
            // The run is newest first, so the first hit is the latest drawing and later hits must
            // not overwrite it. An age of 0 can mean "not seen" because places count from 1. The
            // count above has no such guard: a number twice in one drawing counts twice.
            if (ages[v - minNumber] == 0)
                ages[v - minNumber] = d + 1;
        }
    }
    // Holds pool offsets in number order. The sorts below are stable, so numbers with equal keys
    // stay in that order.
    QVector<int> order_(pool);
    std::iota(order_.begin(), order_.end(), 0);
    switch (order) {
    case NumberOrder::Frequency:
        break;
    case NumberOrder::MostCommon:
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return counts[a] > counts[b]; });
        break;
    case NumberOrder::LeastCommon:
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return counts[a] < counts[b]; });
        break;
    case NumberOrder::MostOverdue: {
        // Not drawn at all since the start date is the most overdue of all.
        const auto key = [&](int i) { return ages[i] == 0 ? std::numeric_limits<int>::max() : ages[i]; };
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return key(a) > key(b); });
        break;
    }
    }
    OmenwickReport report;
    report.rows.reserve(pool);
    for (int i : order_)
        report.rows.append(
            {QString::number(minNumber + i), QString::number(counts[i]), QString::number(ages[i])});
    return report;
}

OmenwickReport Groups(const OmenwickRun &run, int minNumber, int maxNumber, int size, bool consecutive)
{
    OmenwickReport report;
    if (size == 2)
        report.message = consecutive ? QStringLiteral("No matching consecutive pairs found.")
                                     : QStringLiteral("No matching pairs found.");
    else
        report.message = consecutive ? QStringLiteral("No matching consecutive triplets found.")
                                     : QStringLiteral("No matching triplets found.");
    // Key: the group's numbers relative to the pool, packed 10 bits each, which orders the keys
    // as the groups themselves.
    QHash<quint32, int> counts;
    for (int d = 0; d < run.count(); ++d) {
        // Slides a window over adjacent sorted positions only: 3, 12, 20 gives the pairs 3-12 and
        // 12-20 but not 3-20. A run with fewer positions than `size` gives no window.
        for (int k = 0; k + size <= run.positions; ++k) {
            quint32 key = 0;
            bool candidate = true;
            for (int i = 0; i < size && candidate; ++i) {
                const int v = run.value(d, k + i);
                const int previous = i > 0 ? run.value(d, k + i - 1) : 0;
                // Offsets must fit in 10 bits or they would spill into the neighbouring number's
                // bits. The strict comparison rejects equal neighbours, so a repeated number forms
                // no pair with itself. A missing number, being below the pool, rules out its
                // window.
                candidate = v >= minNumber && v <= maxNumber && v - minNumber < 1024 &&
                            (i == 0 || (consecutive ? v == previous + 1 : v > previous));
                // With a pool from 1, the pair 3-12 has offsets 2 and 11 and becomes 2 * 1024 + 11
                // = 2059. The key of a rejected window may be meaningless, but it is never
                // counted.
                key = (key << 10) | quint32(v - minNumber);
            }
            if (candidate)
                ++counts[key];
        }
    }
    QVector<quint32> keys = counts.keys();
    // A hash hands out its keys in no fixed order. Sorting by key first gives the stable sort by
    // count a defined order for ties.
    std::sort(keys.begin(), keys.end());
    std::stable_sort(keys.begin(), keys.end(),
                     [&](quint32 a, quint32 b) { return counts.value(a) > counts.value(b); });
    for (const quint32 key : keys) {
        int numbers[3];
        quint32 rest = key;
        // Unpacks from the last number to the first, as the last one sits in the lowest bits: 2059
        // gives 11, then 2, and adding the pool's minimum restores 12 and 3.
        for (int i = size - 1; i >= 0; --i, rest >>= 10)
            numbers[i] = int(rest & 1023u) + minNumber;
        report.rows.append({groupText(numbers, size), QString::number(counts.value(key))});
    }
    return report;
}

OmenwickReport OddsVersusEvens(const OmenwickRun &run)
{
    const int n = run.positions;
    // The number of evens runs from 0 to n, which takes n + 1 counters; each gets a row even when
    // its count is 0.
    QVector<int> counts(n + 1, 0);
    for (int d = 0; d < run.count(); ++d) {
        int evens = 0;
        bool whole = true;
        for (int p = 0; p < n; ++p) {
            const int v = run.value(d, p);
            whole = whole && v >= 0;
            evens += v % 2 == 0 ? 1 : 0;
        }
        if (whole) // a drawing with a number missing has no split of all its numbers
            ++counts[evens];
    }
    OmenwickReport report;
    for (int e = 0; e <= n; ++e)
        report.rows.append({QString::number(e), QString::number(n - e), QString::number(counts.at(e))});
    return report;
}

} // namespace OmenwickReports
