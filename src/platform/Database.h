#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// The rows a query produced, read into memory at once so that no statement stays open
// while a window or worker walks them. Walked like a cursor (EOF / MoveNext) or by index.
class RecordSet
{
public:
    RecordSet(QStringList columns, QVector<QVector<QVariant>> rows);

    bool atEnd() const { return m_pos >= m_rows.size(); }
    void MoveNext() { ++m_pos; }
    void MoveFirst() { m_pos = 0; }
    int RecordCount() const { return int(m_rows.size()); }
    int FieldCount() const { return int(m_columns.size()); }
    QString FieldName(int index) const; // 1-based like IdxField

    // Value of the current row by column name (case-insensitive) or by 1-based index.
    QVariant Field(const QString &name) const;
    QVariant IdxField(int index) const;
    QString Text(const QString &name) const { return Field(name).toString(); }
    int Int(const QString &name) const { return Field(name).toInt(); }

    const QStringList &columns() const { return m_columns; }
    const QVector<QVector<QVariant>> &rows() const { return m_rows; }

private:
    QStringList m_columns;
    QVector<QVector<QVariant>> m_rows;
    int m_pos = 0;
};

// One SQLite connection with the contract the windows rely on: statements never throw;
// afterwards Error(), ErrorCode() and ErrorMessage() tell what happened. The first
// statement that changes data opens a transaction that lasts until Commit() or Rollback(),
// so "change, then commit" reads as it does everywhere in the program. A statement that
// fails rolls back the transaction it opened itself (one that fails inside a transaction
// opened before it leaves that be), and a failed Commit() rolls back, keeping its message:
// no failure leaves the database locked for the other connections. Values always enter as
// bound parameters; table names as checked, quoted identifiers.
class Database
{
public:
    // Whose work the statements of this thread do while the scope lives. The transaction a
    // statement opens belongs to the work it was run for; while it is open, any other work's
    // statement that would write, and its Commit() and Rollback(), are refused with a message
    // that names the owner (reads go on). Work that lets the program answer its user while its
    // writes wait (a script run keeps them until the run ends) runs in a scope of its own, and
    // hands the time it lets the program have back to the program's scope (a null owner),
    // which is in force wherever no scope is.
    class OwnerScope
    {
    public:
        // `name` says who holds the changes in the refusal ("A script that is still running").
        OwnerScope(const void *owner, const QString &name);
        ~OwnerScope();
        OwnerScope(const OwnerScope &) = delete;
        OwnerScope &operator=(const OwnerScope &) = delete;

    private:
        friend class Database;
        const void *m_owner;
        QString m_name;
        const OwnerScope *m_previous;
    };

    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens the file, creating it when `create` is set. WAL journal, synchronous=NORMAL,
    // and a busy time-out so a worker's connection and the window's wait for each other.
    // Defensive mode: no statement can write the schema's records or the file's header by hand
    // (writable_schema and the like), so no statement can leave the file unreadable.
    // `readOnly` opens the file for reading only and changes nothing in it, not even the
    // journal mode.
    bool Connect(const QString &path, bool create = true, bool readOnly = false);
    // True when the connection cannot write: opened read-only, or the file refuses writing.
    bool IsReadOnly() const;
    void Close();
    bool IsConnected() const { return m_db != nullptr; }
    QString path() const { return m_path; }

    // `values` bind to the statement's parameters in order, exactly one for each.
    std::unique_ptr<RecordSet> SQLSelect(const QString &sql, const QVariantList &values = {});
    bool SQLExecute(const QString &sql, const QVariantList &values = {});
    // Runs the statement as SQLSelect does (values, errors, the question when the database is
    // held) but hands each row to `row` as it comes instead of keeping them all, for results
    // that may be too large to hold. `row` answers false to end the statement there, which
    // counts as success. The column names go to `columns` when given.
    // An empty `row` steps through the rows without reading them.
    using RowReader = std::function<bool(const QVector<QVariant> &row)>;
    bool SQLEach(const QString &sql, const QVariantList &values, const RowReader &row,
                 QStringList *columns = nullptr);
    // Runs several statements separated by semicolons (a backup or an SQL file); no values.
    bool SQLExecuteScript(const QString &sql);

