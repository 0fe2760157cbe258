#pragma once

#include <QString>

#include <optional>

class Database;

// What the checker reads of the chosen lottery's LOTTERIES row, and the one column it writes.
struct CheckLottery
{
    QString table;
    int numbersDrawn = 0;
    int numbersPlayed = 0;
    int lotteryType = 0;
    qint64 settings = 0; // CHECKNUMBERS, 0 when empty (see CheckSettings)

    // The row named `name` (bound, so any name is safe); none, with the reason for the user in
    // `error` when given, when there is no such row, the query fails, the row holds values no
    // lottery can have (LotteryRow::Find), or its drawing table is one reading would run more
    // than the rows of (Schema::DrawingTableProblem).
    static std::optional<CheckLottery> Load(Database &db, const QString &name, QString *error = nullptr);
    // Stores `value` as CHECKNUMBERS of the lottery whose table is `table`, and commits. False,
    // with nothing stored, when the statement or the commit fails or the lottery is gone.
    static bool StoreSettings(Database &db, const QString &table, qint32 value);
};
