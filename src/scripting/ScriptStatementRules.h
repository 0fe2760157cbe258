#pragma once

#include "core/LotteryRelations.h"
#include "platform/Database.h"
#include "platform/SqliteTempFiles.h"
#include "scripting/RunDiskUse.h"

#include <QElapsedTimer>
#include <QSet>
#include <QString>

#include <optional>

namespace scripting {

class ScriptHost;
class Scripter;

// The transaction a run's statements open is the run's (its host's, so that a run cut short
// leaves it to the next run of the same window to finish): the commands the host lets run while
// the script yields can neither commit nor drop it (see Database::OwnerScope).
class RunOwnsItsWrites : public Database::OwnerScope
{
public:
    explicit RunOwnsItsWrites(const ScriptHost &host)
        : Database::OwnerScope(&host, QStringLiteral("A script that is still running"))
    {
    }
};

// The rules a script's own statement (SQLExecute, SQLSelect) runs under, for as long as the
// object lives; they never outlast the statement, so the program's own statements are free
// of them:
// - it touches the program's database only: ATTACH, DETACH and VACUUM INTO are refused, and
//   of the PRAGMAs only those that read a setting or the structure of the tables (a PRAGMA
//   that changes a setting would change the program's connection after the run);
// - no text or blob longer than MaxValueBytes is made or read, no LIKE or GLOB pattern is
//   longer than MaxPatternBytes, a statement calls at most MaxFunctionCalls SQL functions, only
//   those of an allow-list, and printf, instr, replace, trim, LIKE and GLOB keep to their bounds
//   (BoundedCalls), so that no single step of SQLite, which cannot be interrupted, holds the
//   run for long;
// - it makes no virtual table, no trigger (which would act on the program's own changes), no
//   temporary table or view named as a table of the database is, and no table, view or index
//   under a name the program owns or may create (Schema::IsProgramName; the program would read
//   the script's in place of its own, or fail to make its own); a table's DEFAULTs call only
//   functions of the allow-list, as its CHECKs do (SQLite looks at those when the table is
//   made, at DEFAULTs only when a row is added, by the script or later by the program): a
//   CREATE or ALTER whose result breaks these is undone and refused;
// - the program's tables keep the program's form: no index is added to them or dropped from
//   them and no ALTER changes them, and a statement that leaves a row of LOTTERIES or LOTDEF
//   naming anything but exactly the drawing table the program makes (Schema::DrawingTableProblem:
//   its form as SQLite reads it, its own indices only, no trigger, no temporary object of its
//   name, no table SQLite provides) is undone and refused, so that the program never
//   stores its drawings through the script's expressions, nor takes a script's table for a new
//   lottery's; and a statement that adds, changes or deletes rows of LOTTERIES is undone and
//   refused when it breaks a relation the rows kept before it (LotteryRelations: each drawing
//   table, LOTID and name one row's, letter case aside, every member of a virtual lottery a plain
//   lottery that names it exactly), since the refill, Clear and Delete act on the table a row
//   names and a backup holds only rows that keep them; what an older version left broken is
//   the reader's to refuse, and a statement that mends it passes;
// - its text is at most MaxStatementBytes long and holds one statement (a second one is
//   refused, not left unrun), and the memory SQLite takes to read it counts toward the
//   statement's bound below;
// - the statement may grow SQLite's heap by at most StatementHeapBytes, and never past what
//   the run's memory budget has left (looked at between rows and by the progress handler; a
//   row holds at most MaxColumns values and MaxFunctionCalls results of functions, each of
//   at most MaxValueBytes);
// - SQLite's temporary files for it (a sort, a statement journal, the temp schema) lie beside
//   the database, in the data folder, and grow by at most StatementTempBytes, and never past
//   what the run's memory budget has left (SqliteTempFiles::Bound);
// - what it adds to SQLite's files on the database's disk (the database, its WAL and
//   journals, the temporary files) leaves that disk Scripter::DiskReserve free, and what the
//   run's SQL holds on disk (the database's pages and the WAL's growth, the temp schema: see
//   RunDiskUse) stays within what Scripter::MaxDiskBytes leaves the run after its files; past
//   either the statement fails with run-time error 5, which names the bound, and SQLite
//   undoes the statement, or the transaction where it cannot undo the statement alone;
// - while it runs, the run's host answers its user, and a Stop ends it: a DELETE goes row by
//   row and a DROP TABLE deletes its rows so first (Database::SetStepwiseDeletes), a DROP
//   INDEX leaves the pages it frees as they are rather than overwriting each in one step, and a
//   statement a Stop ends leaves nothing of its change;
// - the transaction it opens belongs to the run (RunOwnsItsWrites).
class ScriptStatementRules
{
public:
    static constexpr int MaxValueBytes = 1024 * 1024;
    static constexpr int MaxPatternBytes = 50; // of LIKE and GLOB
    static constexpr int MaxFunctionCalls = 64;
    static constexpr int MaxColumns = 100; // of a result, a table, a list of values
    static constexpr qint64 StatementHeapBytes = 16 * 1024 * 1024;
    static constexpr qint64 StatementTempBytes = 512 * 1024 * 1024;
    // Room for one value of the longest length with the statement around it.
    static constexpr int MaxStatementBytes = 2 * MaxValueBytes;