    // Writes a consistent copy of this connection's database to the file `target` with
    // SQLite's online backup: the copy comes from one read snapshot, so writers on other
    // connections never tear it. It is made beside `target` and renamed over it only when
    // whole; a stale "-wal" or "-shm" of an earlier copy is removed so it is never applied to
    // the new one. False, with the reason on the error flags, when any step fails.
    bool BackupTo(const QString &target);

    // Both end only a transaction of the work in force (see OwnerScope) and do nothing
    // without one. A Commit() that fails rolls back and keeps its own message.
    bool Commit();
    bool Rollback();
    // Drops every table, view and trigger of the connection's temp schema (the program itself
    // keeps nothing there). Outside a transaction, with no statement running, the temp schema
    // goes whole with its file at once, however large; otherwise each is dropped in a
    // transaction of the temp schema alone. False, with the error set, when one cannot be
    // dropped.
    bool DropTemporaryObjects();
    // After a failed statement or commit: rolls back what is open and answers the failure's
    // message, which the rollback itself would clear.
    QString RollbackAfterFailure();
    bool InTransaction() const;
    // True while the open transaction is one a BEGIN or SAVEPOINT statement opened, rather than
    // the implicit one of a statement that changes data.
    bool InExplicitTransaction() const { return InTransaction() && m_explicitTransaction; }

    bool Error() const { return m_errorCode != 0; }
    int ErrorCode() const { return m_errorCode; }
    QString ErrorMessage() const { return m_errorMessage; }
    // True when the last failure was a row refused by its table's primary key: a second row
    // of the same key.
    bool KeyRepeated() const;
    qint64 LastRowID() const;
    int Changes() const;

    // What a statement being prepared wants to do, as the guard installed with SetGuard sees
    // it. `object` is the table (or index) concerned; `table` the table of an index or the
    // column of a read.
    // Attach names the file (empty for a temporary database, and for a name that is an
    // expression rather than a plain text), Detach the schema; Pragma names the pragma as the
    // statement writes it, with its value or argument (empty when it has none) as `table`.
    // Function names the SQL function called (once for each call written in the statement);
    // CreateVirtualTable the table and its module; TemporaryTable a table or view made in the
    // temp schema; CreateView a view of any other schema; CreateTrigger the trigger (of any
    // schema) and its table; AlterTable the schema and the table; DropIndex the index and its
    // table.
    enum class Access {
        CreateTable,
        CreateView,
        CreateIndex,
        Insert,
        Read,
        Update,
        Delete,
        DropTable,
        Attach,
        Detach,
        Pragma,
        Function,
        CreateVirtualTable,
        TemporaryTable,
        CreateTrigger,
        AlterTable,
        DropIndex,
        Other
    };
    using Guard = std::function<bool(Access access, const QString &object, const QString &table)>;
    // While a guard is set, a statement whose preparation asks for anything the guard refuses
    // fails to prepare ("not authorized") and runs nothing. An empty guard lifts it.
    void SetGuard(Guard guard);

    // Ends the statement running on this connection at its next step, from any thread; the
    // statement then fails with SQLITE_INTERRUPT. Harmless when nothing runs.
    void Interrupt();
    bool IsInterruptedError() const;

