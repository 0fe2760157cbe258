/*
 * Runs SQL text on a connection opened for that one run, which another thread may end through
 * Interrupt. Run executes one statement and passes its column names, then its rows in chunks, to
 * callbacks; RunEach works through a list and logs each result. Both publish their connection in
 * m_running under m_mutex so that Interrupt can reach it. A stop stays in force until Arm clears
 * it, so Arm belongs before a new run.
 */
#include "database/SqlQueryJob.h"

#include "database/SqlResultChunk.h"
#include "platform/Database.h"
#include "platform/Worker.h"

namespace {
// A chunk goes out at 2000 rows or 4 * 2^20 = 4194304 bytes, whichever comes first; the test
// follows a whole row, so the last one can carry it past the byte mark.
constexpr int kChunkRows = 2000;
constexpr qsizetype kChunkBytes = qsizetype(4) << 20;
}

// Must be declared after the Database it points to: it is then destroyed first, and its lock waits
// for an Interrupt still using the connection.
struct SqlQueryJob::Running
{
    Running(SqlQueryJob &job, Database &db) : m_job(job)
    {
        const std::lock_guard lock(m_job.m_mutex);
        m_job.m_running = &db;
    }
    ~Running()
    {
        const std::lock_guard lock(m_job.m_mutex);
        m_job.m_running = nullptr;
    }
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;
    SqlQueryJob &m_job;
};

void SqlQueryJob::Arm()
{
    m_interrupted = false;
}

bool SqlQueryJob::interrupted(const StopToken &stop) const
{
    return m_interrupted || stop.stopRequested();
}

void SqlQueryJob::Interrupt()
{
    // Set before the lock is taken: a call that finds no connection published yet is still seen by
    // the run's first check after publishing.
    m_interrupted = true;
    const std::lock_guard lock(m_mutex);
    if (m_running)
        m_running->Interrupt();
}

SqlQueryJob::Outcome SqlQueryJob::Run(const QString &databasePath, const QString &statement, StopToken &stop, const Columns &columns, const Rows &rows,
                                      qsizetype heldBytesLimit, const QVariantList &values)
{
    Outcome outcome;
    Database db;
    // The error is copied before Rollback, which could replace it.
    auto failed = [&] {
        outcome.errorCode = db.ErrorCode();
        outcome.errorMessage = db.ErrorMessage();
        outcome.stopped = interrupted(stop) || db.IsInterruptedError();
        db.Rollback();
        return outcome;
    };
    if (!db.Connect(databasePath, false))
        return failed();
    const Running running(*this, db);
    if (interrupted(stop)) {
        outcome.stopped = true;
        return outcome;
    }

    // A statement without result columns (or one that does not even prepare, which then
    // says why) runs as any statement does, with the connection's checks of a whole text.
    auto select = Statement::Prepare(db, statement);
    if (!select || select->ColumnCount() == 0) {
        select.reset();
        if (!db.SQLExecute(statement, values) || !db.Commit())
            return failed();
        outcome.ok = true;
        return outcome;
    }
    outcome.listed = true;
    for (int i = 0; i < values.size(); ++i)
        if (!select->Bind(i + 1, values.at(i)))
            return failed();
    QStringList names;
    const int count = select->ColumnCount();
    for (int c = 0; c < count; ++c)
        names << select->ColumnName(c);
    columns(names);
    // A Stop while the names were handed over reached no running statement: it ends here.
    if (interrupted(stop))
        return failed();
    auto chunk = std::make_shared<SqlResultChunk>(count);
    qsizetype held = 0;
    const auto handOver = [&] {
        chunk->squeeze();
        held += chunk->bytes();
        rows(std::move(chunk));
        chunk = std::make_shared<SqlResultChunk>(count);
    };
    Statement::Step step;
    while ((step = select->Next()) == Statement::Step::Row) {
        for (int c = 0; c < count; ++c) {
            // The type first: reading the text may convert the value.
            const bool number = select->IsNumber(c);
            chunk->addCell(select->Utf8(c), number);
        }
        ++outcome.rows;
        if (chunk->rows() == kChunkRows || chunk->bytes() >= kChunkBytes)
            handOver();
        if (interrupted(stop))
            break;
        // Counts what was handed over plus the chunk being filled. Reaching the limit is no
        // failure: the rows so far still go out and the commit follows.
        if (held + chunk->bytes() >= heldBytesLimit) {
            outcome.cut = true;
            break;
        }
    }
    if (step == Statement::Step::Failed || interrupted(stop))
        return failed();
    // The remainder: 5000 small rows go out as 2000, 2000 and these last 1000.
    if (chunk->rows() > 0)
        handOver();
    // After a cut the statement still stands on a row, and SQLite refuses a commit while a writing
    // statement is unfinished.
    select.reset();
    // A query that wrote (a RETURNING clause, a function with effects) is committed like any
    // other statement of this window.
    if (!db.Commit())
        return failed();
    outcome.ok = true;
    return outcome;
}

// Each statement is committed or rolled back by itself: if the second of three fails, the first
// and third stay, giving 2 successes and 1 error.
SqlQueryJob::FileOutcome SqlQueryJob::RunEach(const QString &databasePath, const QStringList &statements,
                                              StopToken &stop, const Logged &logged)
{
    FileOutcome outcome;
    Database db;
    if (!db.Connect(databasePath, false)) {
        outcome.openError = db.ErrorMessage();
        return outcome;
    }
    const Running running(*this, db);
    for (const QString &statement : statements) {
        if (interrupted(stop)) {
            outcome.stopped = true;
            break;
        }
        bool ok = db.SQLExecute(statement);
        QString error = db.ErrorMessage();
        if (ok && !db.Commit()) {
            ok = false;
            error = db.ErrorMessage();
        }
        if (!ok) {
            db.Rollback();
            ++outcome.errors;
        } else {
            ++outcome.successes;
        }
        logged(statement, ok, error);
    }
    return outcome;
}
