/*
 * Computes thirteen statistics of a number set and condenses a sample of drawings into filter
 * fundamentals. PrepFilterSample runs every statistic over every drawing through Calculate, stores
 * mean and deviation in FILVAR, and lets filterSets sort the numbers by frequency and place.
 * FundamentalsLog calculates the per-drawing values again for the log and takes the averages from
 * the FILVAR it is given.
 */
#include "engine/Statistics.h"

#include "platform/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Engine {

namespace {

double sumOf(const QVector<int> &x)
{
    // The 0.0 start value makes the whole sum run in double; an int 0 would add in int and could
    // overflow.
    return std::accumulate(x.begin(), x.end(), 0.0);
}

double squaredDifferences(const QVector<int> &x)
{
    const double m = F_CalcArithMean(x);
    double total = 0;
    for (const int v : x)
        total += (v - m) * (v - m);
    return total;
}

// Works on its own copy, so the caller's order survives.
QVector<int> sorted(QVector<int> x)
{
    std::sort(x.begin(), x.end());
    return x;
}

} // namespace

double F_CalcArithMean(const QVector<int> &x)
{
    return x.isEmpty() ? 0.0 : sumOf(x) / x.size();
}

double F_CalcGeoMean(const QVector<int> &x)
{
    if (x.isEmpty())
        return 0.0;
    double product = 1.0;
    for (const int v : x)
        product *= v;
    // A zero or negative product gives 0, which keeps pow from taking a root of a negative number.
    // For 2 and 8 the product is 16 and the result 4.
    return product <= 0.0 ? 0.0 : std::pow(product, 1.0 / x.size());
}

double F_CalcHarmMean(const QVector<int> &x)
{
    double reciprocals = 0;
    for (const int v : x) {
        if (v == 0)
            return 0.0; // 1/0 is infinite: the mean falls to 0
        reciprocals += 1.0 / v;
    }
    return x.isEmpty() ? 0.0 : x.size() / reciprocals;
}

double F_CalcHigh(const QVector<int> &x)
{
    return x.isEmpty() ? 0.0 : *std::max_element(x.begin(), x.end());
}

double F_CalcLow(const QVector<int> &x)
{
    return x.isEmpty() ? 0.0 : *std::min_element(x.begin(), x.end());
}

// Reads the middle positions without sorting, so the result is the median only for ordered input.
// For 1, 4, 6, 9 it averages positions 1 and 2 to 5.
double F_CalcMedian(const QVector<int> &x)
{
    const qsizetype n = x.size();
    if (n == 0)
        return 0.0;
    if (n % 2 == 1)
        return x.at(n / 2);
    return (x.at(n / 2 - 1) + double(x.at(n / 2))) / 2.0;
}

double F_CalcPopSD(const QVector<int> &x)
{
    return std::sqrt(F_CalcVarianceSD(x));
}

double F_CalcRange(const QVector<int> &x)
{
    return F_CalcHigh(x) - F_CalcLow(x);
}

double F_CalcSum(const QVector<int> &x)
{
    return sumOf(x);
}

double F_CalcTruncMean(const QVector<int> &x)
{
    if (x.size() < 3)
        return F_CalcArithMean(x);
    // Sorting puts the extremes at both ends, so input order doesn't matter here. For 1, 5, 6, 20
    // the sum 32 loses 1 and 20, and 11 / 2 gives 5.5.
    const QVector<int> s = sorted(x);
    return (sumOf(s) - s.first() - s.last()) / double(s.size() - 2);
}

double F_CalcVarianceSD(const QVector<int> &x)
{
    return x.isEmpty() ? 0.0 : squaredDifferences(x) / x.size();
}

double F_CalcVarianceSPD(const QVector<int> &x)
{
    return x.isEmpty() ? 0.0 : squaredDifferences(x) / (x.size() + 1);
}

double F_CalcWinMean(const QVector<int> &x)
{
    if (x.size() < 3)
        return F_CalcArithMean(x);
    QVector<int> w = x;
    // Replaces the ends by position, not by size, so unlike the truncated mean this needs ordered
    // input. 1, 5, 6, 20 becomes 5, 5, 6, 6 with mean 5.5. The minimum of three numbers gives both
    // ends a neighbour.
    w.first() = w.at(1);
    w.last() = w.at(w.size() - 2);
    return F_CalcArithMean(w);
}

