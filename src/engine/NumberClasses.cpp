/*
 * Tests a number against fixed classes, by table lookup or by remainder, and counts over a list by
 * handing such a test to one shared counter. A number that occurs twice in a list counts twice.
 * The tables end below 100, so a larger number belongs to none of them; multiples of 3 have no
 * such limit.
 */
#include "engine/NumberClasses.h"

#include <algorithm>
#include <initializer_list>

namespace Engine {

namespace {

bool isOneOf(int number, std::initializer_list<int> members)
{
    return std::find(members.begin(), members.end(), number) != members.end();
}

template <typename Test> int countOf(const QVector<int> &numbers, Test test)
{
    return int(std::count_if(numbers.begin(), numbers.end(), test));
}

} // namespace

bool IsPrime(int number)
{
    return isOneOf(number, {2,  3,  5,  7,  11, 13, 17, 19, 23, 29, 31, 37, 41,
                            43, 47, 53, 59, 61, 67, 71, 73, 79, 83, 89, 97});
}

bool IsTriangular(int number)
{
    return isOneOf(number, {0, 1, 3, 6, 10, 15, 21, 28, 36, 45, 55, 66, 78, 91});
}

bool Is3Factor(int number)
{
    return number != 0 && number % 3 == 0;
}

bool IsUlam(int number)
{
    return isOneOf(number, {1,  2,  3,  4,  6,  8,  11, 13, 16, 18, 26, 28, 36,
                            38, 47, 48, 53, 57, 62, 69, 72, 77, 82, 87, 97, 99});
}

int CountPrimes(const QVector<int> &numbers)
{
    return countOf(numbers, IsPrime);
}

int CountTriangular(const QVector<int> &numbers)
{
    return countOf(numbers, IsTriangular);
}

int Count3Factors(const QVector<int> &numbers)
{
    return countOf(numbers, Is3Factor);
}

int CountUlam(const QVector<int> &numbers)
{
    return countOf(numbers, IsUlam);
}

// Takes its list by value because it sorts it: 5-3-9-4 becomes 3-4-5-9, with two neighbouring
// pairs, and gives 3.
int CountAdjacents(QVector<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    int pairs = 0;
    for (qsizetype i = 1; i < numbers.size(); ++i) {
        // Equal neighbours differ by 0 and make no pair: 3-3-4 has one pair and gives 2.
        if (numbers.at(i) == numbers.at(i - 1) + 1)
            ++pairs;
    }
    return pairs == 0 ? 0 : pairs + 1;
}

int CountRepeats(const QVector<int> &numbers, const QVector<int> &reference)
{
    return countOf(numbers, [&](int n) { return reference.contains(n); });
}

} // namespace Engine
