/*
 * Works out lottery odds in double precision and formats them as "1:" and a figure. LottoOdds
 * first turns away match counts that cannot occur, then divides the number of possible draws by
 * the number that match in exactly m places; PickOdds is a plain power.
 */
#include "tools/calculators/LotteryOdds.h"

#include "platform/NumberFormat.h"

#include <cmath>

namespace LotteryOdds {

double Factorial(std::uint64_t n)
{
    double result = 1.0;
    for (; n > 0; --n)
        result *= double(n);
    return result;
}

double CalcOdds(int n, int r)
{
    // Keeps n - r from going negative, which the unsigned cast below would turn into a huge loop
    // count.
    if (r < 0 || r > n)
        return 0.0;
    return Factorial(std::uint64_t(n)) / (Factorial(std::uint64_t(n - r)) * Factorial(std::uint64_t(r)));
}

bool Possible(int N, int k, int m)
{
    return k >= 0 && k <= N && m >= 0 && m <= k && m >= 2 * k - N;
}

QString LottoOdds(int N, int k, int m)
{
    if (m > k)
        return QStringLiteral("Impossible: only %1 numbers are drawn.").arg(k);
    if (!Possible(N, k, m))
        return QStringLiteral("Impossible: with %1 of %2 drawn, %3 numbers always match.")
            .arg(k)
            .arg(N)
            .arg(2 * k - N);
    const double total = CalcOdds(N, k);
    // With N = 49, k = 6 and m = 3 this is 13983816 / (20 * 12341) = 56.66, shown as 1:57.
    const double odds = m == k ? total : total / (CalcOdds(k, m) * CalcOdds(N - k, k - m));
    return QStringLiteral("1:") + Format(std::round(odds), u"###,###,###,###");
}

QString PickOdds(int values, int positions)
{
    return QStringLiteral("1:") + Format(std::pow(double(values), double(positions)), u"###,###,###");
}

QStringList MatchRows(int k)
{
    QStringList rows;
    for (int i = 0; i <= k; ++i)
        rows << QString::number(i);
    return rows;
}

} // namespace LotteryOdds
