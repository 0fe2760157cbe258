#pragma once

#include "core/LotteryPools.h"

#include <QString>

#include <optional>

class Database;

// The lottery an import fills: its drawing table, drawing time, how many numbers a drawing
// has and the pool each of them comes from.
struct ImportTarget
{
    QString name;
    QString table;
    QString drawTime;
    int numbersDrawn = 0;
    int fieldSize = 0;
    int lotteryType = 0;
    int minPool = 0, maxPool = 0;
    int minBonus1 = 0, maxBonus1 = 0;
    int minBonus2 = 0, maxBonus2 = 0;

    // The LOTTERIES row named `name` (a bound value); nothing, with `error` set, when there
    // is none, its table name is not one of ours, or it draws more numbers than an import
    // handles.
    static std::optional<ImportTarget> load(Database &db, const QString &name, QString *error);

    LotteryPools pools() const;
    // LotteryPools::poolOf and bonusNumbers of this lottery.
    std::pair<int, int> poolOf(int index) const;
    int bonusNumbers() const;
};
