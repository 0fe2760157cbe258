#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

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

// "create table if not exists main."L001" (DRAWDATE text primary key, DRAWTIME text, N1 integer,
// …, Nk integer)". Empty when `table` is no valid table name (Database::IsValidTableName) or
// `numbersDrawn` lies outside 1 to MaxNumbersDrawn.
QString drawingTableStatement(const QString &table, int numbersDrawn);

// The index a lottery's drawing table has on its drawing times, and the statement that makes it
// ("create index main."L001_DRAWTIME" on "L001"(DRAWTIME)"; empty for no valid table name).
QString drawingTimeIndex(const QString &table);
QString drawingTimeIndexStatement(const QString &table);

// Whether `name` (letter case aside, as SQLite reads names) is one the program owns or may
// make a table or an index under: LOTTERIES, LOTDEF, WHEELS and their indices, a drawing table
// of the forms the program gives them (its type letter D, L or V and three digits) and its
// drawing-time index, a scratch table (ScratchTables), and the drawing tables `namedTables`
// holds (NamedDrawingTables) with their drawing-time indices.
bool IsProgramName(const QString &name, const QSet<QString> &namedTables);
// The drawing tables LOTTERIES and the catalogue (LOTDEF) name, lower-cased; what cannot be read
// adds nothing.
QSet<QString> NamedDrawingTables(Database &db);

// Why the rows of `table` are not read as the drawings of a lottery of `numbersDrawn` numbers
// (of any count from 1 up when `numbersDrawn` is AnyNumbersDrawn), as SQLite itself reads the
// table (never the text of its CREATE): it is read when it is a real table of the database
// (not a temporary one, a view, a virtual table, or one SQLite itself provides), with no
// temporary table or view of its name beside it, whose columns are exactly the program's:
// DRAWDATE and DRAWTIME of type TEXT, N1 to Nk of type INTEGER, in that order, none of them
// computed, DRAWDATE its key and nothing else. An index, a trigger or a constraint beside the
// columns changes no row a SELECT reads, so they do not matter here. Empty when the table is
// of that form, and when nothing of that name exists. Every reader of a drawing table asks it
// (or QuotedToRead) first.
constexpr int AnyNumbersDrawn = -1;
QString DrawingTableReadProblem(Database &db, const QString &table, int numbersDrawn = AnyNumbersDrawn);
// Why `table` is not written as the drawing table of such a lottery: it is written only when it
// is exactly what the program makes. Beyond what a reader needs: no column NOT NULL or with a
// DEFAULT, no STRICT, no WITHOUT ROWID, no foreign key, its key ascending in SQLite's own
// order (BINARY) with no other UNIQUE, no index but the key's and drawingTimeIndexStatement's
// (as SQLite reports each index's columns, order, collation, uniqueness and WHERE), no trigger
// on it, and the text SQLite keeps of its CREATE byte for byte the program's (ASCII letter case
// aside), which is all that shows a CHECK, a conflict clause or a COLLATE of a column outside
// the key. Anything else could run an expression the program did not write whenever a drawing
// is stored, or turn a repeated drawing into nothing or into a replacement where the program
// counts on its key's refusal. A refusal names what removes the difference (the DROP of an
// index or a trigger, or Optimize Database, which makes the table again in the program's form),
// never a command that removes the lottery. Empty when the table is of that form, and when
// nothing of that name exists. Every writer of a drawing table asks it (or QuotedToWrite)
// first, and every naming of one (a script's LOTTERIES or LOTDEF write, a new lottery taking a
// table that is already there).
QString DrawingTableProblem(Database &db, const QString &table, int numbersDrawn = AnyNumbersDrawn);
// The quoted name of `table` in the main schema (Database::QuoteMainTable) for a statement that
// reads its rows (QuotedToRead) or writes them (QuotedToWrite); empty, with `problem` set, when
// the name is no valid table name or DrawingTableReadProblem, or DrawingTableProblem, finds one.
QString QuotedToRead(Database &db, const QString &table, QString *problem);
QString QuotedToWrite(Database &db, const QString &table, QString *problem);
// What a reader tells when QuotedToRead refused `table`, the drawing table of `lottery`, for
// `problem`.
QString NotReadMessage(const QString &lottery, const QString &table, const QString &problem);

// The statement that drops the index or trigger (`type`) `name` of main, for a refusal that says
// how to remove what another program put beside a drawing table: drop index "XL011".
QString DropStatement(const QString &type, const QString &name);

// Whether main holds no table or view named `table` (letter case aside): a LOTTERIES row of that
// table is an orphan, whose drawings are gone. Nothing when the schema cannot be read.
std::optional<bool> DrawingTableMissing(Database &db, const QString &table);

// Whether the index `index` holds plain columns of all its table's rows (no expression, no
// WHERE), as every index the program makes does: another one runs an expression at every row
// written, and when it is made again.
bool IsPlainIndex(Database &db, const QString &index);

// Runs drawingTableStatement on `db` and leaves the change to the caller's Commit, so the
// table and the lottery's LOTTERIES row can be committed together. False, with nothing run,
// for a refused name or count, or when the statement fails (`db`'s error says why). A table
// of that name is taken as it stands only when DrawingTableProblem finds nothing in it; any
// other table or view of the name fails the statement ("already exists").
bool createDrawingTable(Database &db, const QString &table, int numbersDrawn);

} // namespace Schema
