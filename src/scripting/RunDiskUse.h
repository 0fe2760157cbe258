#pragma once

#include "platform/Database.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>

namespace SqliteTempFiles {
class Bound;
}

namespace scripting {

// What one run puts on disk, counted as the run itself adds it, for the run's bound
// (Scripter::MaxDiskBytes) and the reserve it leaves the disk (Scripter::DiskReserve):
// - its files: what each takes on its disk beyond what it took before the run first wrote it
//   (its blocks and its entry, never less than nothing): a file written again counts once, and
//   a file the run deletes gives back what it counted;
// - its SQL: the pages its transactions added to the database, counted once whether they lie
//   in the database's WAL or in the file itself, or what it grew the WAL by where that is more
//   (a WAL a reader keeps from being reused grows with every commit, whatever the database
//   holds); and the pages of the temp schema.
// The database's pages are counted inside the run's transaction, from where they stood when the
// run first wrote in it to where they stood when it committed, so what another connection adds
// to the file meanwhile is never the run's; what the WAL grew by is counted as the run's
// statements write it (SqliteTempFiles::Bound). Cheaply: a statement of the run looks at nothing
// while its transaction stays the same and nothing else of the run changed; its page limits
// (Database::SetPageLimit) are set again only when they change, and come off as the run's
// transaction ends, so that another window's write between the run's statements never runs
// under the run's room; and the disk's free room is asked for once while it is plenty for all
// the run may still add there (and once a second, for what other programs take), at every
// statement where it is not.
class RunDiskUse
{
public:
    // ---- The run's files ----

    // What they take beyond what they took before the run.
    qint64 fileBytes() const { return m_fileBytes; }
    // What they would take if `path`, which takes `takenNow` on its disk now (0 when missing),
    // took `takes` instead.
    qint64 fileBytesIf(const QString &path, qint64 takenNow, qint64 takes) const;
    // `path`, which took `takenBefore` before this change, takes `takes` now (0: deleted).
    void fileChanged(const QString &path, qint64 takenBefore, qint64 takes);

    // ---- The run's SQL ----

    // What the run's SQL holds on disk now (see above); 0 without a database.
    qint64 sqlBytes(Database *db);
    // What the run puts on disk in all: its files and its SQL.
    qint64 totalBytes(Database *db) { return m_fileBytes + sqlBytes(db); }
    // What may still be written on the disk that holds the database of `db` (the data folder's
    // without one) before it keeps less than Scripter::DiskReserve free, the pages the next
    // checkpoint will add to the database file counted as taken already; -1 when the disk
    // cannot be looked at. Looked at now.
    qint64 diskRoomOfDatabase(Database *db);
    // The folder of the database of `db`, where its temporary files lie too (the data folder
    // without a file).
    QString folderOf(Database &db);
    // After a file of the run was written or deleted: the disk's free room is asked for again.
    void forgetDiskRoom() { m_diskKnown = false; }

    // The rooms of one statement of the run.
    struct StatementRooms
    {
        qint64 diskRoom = -1; // for what SQLite's files grow by on the database's disk; -1: no bound
        qint64 walRoom = -1;  // for what the WAL grows by
        bool pagesBounded = false;  // the statement runs under page limits
        bool pagesFromDisk = false; // the disk's room, not the run's, limits the database's pages
    };
    // Once SQLite has the statement ready to run (inside the transaction it writes in), with
    // its first keyword: the page limits are set for it and its rooms given. False, with
    // `refusal` set, when they cannot be: the statement must not run.
    bool startStatement(Database &db, const QString &keyword, const Database::StatementStart &start,
                        StatementRooms &rooms, QString &refusal);
    // After the statement ended (`succeeded` as it did), with what its bound counted.
    void endStatement(Database &db, const QString &keyword, bool succeeded, const SqliteTempFiles::Bound &bound);
    // Around a commit of the run's changes between its statements (SaveRunChanges), which
    // `commitBound` counts.
    void beforeCommit(Database &db);
    void afterCommit(Database &db, bool committed, const SqliteTempFiles::Bound &commitBound);

private:
    struct FileUse
    {
        qint64 before = 0; // what the file took before the run first changed it
        qint64 now = 0;
    };
    // Takes `db` as the run's database, starting its count afresh when it is another one.
    void attach(Database &db);
    // The sizes of pages and what SQLite's cache may write to the WAL, read once a run.
    bool knowsSizes(Database &db);
    // True while the transaction the run first wrote in is still the one open.
    bool inRunTransaction(Database &db) const;
    // The run's transaction ended where none of the run's statements saw it.
    void settleUnseenEnd(Database &db);
    // The run's transaction may have ended: what it added counts when it was `committed` with
    // the pages read just before, otherwise it is gone. Its page limits come off with it.
    void transactionMayHaveEnded(Database &db, bool committed);
    qint64 mainPages(Database &db) { return db.PragmaNumber("main.page_count"); }
    qint64 tempBytes(Database &db);
    qint64 mainBytes(Database &db);
    // What the cache may still write to the WAL for the run's open transaction.
    qint64 pendingWal(Database &db) const;
    // Asks for the disk's free room now, the database counted at `pages`.
    void askDisk(qint64 pages);

    QHash<QString, FileUse> m_files;
    qint64 m_fileBytes = 0;

    const Database *m_db = nullptr;
    QString m_path;   // as the connection names it
    QString m_file;   // of the database; empty without one
    QString m_folder; // see folderOf
    qint64 m_pageSize = 0;
    qint64 m_tempPageSize = 0;
    qint64 m_cacheWalBytes = 0;
    qint64 m_mainClosed = 0;         // bytes the run's ended transactions added to the database
    qint64 m_base = -1;              // the pages when the run first wrote in its open transaction
    quint64 m_baseEnds = 0;          // Database::TransactionEnds then
    qint64 m_pagesBeforeEnd = -1;    // the pages just before a statement that may commit
    qint64 m_ownTransactionBase = -1; // the pages before a write that runs in a transaction of its own (VACUUM)
    qint64 m_tempPages = -1;         // -1: to be read
    bool m_writesTemp = false;       // the statement in hand
    qint64 m_walBytes = 0;

    bool m_diskKnown = false;
    bool m_plenty = false;  // the room asked for holds all the run may still add there
    qint64 m_diskRoom = -1; // when asked for; -1: the disk cannot be looked at
    qint64 m_diskUsed = 0;  // by SQLite's files for the run since then
    QElapsedTimer m_sinceAsked;
};

} // namespace scripting
