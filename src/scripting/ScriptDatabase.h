#pragma once

#include <QString>

class Database;

namespace scripting {
class ScriptHost;
class Scripter;
}

// What scripts read from and run on the lottery database. A failed statement shows in the
// result, never in a dialog: each function names the text or number it gives then. A table
// name that a script gives must be a plain identifier (letters, digits, underscores, a letter
// first); any other name is refused as a failed statement would be, and never reaches SQL.
// `db` may be null (no database open): every function then fails the same way.
namespace scripting::ScriptDatabase {

// NUMBERSDRAWN to MAXBONUSPOOLNUMBER2 and LOTTERYNAME of the lottery whose LOTTERYTABLE is
// `table`, joined by ","; empty when the query fails, no lottery has that table or its row
// holds values no lottery can have (LotteryRow::Find).
QString GameParams(Database *db, const QString &table);
// The greatest DRAWDATE of `table` as stored; "NO SUCH TABLE ('<table>')" when the query
// fails or `table` is a view (a view is not read: these statements run outside the bounds of
// a script's own); empty for a table without drawings.
QString LastDraw(Database *db, const QString &table);
// The rows of `table`; 0 when the query fails or `table` is a view.
int RecordCount(Database *db, const QString &table);
// One line per column: name, declared type and whether it belongs to the primary key
// ("True"/"False"), joined by ","; "ERROR" when the table cannot be read.
QString TableSchema(Database *db, const QString &table);
// A script's own statements (Execute, Select) run under ScriptStatementRules: the program's
// database only, read-only PRAGMAs, bounded values and memory, and Stop heard while they run.
// A refusal, a value past its length or a statement past its memory fail as those rules say;
// a text of more than one statement is refused.

// Runs the script's own statement: "OK", or the database's message. No commit of its own.
// The rows a query gives are read and dropped. The transaction it opens belongs to the run's
// host until FinishRun (see Database::OwnerScope): a command that runs while the script yields
// can neither commit nor drop it, and is refused if it would write.
QString Execute(Database *db, const QString &sql, Scripter &run);
// Saves a run's writes: SQLExecute commits nothing, so a run that changed data would otherwise
// leave its transaction open, holding the write lock against the program's workers and
// refusing the program's commands. Commits what the runs of `host` left pending (a failed
// commit rolls back); empty when all is well, else the database's message.
QString SaveRunChanges(Database *db, const ScriptHost &host);
// The same for a run that goes on after it (GenerateSuggestions): what the commit adds to the
// database and its WAL counts toward the run's disk bound (RunDiskUse).
QString SaveRunChanges(Database *db, Scripter &run);
// Ends a run: as SaveRunChanges, except that a run `cutShort` (by a run-time error or a Stop)
// inside a transaction the script began itself (BEGIN, SAVEPOINT) has that transaction rolled
// back, so half a change is never kept; and nothing the run made in the temp schema outlives
// it; no page limit of its statements is left (Database::ClearPageLimits); the program's own
// statements get SQLite's functions back (Database::RestoreSQLiteFunctions).
// Empty when all is well, else the database's message.
QString FinishRun(Database *db, const ScriptHost &host, bool cutShort);
// What the user is told when FinishRun fails with `reason`.
QString UnsavedChangesMessage(const QString &reason);
// Runs the script's own query: one line per record, its fields as text separated by TAB, no
// heading; "RecordSet is NIL." when the query fails. A result longer than a script's text may
// be ends the query with an out-of-memory run-time exception (script::NativeFailure); the
// text counts against the run's memory budget while it grows, and each row as work.
QString Select(Database *db, const QString &sql, Scripter &run);

} // namespace scripting::ScriptDatabase
