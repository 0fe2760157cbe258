#pragma once

#include "tools/RandomSets.h"

#include <QString>

#include <optional>

class Database;

// What the random utilities read of a lottery's LOTTERIES row, found by its name (bound, so any
// name is safe).
struct RandomLottery
{
    QString name;
    QString table;
    QString drawTime;    // DRAWTIME in its four-digit form
    int drawingDays = 0; // bit 0 Sunday to bit 6 Saturday
    int numbersDrawn = 0;
    int numbersPlayed = 0;
    RandomSetRules rules; // NumDrwn left 0: the caller chooses the drawn or the played size

    // None, with the reason for the user in `refusal` when given, when there is no such row,
    // the query fails or the row holds values no lottery can have (LotteryRow::Find).
    static std::optional<RandomLottery> Load(Database &db, const QString &name, QString *refusal = nullptr);
    // The rules with `setSize` numbers a set.
    RandomSetRules Rules(int setSize) const;
};