    // While a handler is set, SQLite calls it about every `instructions` steps of a running
    // statement, so that the thread can answer its user during a long statement; a handler that
    // answers true ends the statement as Interrupt does. SQLite forbids using a connection from
    // inside its own handler: a statement, commit or backup asked for meanwhile fails at once
    // with a locked error. An empty handler lifts it.
    void SetProgressHandler(std::function<bool()> handler, int instructions = 1000);
    // While `giveUp` is set and answers true, a statement that waits for another connection's
    // lock stops waiting and fails as busy, as at the end of the time-out: a worker told to
    // stop does not wait for another program to let go of the database first. An empty one
    // lifts it.
    void SetWaitGiveUp(std::function<bool()> giveUp) { m_giveUpWaiting = std::move(giveUp); }
    // While on (and a guard is set, see SetGuard), a DELETE removes its rows one at a time, and a
    // DROP TABLE first deletes its table's rows so, in the same transaction: SQLite would clear
    // or free a whole table in one step, which neither the progress handler nor Interrupt
    // reaches, and a statement ended meanwhile is rolled back with everything it did.
    void SetStepwiseDeletes(bool on) { m_stepwiseDeletes = on; }
    // The longest text or blob, in bytes, that a statement may make or read; answers the limit
    // it replaces. A statement past it fails with "string or blob too big".
    int SetLengthLimit(int bytes);
    // The longest pattern of LIKE and GLOB, in bytes (a longer one fails the statement);
    // answers the limit it replaces.
    int SetPatternLimit(int bytes);
    // While on, printf, format, instr, replace, trim, LIKE and GLOB of this connection are the
    // program's bounded versions, which hold to their bounds and let the progress handler answer
    // before each call (see BoundedCalls); they are put in place at the first use. False, with
    // the bounds off, when they cannot be put in place now (another statement of the connection
    // is running): nothing may then run under them.
    bool SetCallBounds(bool on);
    bool CallsBounded() const { return m_callBounds; }
    // SQLite keeps a function a connection registered for the connection's life (dropping it
    // leaves the name unusable, SQLite's own version does not come back), and only SQLite's
    // own LIKE and GLOB use an index. Once the bounded versions are not needed (a script's run
    // has ended), this opens the connection to the same file again without them, so the
    // program's own statements get SQLite's functions back. Nothing happens while a
    // transaction or a prepared statement is open, and a connection that cannot be opened
    // again keeps the old one (whose functions still give SQLite's values): the program's work
    // goes on either way.
    void RestoreSQLiteFunctions();
    // Runs the progress handler now, as SQLite would: for a function of the program that is
    // about to do long work inside a step. True when the handler asks the statement to end.
    bool AnswerDuringStep();
    // True when the last failure was a text or blob past that limit, or a cell that the cell
    // check refused.
    bool IsTooBigError() const;
    // While a check is set, SQLEach asks it, before copying each cell of a row, whether a cell
    // of that many bytes may be read; false ends the statement there with a too-big failure.
    using CellCheck = std::function<bool(qint64 bytes)>;
    void SetCellCheck(CellCheck check);

    // A hard limit on SQLite's heap, shared by every connection of the program: past it any
    // allocation of any connection fails (the statement then fails with an out-of-memory error,
    // IsOutOfMemoryError); answers the limit it replaces (0: none). The program sets none: a
    // script's statement is bounded by SetStatementMemoryLimit, which leaves other work alone.
    static qint64 SetHeapLimit(qint64 bytes);
    bool IsOutOfMemoryError() const;
    // True when the last failure was a full disk (the database's, or the one of its temporary
    // files), or a bound of temporary storage that fails as one (SqliteTempFiles::Bound).
    bool IsDiskFullError() const;
    // While above 0, a statement of this connection (SQLSelect, SQLExecute, SQLEach) that takes
    // SQLite's heap more than `bytes` above where it stood when the statement began ends as out
    // of memory. What the statement's thread took counts (SqliteHeap), so another thread's
    // work neither counts nor ends at it. SQLite is refused the memory past the bound from the
    // moment it begins to read the statement's text until the statement ends (not while the
    // progress handler runs, which may serve the program's own work); the bound is also looked
    // at between rows and whenever the progress handler runs.
    void SetStatementMemoryLimit(qint64 bytes) { m_statementMemoryLimit = bytes; }
    // The most columns of a result, a table or a list of values; answers the limit it replaces.
    int SetColumnLimit(int columns);
    // The most pages the schema `schema` ("main" or "temp") may have: past it a statement fails
    // as on a full disk (IsDiskFullError). Set again only when it changes, and kept until
    // ClearPageLimits puts SQLite's own back (closing the temp database drops its limit too).
    // False, with no limit set, when it cannot be set. Both are the program's own statements,
    // which the guard does not see.
    bool SetPageLimit(const QString &schema, qint64 pages);
    void ClearPageLimits();
    // The number a PRAGMA that reads one gives (`pragma` is the program's own text, such as
    // "main.page_count"), as the connection sees it now; -1 when it cannot be read. The guard
    // does not see it.
    qint64 PragmaNumber(const char *pragma);
    // How many transactions of this connection have ended, committed or rolled back, since the
    // object was made: while it stays the same and a transaction is open, it is the one that was
    // open before.
    quint64 TransactionEnds() const { return m_transactionEnds; }

