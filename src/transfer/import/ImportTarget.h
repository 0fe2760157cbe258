#pragma once

#include "core/LotteryRow.h"

#include <QString>

#include <optional>

class Database;

// The lottery an import fills: its LOTTERIES row, with the drawing time in four digits (the
// form the drawing tables keep).
struct ImportTarget : LotteryRow
{
    // The LOTTERIES row named `name` (a bound value); nothing, with `error` set, when there
    // is none, it holds values no lottery can have (LotteryRow::Find), its table name is not one of ours, its
    // drawing table is no real table of the program's form (Schema::DrawingTableProblem), or it draws more
    // numbers than an import handles.
    static std::optional<ImportTarget> load(Database &db, const QString &name, QString *error);

    // LotteryPools::bonusNumbers of this lottery.
    int bonusNumbers() const;
};
