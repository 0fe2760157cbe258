#pragma once

#include <QString>

// A lottery's drawing table name, as it comes from LOTTERIES or a backup file: it must pass
// the identifier rule (Database::IsValidTableName) and must not name one of the program's own
// tables (LOTTERIES, LOTDEF, WHEELS) or SQLite's (sqlite_…), which a drop or a replay of
// lottery data must never touch.
namespace LotteryTableName {

bool IsValid(const QString &name);
// Why `name` is refused, for a message; empty when it is valid.
QString Problem(const QString &name);

} // namespace LotteryTableName