    // What a statement is about to do, as SQLite prepared it: it only reads (SQLite's
    // sqlite3_stmt_readonly), and whether it writes to the temp schema (seen by the guard; only
    // while a guard is set).
    struct StatementStart
    {
        bool readOnly = true;
        bool writesTemp = false;
    };
    // While set, SQLEach asks it once a statement is ready to run (inside the transaction it
    // opened for a write) and before its first step; false ends the statement unrun, as a
    // failure with `refusal` as its message. An empty one lifts it.
    using StatementStartCheck = std::function<bool(const StatementStart &start, QString &refusal)>;
    void SetStatementStart(StatementStartCheck check) { m_statementStart = std::move(check); }
    // The longest text of a statement, in bytes: a longer one fails before SQLite reads it
    // ("statement too long"); answers the limit it replaces.
    int SetStatementLengthLimit(int bytes);
    // While on, a text that holds more than one statement (anything but blanks, comments and
    // semicolons after the first) runs nothing and fails with a message that says so
    // (IsSeveralStatementsError); SQLEach otherwise runs the first statement alone.
    void SetOneStatementOnly(bool on) { m_oneStatementOnly = on; }
    bool IsSeveralStatementsError() const { return m_severalStatements; }

    // The first keyword of a statement, upper-cased, after leading blanks and comments.
    static QString LeadingKeyword(const QString &sql);

    // A table name that comes from data must look like one of ours before it reaches SQL.
    static bool IsValidTableName(const QString &name);
    // "name" with inner quotes doubled; refuses (returns empty) a name IsValidTableName rejects.
    static QString QuoteTable(const QString &name);
    // main."name": the table of the database itself, never a temporary object of that name.
    // Empty for a name IsValidTableName rejects.
    static QString QuoteMainTable(const QString &name);
    static QString TableNameError(const QString &name);

    // How long a connection waits for another one that holds the database. A worker waits
    // up to BusyTimeoutMs; on the window thread, once a question is installed, a statement
    // waits BriefBusyWaitMs and then asks it (with the file's path) whether to wait again,
    // so the window never freezes without a word. Without a question the window thread
    // waits as long as a worker.
    static constexpr int BusyTimeoutMs = 10000;
    static constexpr int BriefBusyWaitMs = 1000;
    using BusyQuestion = std::function<bool(const QString &path)>;
    static void setBusyQuestion(BusyQuestion question);
    // True when the last failure was the database being held by another connection.
    bool IsBusyError() const;
    // True when the last failure concerns the values of one statement (a constraint such as a
    // date already stored, a value too large): the next row may still be stored. Any other
    // failure (a full disk, a file that cannot be written, a damaged file) holds for every
    // row that follows, so work that stores many rows stops at it.
    bool IsRowRefusal() const;
    // True when the last failure was a row refused because its key (a drawing's date) is
    // stored already.
    bool IsDuplicateError() const;

