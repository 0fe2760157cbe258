/*
 * Decides which range each drawn number must lie in, and checks a list of numbers against these
 * ranges and for repeats. Bonus numbers stand at the end of a drawing, so positions are counted
 * from the last number backwards, and the lottery type says how many of them leave the main range.
 */
#include "core/LotteryPools.h"

#include "core/LotteryLists.h"

#include <algorithm>

std::pair<int, int> LotteryPools::poolOf(int index) const
{
    // With six numbers drawn, index 5 gives 0 and index 4 gives 1: type 2 then takes the second
    // bonus range for index 5 and the first for index 4.
    const int fromEnd = numbersDrawn - 1 - index; // 0 for the last number
    if (type == 1 && fromEnd == 0)
        return {minBonus1, maxBonus1};
    if (type == 2 && fromEnd == 1)
        return {minBonus1, maxBonus1};
    if (type == 2 && fromEnd == 0)
        return {minBonus2, maxBonus2};
    if (type == 5 && fromEnd <= 1 && numbersDrawn >= 2)
        return {minBonus1, maxBonus1};
    return {minPool, maxPool};
}

int LotteryPools::bonusNumbers() const
{
    switch (type) {
    case 1:
        return std::min(numbersDrawn, 1);
    case 2:
    case 5:
        return std::min(numbersDrawn, 2);
    default:
        return 0;
    }
}

bool LotteryPools::accepts(const QList<int> &numbers) const
{
    return numbers.size() == numbersDrawn && !outsideAt(numbers);
}

std::optional<int> LotteryPools::outsideAt(const QList<int> &numbers) const
{
    // A list shorter than the drawing is checked as far as it goes; accepts tests the length
    // itself.
    for (int i = 0; i < int(std::min<qsizetype>(numbers.size(), numbersDrawn)); ++i) {
        const auto [low, high] = poolOf(i);
        if (numbers.at(i) < low || numbers.at(i) > high)
            return i;
    }
    return std::nullopt;
}

std::optional<int> LotteryPools::repeatedNumber(const QList<int> &numbers) const
{
    if (!GlobalModule::IsLotto(type))
        return std::nullopt;
    const qsizetype bonus = std::min<qsizetype>(bonusNumbers(), numbers.size());
    // The drum of number `index`: 0 the main one, then one for each bonus ball, both bonus
    // balls of type 5 sharing one.
    const auto drumOf = [&](qsizetype index) -> qsizetype {
        const qsizetype fromEnd = numbers.size() - 1 - index;
        if (fromEnd >= bonus)
            return 0;
        // For type 2 and six numbers, index 5 gives 1 and index 4 gives 2, so equal bonus balls
        // are no repeat; type 5 gives 1 for both, so they are.
        return type == 5 ? 1 : 1 + fromEnd;
    };
    for (qsizetype i = 0; i < numbers.size(); ++i)
        for (qsizetype j = i + 1; j < numbers.size(); ++j)
            if (numbers.at(i) == numbers.at(j) && drumOf(i) == drumOf(j))
                return numbers.at(i);
    return std::nullopt;
}
