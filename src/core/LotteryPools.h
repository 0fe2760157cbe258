#pragma once

#include <QList>

#include <optional>
#include <utility>

// The numbers a lottery's drawings may hold, as its LOTTERIES row gives them: each main number
// within the main pool, the bonus balls (the last one or two numbers of the bonus types 1, 2
// and 5) within their bonus pools. Every reader of drawings that checks a number's range asks
// here, so they all agree.
struct LotteryPools
{
    int type = 0;
    int numbersDrawn = 0;
    int minPool = 0;
    int maxPool = 0;
    int minBonus1 = 0;
    int maxBonus1 = 0;
    int minBonus2 = 0;
    int maxBonus2 = 0;

    // Lowest and highest value allowed for number `index` (0-based) of a drawing.
    std::pair<int, int> poolOf(int index) const;
    // How many of the trailing numbers are bonus numbers: one for lottery type 1, two for
    // types 2 and 5, else none.
    int bonusNumbers() const;
    // True when there are exactly numbersDrawn numbers and each lies within its pool.
    bool accepts(const QList<int> &numbers) const;
    // The index of the first number that lies outside its pool; nothing when every one lies
    // within its own.
    std::optional<int> outsideAt(const QList<int> &numbers) const;
    // True when two numbers of one drum are the same in a game whose drums give each number
    // once (every game but the digit games): two main numbers, or the two bonus balls of type 5.
    // A bonus ball of its own drum may equal a main number.
    bool repeats(const QList<int> &numbers) const { return repeatedNumber(numbers).has_value(); }
    // The first number that two numbers of one drum give, as `repeats` finds them.
    std::optional<int> repeatedNumber(const QList<int> &numbers) const;
};