    sqlite3 *handle() const { return m_db; }

private:
    friend class Change;
    friend class ReadSnapshot;
    friend class Statement;
    static int guardCallback(void *self, int action, const char *a1, const char *a2, const char *,
                             const char *);
    void setError(int code, const QString &message);
    void clearError();
    // Opens the implicit transaction for a statement that writes; `began` tells whether it
    // did. False, with the error set, when it cannot, or when the statement would change a
    // transaction of other work.
    bool beginIfNeeded(sqlite3_stmt *stmt, bool &began);
    // The same for a statement whose leading keyword and read-only state are known.
    bool beginIfNeeded(const QString &keyword, bool reads, bool &began);
    // True, with the error set, when a transaction is open and belongs to other work.
    bool refusedForOwner();
    // Tells the other connections of the program whether named work (see OwnerScope) holds
    // this file's write lock, after anything that may have begun or ended a transaction.
    void syncHold();
    // The name of the work of another connection that holds this file's write lock; empty
    // when none does.
    QString heldByOtherWork() const;
    // Rolls back what is open after a failure, keeping the failure's code and message.
    void rollBackKeepingError();
    // Closes SQLite's temp database, and so its file, when no transaction is open and no
    // statement running; nothing otherwise.
    void closeTemporaryDatabase();
    // One try of SQLEach; `delivered` tells whether any row reached `row`.
    bool eachOnce(const QString &sql, const QVariantList &values, const RowReader &row, QStringList *columns,
                  bool &delivered);
    bool finish(const char *statement);
    // After a busy failure on the window thread: asks whether to try again.
    bool askAgainWhenBusy() const;
    static int busyHandler(void *self, int count);
    static int progressCallback(void *self);
    static int transactionEnded(void *self);
    // True, with the error set, when asked for from inside the progress handler.
    bool refusedWhileStepping();

    sqlite3 *m_db = nullptr;
    QString m_path;
    int m_errorCode = 0;
    QString m_errorMessage;
    qint64 m_busySince = 0; // ms on a steady clock, from the first busy retry of a statement
    Guard m_guard;
    std::function<bool()> m_progress;
    std::function<bool()> m_giveUpWaiting;
    bool m_inProgress = false;
    bool m_callBounds = false;
    bool m_stepwiseDeletes = false;
    QHash<QString, qint64> m_pageLimits; // the limit set on each schema, for SetPageLimit
    bool m_ownLook = false;              // the program's own statement runs: the guard lets it be
    quint64 m_transactionEnds = 0;
    StatementStartCheck m_statementStart;
    bool m_writesTemp = false; // the statement being prepared writes to the temp schema
    // The table a DROP TABLE being prepared will drop, schema and name, while deletes are
    // stepwise; empty for any other statement.
    QStringList m_tableToEmpty;
    // The table or view a DROP being prepared drops, while deletes are stepwise.
    QString m_objectToDrop;
    // Deletes the rows of m_tableToEmpty one at a time; false, with the error set, when that fails.
    bool emptyTableToDrop();
    bool m_boundedCallsInPlace = false; // BoundedCalls registered on this handle
    bool m_create = false;              // as Connect was asked (ATTACH opens its files so too)
    bool m_readOnly = false;
    qint64 m_statementMemoryLimit = 0;
    qint64 m_statementHeapBase = 0; // SQLite's heap when the running statement began
    bool m_memoryExceeded = false;  // the running statement went past m_statementMemoryLimit
    // True, noting it, when the running statement has gone past its memory limit.
    bool pastMemoryLimit();
    bool m_explicitTransaction = false; // the open transaction's first statement was BEGIN or SAVEPOINT
    bool m_oneStatementOnly = false;
    bool m_severalStatements = false; // the last failure was a text of more than one statement
    CellCheck m_cellCheck;
    // The work the open transaction belongs to, set when a statement runs outside one.
    const void *m_transactionOwner = nullptr;
    QString m_transactionOwnerName;
    QString m_canonicalPath;  // empty for a database without a file
    bool m_holdShown = false; // this connection's hold is in the program's list
    QString m_heldBy;         // who held the file when the last statement found it busy
};

