#pragma once

#include <QString>

class ListShuffler;
class Random;

// What the random set generators read of a lottery: its type, its pools and how many numbers
// a set holds, bonus numbers included (NUMBERSPLAYED for sets to play, NUMBERSDRAWN for
// invented drawings).
struct RandomSetRules
{
    int LotteryType = 0;
    int MinPool = 0;
    int MaxPool = 0;
    int MinBonPool1 = 0;
    int MaxBonPool1 = 0;
    int MinBonPool2 = 0;
    int MaxBonPool2 = 0;
    int NumDrwn = 0;
    QString TableName;
};

// One random number set at a time, as number-set text: lotto numbers two digits each,
// ascending, joined by "-" ("03-17-22-38-41-45"), a bonus number after " BB:", two after
// " B1:" and " B2:", digit-game digits unpadded in the order drawn ("7-0-3"). The main pool is
// shuffled whole by `shuffler`; every single value (bonus numbers, digits) comes from `values`.
class RandomSets
{
public:
    RandomSets(const RandomSetRules &rules, Random &values, ListShuffler &shuffler);

    // `count` numbers of the main pool; the empty text for a count below 1 or above the pool.
    QString GenRanNumSTD(int count);
    QString GenRanNumBon1();  // type 1: one bonus number from the first bonus pool
    QString GenRanNumBon22(); // type 2: one number from each bonus pool, equal or not
    QString GenRanNumBon21(); // type 5: two different numbers from the first bonus pool
    QString GenRanNumPick34();
    // The set of the lottery's type, by the member that serves it.
    QString Generate();

    // Why no set can be made for a lottery of `rules` (a type without a generator, a pool
    // smaller than the numbers a set takes from it, a type-5 bonus pool of one number), or the
    // empty text when sets can be made. Windows ask before they generate, so no draw is ever
    // asked to do the impossible.
    static QString Problem(const RandomSetRules &rules);
    // The digits of a digit game of `lotteryType`, 0 for the other types.
    static int DigitCount(int lotteryType);

private:
    RandomSetRules m_rules;
    Random &m_values;
    ListShuffler &m_shuffler;
};