double Calculate(Statistic statistic, const QVector<int> &numbers)
{
    // Without a default label, compilers can warn when a new enumerator lacks a case.
    switch (statistic) {
    case Statistic::ArithMean:
        return F_CalcArithMean(numbers);
    case Statistic::GeoMean:
        return F_CalcGeoMean(numbers);
    case Statistic::HarmMean:
        return F_CalcHarmMean(numbers);
    case Statistic::High:
        return F_CalcHigh(numbers);
    case Statistic::Low:
        return F_CalcLow(numbers);
    case Statistic::Median:
        return F_CalcMedian(numbers);
    case Statistic::PopSD:
        return F_CalcPopSD(numbers);
    case Statistic::Range:
        return F_CalcRange(numbers);
    case Statistic::Sum:
        return F_CalcSum(numbers);
    case Statistic::TruncMean:
        return F_CalcTruncMean(numbers);
    case Statistic::VarianceSD:
        return F_CalcVarianceSD(numbers);
    case Statistic::VarianceSPD:
        return F_CalcVarianceSPD(numbers);
    case Statistic::WinMean:
        return F_CalcWinMean(numbers);
    }
    return 0.0;
}

namespace {

// Pointers to members rather than values, so a single table serves both reading and writing a
// FILVAR.
struct FieldPair
{
    double FILVAR::*average;
    double FILVAR::*deviation;
};

FieldPair fieldsOf(Statistic statistic)
{
    switch (statistic) {
    case Statistic::ArithMean:
        return {&FILVAR::ArithMeanAvg, &FILVAR::ArithMeanDev};
    case Statistic::GeoMean:
        return {&FILVAR::GeoMeanAvg, &FILVAR::GeoMeanDev};
    case Statistic::HarmMean:
        return {&FILVAR::HarmMeanAvg, &FILVAR::HarmMeanDev};
    case Statistic::High:
        return {&FILVAR::HighAvg, &FILVAR::HighDev};
    case Statistic::Low:
        return {&FILVAR::LowAvg, &FILVAR::LowDev};
    case Statistic::Median:
        return {&FILVAR::MedianAvg, &FILVAR::MedianDev};
    case Statistic::PopSD:
        return {&FILVAR::PopSDAvg, &FILVAR::PopSDDev};
    case Statistic::Range:
        return {&FILVAR::RangeAvg, &FILVAR::RangeDev};
    case Statistic::Sum:
        return {&FILVAR::SumAvg, &FILVAR::SumDev};
    case Statistic::TruncMean:
        return {&FILVAR::TruncMeanAvg, &FILVAR::TruncMeanDev};
    case Statistic::VarianceSD:
        return {&FILVAR::VarianceSDAvg, &FILVAR::VarianceSDDev};
    case Statistic::VarianceSPD:
        return {&FILVAR::VarianceSPDAvg, &FILVAR::VarianceSPDDev};
    case Statistic::WinMean:
        return {&FILVAR::WinMeanAvg, &FILVAR::WinMeanDev};
    }
    return {&FILVAR::ArithMeanAvg, &FILVAR::ArithMeanDev};
}

// Both ends are inclusive, and from above to gives an empty list, which filterSets relies on for
// small ranges.
QVector<int> range(int from, int to, int step = 1)
{
    QVector<int> numbers;
    for (int v = from; v <= to; v += step)
        numbers.append(v);
    return numbers;
}

FilterSets filterSets(const QVector<QVector<int>> &sample)
{
    FilterSets sets;
    // These bounds start crossed and stay so when the sample holds no number; the check below then
    // returns empty sets.
    int lo = 999;
    int hi = -1;
    for (const auto &row : sample) {
        for (const int v : row) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    if (hi < lo)
        return sets;
    const int size = hi - lo + 1;
    // The outer two groups get the rounded third and the middle one takes the rest, which is never
    // negative. 49 numbers split into 16, 17 and 16; two numbers split into 1, 0 and 1.
    const int third = int(std::lround(size / 3.0));

    // Indexed by distance from lo. Numbers within the range that were never drawn keep count 0 and
    // so sort to the cold end.
    QVector<int> counts(size, 0);
    for (const auto &row : sample) {
        for (const int v : row)
            ++counts[v - lo];
    }
    QVector<int> byCount = range(lo, hi);
    // The stable sort keeps equally frequent numbers ascending, so ties at a group border are
    // settled the same way each time: the smaller number lands in the colder group.
    std::stable_sort(byCount.begin(), byCount.end(),
                     [&](int a, int b) { return counts.at(a - lo) < counts.at(b - lo); });
    sets.COLDSET = byCount.mid(0, third);
    sets.MEDSET = byCount.mid(third, size - 2 * third);
    sets.HOTSET = byCount.mid(size - third);

    sets.LOWSET = range(lo, lo + third - 1);
    // With 1 to 49, low is 1 to 16, middle 17 to 33 and high 34 to 49.
    sets.MIDSET = range(lo + third, hi - third);
    sets.HIGHSET = range(hi - third + 1, hi);
    const int firstOdd = lo % 2 != 0 ? lo : lo + 1;
    sets.ODDSET = range(firstOdd, hi, 2);
    // When lo is odd the evens start one above it, otherwise at lo itself.
    sets.EVENSET = range(firstOdd == lo ? lo + 1 : lo, hi, 2);
    return sets;
}

} // namespace

double FILVAR::average(Statistic statistic) const
{
    return this->*fieldsOf(statistic).average;
}

double FILVAR::deviation(Statistic statistic) const
{
    return this->*fieldsOf(statistic).deviation;
}

void FILVAR::set(Statistic statistic, double average, double deviation)
{
    const FieldPair f = fieldsOf(statistic);
    this->*f.average = average;
    this->*f.deviation = deviation;
}

Fundamentals PrepFilterSample(const QVector<QVector<int>> &sample)
{
    Fundamentals result;
    const int rows = int(sample.size());
    // Guards the divisions by rows; filterSets copes with an empty sample by itself.
    if (rows > 0) {
        for (int s = 0; s < StatisticCount; ++s) {
            // The cast needs the enumerators to run from 0 without gaps and StatisticCount to
            // match them.
            const auto statistic = Statistic(s);
            QVector<double> values;
            values.reserve(rows);
            for (const auto &row : sample)
                values.append(Calculate(statistic, row));
            const double average = std::accumulate(values.begin(), values.end(), 0.0) / rows;
            double squares = 0;
            for (const double v : values)
                squares += (v - average) * (v - average);
            // Divides by the full row count, so a single drawing has deviation 0. Sums of 100, 120
            // and 140 give average 120 and deviation about 16.33.
            result.averages.set(statistic, average, std::sqrt(squares / rows));
        }
    }
    result.sets = filterSets(sample);
    return result;
}

QStringList FundamentalsLog(const QVector<QVector<int>> &sample, const FILVAR &averages,
                            const QString &precision)
{
    const QChar tab(QLatin1Char('\t'));
    QStringList lines;
    qsizetype count = 0;
    for (const auto &row : sample) {
        count = row.size();
        QString line;
        for (const int v : row)
            line += QString::number(v) + tab;
        QStringList values;
        for (int s = 0; s < StatisticCount; ++s)
            values << Format(Calculate(Statistic(s), row), precision);
        lines << line + values.join(tab);
    }
    // Puts the label in the column of the last number, so averages and deviations line up under
    // their statistics. With six numbers per drawing that takes five tabs. The last row sets the
    // count, and the lower limit of 0 covers an empty sample.
    const QString lead(std::max<qsizetype>(count - 1, 0), tab);
    QStringList avg;
    QStringList dev;
    for (int s = 0; s < StatisticCount; ++s) {
        avg << Format(averages.average(Statistic(s)), precision);
        dev << Format(averages.deviation(Statistic(s)), precision);
    }
    lines << lead + QStringLiteral("AVG:") + tab + avg.join(tab);
    lines << lead + QStringLiteral("SD:") + tab + dev.join(tab);
    return lines;
}

} // namespace Engine