// One change that stands or falls whole, whether it runs on its own or inside a larger change
// (a savepoint named `name`, a plain identifier). On its own it opens the transaction as a
// writer (BEGIN IMMEDIATE), waiting under the busy time-out for another holder of the write
// lock. Keep() commits it when it opened the transaction and otherwise leaves it to the
// transaction it joined; destroyed without Keep(), also by an exception, it undoes its own work
// and nothing else.
class Change
{
public:
    Change(Database &db, const QString &name);
    ~Change();
    Change(const Change &) = delete;
    Change &operator=(const Change &) = delete;

    // False, with the database's message, when the change could not begin.
    bool isOpen() const { return m_open; }
    // False, with the database's message and the change undone, when it cannot be kept.
    bool Keep();

    // Runs `steps` as one change named `name`: true when every step succeeded and the change
    // was kept; false, with the database's message and the change undone, otherwise.
    static bool Apply(Database &db, const QString &name, const std::function<bool()> &steps);

private:
    Database &m_db;
    const QString m_name;
    const bool m_outermost;
    bool m_open = false;
};

// One read transaction: while it lives, every read of the connection sees the database as it
// stood when the snapshot began, whatever other connections or programs commit meanwhile, so
// that work which counts rows and then walks them (an export) finds the rows it counted. It
// writes nothing. Inside a transaction already open it joins it (that one is a snapshot too) and
// leaves it open; otherwise it ends its own transaction when it goes, after the statements that
// read under it are gone.
class ReadSnapshot
{
public:
    explicit ReadSnapshot(Database &db);
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot &) = delete;
    ReadSnapshot &operator=(const ReadSnapshot &) = delete;

    // False, with the database's message, when the snapshot could not begin.
    bool isOpen() const { return m_open; }

private:
    Database &m_db;
    bool m_own = false; // this snapshot began the transaction
    bool m_open = false;
};

// One prepared statement for bulk work (a restore, an export, a streaming read): prepared once,
// then bound, stepped and reset as often as needed, its columns read straight from the row.
// Errors land on the connection's flags, as for SQLSelect. A statement that writes opens the
// connection's transaction at its first step, as SQLExecute does.
class Statement
{
public:
    // Null when the statement cannot be prepared; `db`'s error says why.
    static std::unique_ptr<Statement> Prepare(Database &db, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    int ParameterCount() const;
    // Binds the 1-based parameter `index`; a null QVariant binds NULL.
    bool Bind(int index, const QVariant &value);
    bool BindText(int index, QStringView text);
    bool BindUtf8(int index, QByteArrayView text);
    bool BindInt(int index, qint64 value);

    enum class Step { Row, Done, Failed };
    Step Next();
    // Makes the statement ready to run again; the bindings stay.
    void Reset();

    int ColumnCount() const;
    QString ColumnName(int column) const; // 0-based
    bool IsNull(int column) const;
    // SQLite holds the value as an INTEGER or a REAL, not as a text that may look like a number.
    // Ask before reading the text, which may convert the value.
    bool IsNumber(int column) const;
    QString Text(int column) const;
    // The text's UTF-8 bytes, valid until the next step or reset (NULL gives no bytes).
    QByteArrayView Utf8(int column) const;
    // The value as a 32-bit signed integer, as SQLite converts it (NULL and text that is no
    // number give 0).
    int Int32(int column) const;
    // The value when SQLite holds it as a whole number; none for NULL, a fraction, a text or
    // binary data.
    std::optional<qint64> Integer(int column) const;
    QVariant Value(int column) const;

private:
    Statement(Database &db, sqlite3_stmt *stmt);
    // Notes a failed bind on the connection's flags.
    bool bound(int rc);
    Database &m_db;
    sqlite3_stmt *m_stmt;
    // Read once, not at every step of a statement that runs for many rows.
    QString m_keyword;
    bool m_reads = false;
};
