#pragma once

#include <QString>

// How many numbers one drawing may have for the imports and the exports. Both sides read
// this one limit, so a lottery that one of them refuses the other refuses too, with the
// same words, before any file is written or any row stored.
namespace DrawingLimits {

constexpr int MaxNumbersPerDrawing = 99;

inline bool fits(int numbersDrawn)
{
    return numbersDrawn >= 1 && numbersDrawn <= MaxNumbersPerDrawing;
}

// The refusal for a lottery that draws `numbersDrawn` numbers.
inline QString tooManyNumbersMessage(const QString &lotteryName, int numbersDrawn)
{
    return QStringLiteral("The lottery \"%1\" draws %2 numbers a drawing; drawings can be imported and exported "
                          "only for lotteries of 1 to %3 numbers.")
        .arg(lotteryName)
        .arg(numbersDrawn)
        .arg(MaxNumbersPerDrawing);
}

} // namespace DrawingLimits