    ScriptStatementRules(Database &db, const QString &sql, Scripter &run);
    ~ScriptStatementRules();
    ScriptStatementRules(const ScriptStatementRules &) = delete;
    ScriptStatementRules &operator=(const ScriptStatementRules &) = delete;

    // Asked before each cell of a row is copied (Database::SetCellCheck), until the rules end.
    void checkCells(Database::CellCheck check) { m_db.SetCellCheck(std::move(check)); }

    // After the statement succeeded: what a CREATE or ALTER made keeps to the rules above that
    // only its result shows (the DEFAULTs of a new or changed table, the new name of a renamed
    // one); otherwise the statement is undone and refused as failIfRuled refuses.
    void checkWhatItMade();

    // After a failed statement: a refusal of the rules is told to the user with the built-in's
    // code (builtins::Refusal); a value past its length or a statement past its memory raises
    // run-time error 5 (script::NativeFailure), and past the run's budget ends the run
    // (script::MemoryExhausted), as does a text past its length. A text of several statements
    // is refused. A full disk raises run-time error 6 with the reason. Any other failure
    // returns: the statement's message says it.
    void failIfRuled();

private:
    // Sets allows as the connection's guard.
    void guard();
    bool allows(Database::Access access, const QString &object, const QString &argument);
    // False, with the refusal set, when `name` is one the program keeps for its own tables.
    bool freeName(const QString &name);
    // The refusal of the first DEFAULT of `table` that calls a function outside the allow-list;
    // empty when none does.
    QString defaultRefusal(const QString &schema, const QString &table);
    // Whether `sql` is a DROP INDEX.
    static bool dropsAnIndex(const QString &sql);
    // Lets the pages a DROP INDEX frees keep their bytes for this statement (the setting comes
    // back when the rules end).
    void keepDroppedPagesAsTheyAre();
    // Whether `sql` may write LOTTERIES or LOTDEF, the tables that name the drawing tables.
    static bool namesTheNamingTables(const QString &sql);
    // The refusal of the first name in LOTTERIES or LOTDEF that something answers to (a table
    // or view of main or temp, a table SQLite provides) and that is not exactly a drawing table
    // of the program's (Schema::DrawingTableProblem); empty when none.
    QString namedTableRefusal();
    // The refusal of a change of LOTTERIES after which its rows no longer stand to each other as
    // the program keeps them: a relation broken that was whole before it (LotteryRelations::
    // FirstNew); empty when it broke none.
    QString relationsRefusal();
    // What main and temp hold, as "schema.type.name", lower-cased.
    QSet<QString> objects() const;
    // Once SQLite has the statement ready to run: its rooms on disk (RunDiskUse).
    bool startStatement(const Database::StatementStart &start, QString &refusal);
    // Counts what the statement added to the run's disk, once.
    void settle();

    const RunOwnsItsWrites m_owner;
    Database &m_db;
    Scripter &m_run;
    const QString m_sql;
    const QString m_keyword; // the statement's first, upper-cased
    const bool m_vacuum;
    const bool m_wasInTransaction;
    QString m_refusal;
    int m_previousLengthLimit = 0;
    int m_previousPatternLimit = 0;
    int m_functionCalls = 0;
    QSet<QString> m_mainNames; // lower-cased, of a CREATE statement: no temporary object may take them
    QSet<QString> m_namedTables; // of a CREATE, ALTER or DROP statement: Schema::NamedDrawingTables
    QSet<QString> m_before;      // of a CREATE or ALTER statement: objects() before it ran
    QList<std::pair<QString, QString>> m_altered; // schema and table an ALTER statement changes
    QString m_settingRead;    // the table-valued form of a setting that the statement reads
    bool m_savepoint = false; // in a transaction, a CREATE, ALTER or write of LOTTERIES or LOTDEF runs in one
    bool m_namesWritten = false; // the statement adds or changes rows of LOTTERIES or LOTDEF
    bool m_lotteriesWritten = false; // the statement adds, changes or deletes rows of LOTTERIES
    // The relations of LOTTERIES broken before a statement that may write it ran.
    std::optional<QList<LotteryRelations::Broken>> m_brokenBefore;
    QString m_secureDelete;      // the setting to put back, when a DROP changed it
    int m_previousStatementLength = 0;
    int m_previousColumnLimit = 0;
    bool m_heapFromBudget = false; // the run's budget, not StatementHeapBytes, set the heap's limit
    qint64 m_heapRoom = 0;
    bool m_tempFromBudget = false; // the run's budget, not StatementTempBytes, bounds the temporary files
    qint64 m_tempRoom = 0;
    std::optional<SqliteTempFiles::Bound> m_tempFiles;
    QString m_folder;               // of the database, where its temporary files lie too
    RunDiskUse::StatementRooms m_rooms;
    bool m_statementOver = false; // the script's statement ran: what the rules run now is their own
    bool m_succeeded = false;
    bool m_settled = false;
    QElapsedTimer m_sinceAnswer;
};

} // namespace scripting
