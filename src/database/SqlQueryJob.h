#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class Database;
class SqlResultChunk;
class StopToken;

// Runs one statement typed into the SQL window on a connection of its own (the job runs on a
// worker thread), so a long statement never freezes the window and Stop can interrupt it. A
// statement that gives rows (a SELECT, but as well WITH, VALUES, a PRAGMA that answers, a
// RETURNING clause) hands its column names and then its rows, as text, in chunks, and is
// committed; any other statement runs and is committed. A result's rows are kept as packed text (SqlResultChunk) up to
// HeldBytesLimit: past that the query stops reading and says so, so that no SELECT can take
// the machine's memory.
class SqlQueryJob
{
public:
    struct Outcome
    {
        bool ok = false;
        bool stopped = false; // Stop interrupted it; nothing was committed
        int errorCode = 0;
        QString errorMessage;
        int rows = 0;
        bool cut = false; // the query had more rows than HeldBytesLimit keeps
        bool listed = false; // the statement gives rows: its columns were handed over
    };
    static constexpr qsizetype HeldBytesLimit = qsizetype(256) << 20;
    using Columns = std::function<void(const QStringList &names)>;
    using Rows = std::function<void(std::shared_ptr<const SqlResultChunk> rows)>;

    // Opens `databasePath`, runs `statement` with `values` bound to its parameters, and
    // closes. What the statement is decides, not its first word: one that gives rows hands
    // `columns` once and then `rows` in chunks, up to HeldBytesLimit of them (NULL gives empty
    // text). Ends early, with nothing committed, when `stop` is requested.
    Outcome Run(const QString &databasePath, const QString &statement, StopToken &stop,
                const Columns &columns, const Rows &rows, qsizetype heldBytesLimit = HeldBytesLimit,
                const QVariantList &values = {});

    // The SQL file runner: opens `databasePath` and runs each statement in order, committing
    // after each; a failure is logged and the next statement runs. `logged` hears every
    // statement's end. Ends early when `stop` is requested.
    struct FileOutcome
    {
        int successes = 0;
        int errors = 0;
        bool stopped = false;
        QString openError; // the database could not be opened; nothing ran
    };
    using Logged = std::function<void(const QString &statement, bool ok, const QString &error)>;
    FileOutcome RunEach(const QString &databasePath, const QStringList &statements, StopToken &stop,
                        const Logged &logged);

    // Before a run is started: forgets an earlier Interrupt.
    void Arm();
    // From any thread: interrupts the statement that Run or RunEach is running, and makes a
    // run that has not reached its statement yet end before it.
    void Interrupt();

private:
    // Makes `db` the connection Interrupt reaches, for the scope of the returned guard.
    struct Running;
    friend struct Running;

    bool interrupted(const StopToken &stop) const;

    std::atomic<bool> m_interrupted{false};
    std::mutex m_mutex;
    Database *m_running = nullptr;
};
