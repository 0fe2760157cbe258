#pragma once

#include <QString>

class Database;

// LOTTERIES as databases before this version made it declared its texts "string", which SQLite
// reads with numeric affinity: a lottery named "007" was kept as 7, "1E3" as 1000, a drawing
// time "0930" as 930. Such a table is rebuilt once with the program's declarations
// (Schema::createLotteries), keeping its rows, their order and its indices; a value already
// turned into a number stays that number, written as a text.
namespace LotteriesTexts {

enum class Result {
    Current, // declared as the program declares it, or of other columns: left alone
    Rebuilt,
    Failed // nothing changed; `error` says why
};

// Rebuilds LOTTERIES in a transaction of its own when a column of texts is declared
// otherwise. Call it while no other work holds a transaction on `db`.
Result Update(Database &db, QString *error);

} // namespace LotteriesTexts
