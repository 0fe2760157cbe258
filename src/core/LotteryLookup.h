#pragma once

#include "core/LotteryRow.h"

#include <QString>

#include <optional>

class Database;

// Small questions about LOTTERIES and the drawing tables of the shared connection. None
// shows a message of its own: the caller words its refusal. Names and tables given here
// reach SQL only as bound values or as checked, quoted table names.
namespace GlobalModule {

// Row count of `table`, or -1 when it cannot be read: missing, or not a valid table name
// (Database::IsValidTableName), which never reaches SQL.
int TableExists(const QString &table);

// The row of the lottery named `name`, checked as every reader checks it (LotteryRow::Find);
// Failed when there is no open database.
LotteryRow::Found FindLottery(const QString &name);

// True when a LOTTERIES row has this LOTTERYNAME, letter case aside as the rows' relations
// compare names (LotteryRelations: "lotto" is the name of "Lotto").
bool LotteryNameExists(const QString &name);

// The longest lottery name the program takes, typed or received.
constexpr int MaxLotteryNameLength = 40;

// True when every character of `name` is a letter A to Z (either case), a digit, a blank,
// "-", "'", "(" or ")". The empty name passes; callers test for it first.
bool CheckLotteryName(const QString &name);

// A name that passes CheckLotteryName, made from a name stored elsewhere (an older version's
// database): accents are dropped from letters ("Lotería" gives "Loteria"), blanks of any
// kind become one blank, every other character the rule refuses becomes "-" ("Century 5/100"
// gives "Century 5-100"), dashes and blanks at either end go, and the result is cut to
// MaxLotteryNameLength. A name that passes and holds a letter or digit comes back with only
// the blanks at its ends taken off; one whose letters were all lost, or that is left with no
// letter or digit, comes back empty.
QString FitLotteryName(const QString &name);

// LOTTERYNAME of the lottery whose drawing table is `table`, letter case aside as SQLite reads
// table names (LotteryRelations); empty when none.
QString LotteryTableExists(const QString &table);

// LOTTERYNAME of the virtual lottery that the lottery `name` belongs to; empty when none.
QString VLMember(const QString &name);

// The lowest number 000 to 999 that no LOTTERIES row's table or VIRTUALMEMBER uses (the text
// after the table's first letter, read as a number) and no note, link or playslip definition file left
// by a deleted lottery uses ("L003.txt" in Notes or Hyperlinks, "L003.dat" in Playslip Files), as
// three digits; empty when all are taken. A drawing table that has no LOTTERIES row ("L004"
// left behind) keeps its number as well, and so does a LOTID of a table's form ("l004"). Callers
// put "L" or "V" in front.
QString GenLotteryTableName();
// The same on any connection (a worker's), reporting nothing: no value when LOTTERIES or the
// list of tables cannot be read.
std::optional<QString> FreeTableNumber(Database &db);

// Number of built-in ("D") lotteries the reader gives; 0 when the count cannot be read.
int GetBILotteryCount();

// Each row's type letter (TABLETYPE) is the first letter of its drawing table's name, in capitals: rows
// where they came apart are mended and committed. Rows that agree are not written, so a
// start that changes nothing takes no write lock (another program may hold the database).
// False when a read or the mending fails.
bool MendTableTypes();

} // namespace GlobalModule
