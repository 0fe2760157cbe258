#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

// The thirteen statistics of a number set and the filter fundamentals: their averages and
// deviations over the most recent drawings, and the hot, medium, cold, low, middle, high,
// even and odd numbers of those drawings.
namespace Engine {

// The statistics in the order of the fundamentals' table and of its logged columns.
enum class Statistic {
    ArithMean,
    GeoMean,
    HarmMean,
    High,
    Low,
    Median,
    PopSD,
    Range,
    Sum,
    TruncMean,
    VarianceSD,
    VarianceSPD,
    WinMean
};
constexpr int StatisticCount = 13;

// Each takes the numbers in the order given (the engine always passes them ascending); an
// empty set gives 0. A set holding 0 has harmonic and geometric mean 0. With fewer than
// three numbers the truncated and the winsorized mean are the arithmetic mean: there is no
// inner number to keep. No statistic gives NaN or an infinity.
double F_CalcArithMean(const QVector<int> &x);
double F_CalcGeoMean(const QVector<int> &x);
double F_CalcHarmMean(const QVector<int> &x);
double F_CalcHigh(const QVector<int> &x);
double F_CalcLow(const QVector<int> &x);
double F_CalcMedian(const QVector<int> &x);
double F_CalcPopSD(const QVector<int> &x);
double F_CalcRange(const QVector<int> &x);
double F_CalcSum(const QVector<int> &x);
double F_CalcTruncMean(const QVector<int> &x);
double F_CalcVarianceSD(const QVector<int> &x);
double F_CalcVarianceSPD(const QVector<int> &x);
double F_CalcWinMean(const QVector<int> &x);

double Calculate(Statistic statistic, const QVector<int> &numbers);

// Averages (…Avg) and population standard deviations (…Dev) of the statistics over the
// sampled drawings.
struct FILVAR
{
    double ArithMeanAvg = 0, ArithMeanDev = 0;
    double HarmMeanAvg = 0, HarmMeanDev = 0;
    double HighAvg = 0, HighDev = 0;
    double LowAvg = 0, LowDev = 0;
    double MedianAvg = 0, MedianDev = 0;
    double PopSDAvg = 0, PopSDDev = 0;
    double RangeAvg = 0, RangeDev = 0;
    double SumAvg = 0, SumDev = 0;
    double TruncMeanAvg = 0, TruncMeanDev = 0;
    double VarianceSDAvg = 0, VarianceSDDev = 0;
    double VarianceSPDAvg = 0, VarianceSPDDev = 0;
    double WinMeanAvg = 0, WinMeanDev = 0;
    double GeoMeanAvg = 0, GeoMeanDev = 0;

    double average(Statistic statistic) const;
    double deviation(Statistic statistic) const;
    void set(Statistic statistic, double average, double deviation);
};

// The numbers of the sample's range lo..hi by how often they were drawn (hot, medium and
// cold, each in order of rising count) and by place (low, middle, high, even, odd, ascending).
struct FilterSets
{
    QVector<int> HOTSET, MEDSET, COLDSET, LOWSET, MIDSET, HIGHSET, EVENSET, ODDSET;
};

struct Fundamentals
{
    FILVAR averages;
    FilterSets sets;
};

// The fundamentals of a sample of drawings, most recent first, each drawing's numbers as
// read from the work list. An empty sample leaves everything at zero and every set empty.
Fundamentals PrepFilterSample(const QVector<QVector<int>> &sample);

// The detail lines PrepFilter writes: per drawing its numbers and its 13 statistics, then
// the averages and the deviations, each value written with `precision`.
QStringList FundamentalsLog(const QVector<QVector<int>> &sample, const FILVAR &averages,
                            const QString &precision);

} // namespace Engine
