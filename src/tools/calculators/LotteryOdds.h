#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// The odds of matching m of the k numbers drawn from a pool of N, and of naming every
// position of a digit game.
namespace LotteryOdds {

// n! in double precision; 0! is 1.
double Factorial(std::uint64_t n);
// C(n, r) as n! / ((n - r)! r!).
double CalcOdds(int n, int r);

// Whether m matches can occur at all: a ticket of k numbers out of N matches at least
// 2k - N of the k drawn, and at most k.
bool Possible(int N, int k, int m);
// "1:" and the odds of exactly m matches, rounded to the nearest whole number; for a count
// that cannot occur, a sentence that says so instead of a figure.
QString LottoOdds(int N, int k, int m);
// "1:" and values to the power of positions.
QString PickOdds(int values, int positions);
// The rows of the match list for k numbers drawn: "0" to k.
QStringList MatchRows(int k);

} // namespace LotteryOdds
