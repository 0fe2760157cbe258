#pragma once

#include <QVector>

// The fixed number classes the filters test (prime, triangular, factor of 3, Ulam) and the
// counts they share.
namespace Engine {

bool IsPrime(int number);      // the primes below 100
bool IsTriangular(int number); // n(n+1)/2 for n = 0 to 13; 0 is one
bool Is3Factor(int number);    // any multiple of 3 but 0
bool IsUlam(int number);       // the Ulam sequence 1, 2, 3, 4, 6, … up to 99

int CountPrimes(const QVector<int> &numbers);
int CountTriangular(const QVector<int> &numbers);
int Count3Factors(const QVector<int> &numbers);
int CountUlam(const QVector<int> &numbers);

// With p neighbouring places of the sorted numbers that differ by exactly one: 0 when p is
// 0, else p + 1 (a run of k gives k, two separate pairs give 3).
int CountAdjacents(QVector<int> numbers);
// How many of `numbers` occur among `reference`.
int CountRepeats(const QVector<int> &numbers, const QVector<int> &reference);

} // namespace Engine
