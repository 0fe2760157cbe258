#pragma once

#include <QString>
#include <QStringList>

class Database;

// The creation statements of the three shared tables and their indices, word for word as
// every database of the program has them, and the layout of a lottery's drawing table.
// LOTTERIES declares its texts "text": older databases declared them "string", which SQLite
// reads with numeric affinity, so a name "007" was kept as 7 and a time "0930" as 930
// (LotteriesTexts rebuilds such a table once). LOTDEF and WHEELS keep their declarations:
// the catalogue's ids and the wheels' names never look like numbers.
namespace Schema {

QString createLotteries();
QStringList lotteriesIndices(); // in the order they are created
QString createLotdef();
QStringList lotdefIndices();
QString createWheels();
QStringList wheelsIndices();

// The highest count of number columns a drawing table may have.
constexpr int MaxNumbersDrawn = 999;

// "create table if not exists "L001" (DRAWDATE text primary key, DRAWTIME text, N1 integer,
// …, Nk integer)". Empty when `table` is no valid table name (Database::IsValidTableName) or
// `numbersDrawn` lies outside 1 to MaxNumbersDrawn.
QString drawingTableStatement(const QString &table, int numbersDrawn);

// Runs drawingTableStatement on `db` and leaves the change to the caller's Commit, so the
// table and the lottery's LOTTERIES row can be committed together. False, with nothing run,
// for a refused name or count, or when the statement fails (`db`'s error says why).
bool createDrawingTable(Database &db, const QString &table, int numbersDrawn);

} // namespace Schema
