#include "scripting/RunDiskUse.h"

#include "platform/Locations.h"
#include "platform/SqliteTempFiles.h"
#include "scripting/ScriptStatementRules.h"
#include "scripting/Scripter.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <sys/stat.h>

namespace scripting {

namespace {

constexpr qint64 kMax = Scripter::MaxDiskBytes;
// How long the disk's free room, once asked for, is taken as it was, less what the run wrote
// since: other programs may take some meanwhile.
constexpr qint64 kDiskAskedForMs = 1000;
// All that a run's SQL may add to the database's disk after any moment, within its bounds: the
// pages it adds to the database (which the WAL holds until a checkpoint copies them), what the
// WAL grows by, the temp schema, and a statement's temporary files.
constexpr qint64 kMostTheRunAdds = 3 * kMax + ScriptStatementRules::StatementTempBytes;

// Statements that may commit the transaction they end.
bool mayCommit(const QString &keyword)
{
    return keyword == QLatin1String("COMMIT") || keyword == QLatin1String("END") ||
           keyword == QLatin1String("RELEASE");
}

qint64 fileSize(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? qint64(info.st_size) : 0;
}

} // namespace

qint64 RunDiskUse::fileBytesIf(const QString &path, qint64 takenNow, qint64 takes) const
{
    const auto it = m_files.constFind(path);
    const FileUse use = it != m_files.constEnd() ? *it : FileUse{takenNow, takenNow};
    return m_fileBytes - std::max<qint64>(0, use.now - use.before) + std::max<qint64>(0, takes - use.before);
}

void RunDiskUse::fileChanged(const QString &path, qint64 takenBefore, qint64 takes)
{
    const auto it = m_files.find(path);
    FileUse &use = it != m_files.end() ? *it : *m_files.insert(path, {takenBefore, takenBefore});
    m_fileBytes += std::max<qint64>(0, takes - use.before) - std::max<qint64>(0, use.now - use.before);
    use.now = takes;
    forgetDiskRoom();
}

void RunDiskUse::attach(Database &db)
{
    if (m_db == &db && m_path == db.path())
        return;
    // Another database: nothing of the run's SQL is counted there yet.
    const auto files = std::move(m_files);
    const qint64 fileBytes = m_fileBytes;
    *this = RunDiskUse();
    m_files = files;
    m_fileBytes = fileBytes;
    m_db = &db;
    m_path = db.path();
    m_file = m_path.isEmpty() || m_path == QLatin1String(":memory:") ? QString() : m_path;
    m_folder = m_file.isEmpty() ? Locations::dataFolder() : QFileInfo(m_file).absolutePath();
}

QString RunDiskUse::folderOf(Database &db)
{
    attach(db);
    return m_folder;
}

bool RunDiskUse::knowsSizes(Database &db)
{
    if (m_pageSize > 0 && m_tempPageSize > 0)
        return true;
    m_pageSize = db.PragmaNumber("main.page_size");
    m_tempPageSize = db.PragmaNumber("temp.page_size");
    // SQLite's cache holds at most its size of the run's changed pages, which go to the WAL as
    // frames (a page and its 24 bytes of header) when the run's changes are saved.
    const qint64 cache = db.PragmaNumber("main.cache_size");
    if (m_pageSize > 0) {
        const qint64 pages = cache >= 0 ? cache : (-cache * 1024 + m_pageSize - 1) / m_pageSize;
        m_cacheWalBytes = pages * (m_pageSize + 24);
    }
    return m_pageSize > 0 && m_tempPageSize > 0;
}

bool RunDiskUse::inRunTransaction(Database &db) const
{
    return m_base >= 0 && db.InTransaction() && db.TransactionEnds() == m_baseEnds;
}

void RunDiskUse::settleUnseenEnd(Database &db)
{
    if (m_base < 0 || inRunTransaction(db))
        return;
    // All it may have added: what another connection added since counts as the run's, the
    // stricter side.
    m_pagesBeforeEnd = mainPages(db);
    transactionMayHaveEnded(db, true);
}

void RunDiskUse::transactionMayHaveEnded(Database &db, bool committed)
{
    if (m_base >= 0 && !inRunTransaction(db)) {
        if (committed && m_pagesBeforeEnd >= 0)
            m_mainClosed += std::max<qint64>(0, m_pagesBeforeEnd - m_base) * m_pageSize;
        else
            m_tempPages = -1; // rolled back: the temp schema is as it was
        m_base = -1;
    }
    m_pagesBeforeEnd = -1;
    if (!db.InTransaction())
        db.ClearPageLimits();
}

qint64 RunDiskUse::tempBytes(Database &db)
{
    if (m_tempPages < 0)
        m_tempPages = db.PragmaNumber("temp.page_count");
    return std::max<qint64>(0, m_tempPages) * m_tempPageSize;
}

qint64 RunDiskUse::mainBytes(Database &db)
{
    return m_mainClosed + (inRunTransaction(db) ? std::max<qint64>(0, mainPages(db) - m_base) * m_pageSize : 0);
}

qint64 RunDiskUse::pendingWal(Database &db) const
{
    return inRunTransaction(db) ? m_cacheWalBytes : 0;
}

qint64 RunDiskUse::sqlBytes(Database *db)
{
    if (!db || !db->IsConnected())
        return 0;
    attach(*db);
    settleUnseenEnd(*db);
    if (!knowsSizes(*db))
        return 0;
    return std::max(mainBytes(*db), m_walBytes + pendingWal(*db)) + tempBytes(*db);
}

void RunDiskUse::askDisk(qint64 pages)
{
    m_diskKnown = true;
    m_diskUsed = 0;
    m_sinceAsked.start();
    const qint64 room = Scripter::DiskRoom(m_folder);
    // The pages the database holds beyond its file's end are copied there at the next
    // checkpoint: taken already.
    const qint64 pending =
        m_file.isEmpty() || pages < 0 ? 0 : std::max<qint64>(0, pages * m_pageSize - fileSize(m_file));
    m_diskRoom = room < 0 ? -1 : std::max<qint64>(0, room - pending);
    m_plenty = m_diskRoom < 0 || m_diskRoom >= kMostTheRunAdds;
}

qint64 RunDiskUse::diskRoomOfDatabase(Database *db)
{
    if (!db || !db->IsConnected())
        return Scripter::DiskRoom(Locations::dataFolder());
    attach(*db);
    if (!knowsSizes(*db))
        return Scripter::DiskRoom(m_folder);
    askDisk(mainPages(*db));
    return m_diskRoom;
}

bool RunDiskUse::startStatement(Database &db, const QString &keyword, const Database::StatementStart &start,
                                StatementRooms &rooms, QString &refusal)
{
    attach(db);
    settleUnseenEnd(db);
    rooms = {};
    m_writesTemp = !start.readOnly && (start.writesTemp || keyword == QLatin1String("VACUUM"));
    // A database whose pages cannot be counted takes no write of a script; a read may go on.
    const bool sized = knowsSizes(db);
    if (!sized && !start.readOnly) {
        refusal = QStringLiteral("The statement was not run: the sizes of the database's pages cannot be read.");
        return false;
    }
    qint64 pages = -1; // read once at most here
    const auto pagesNow = [&] { return pages >= 0 || !sized ? pages : pages = mainPages(db); };
    if (mayCommit(keyword) && inRunTransaction(db))
        m_pagesBeforeEnd = pagesNow();
    if (!m_diskKnown || !m_plenty || m_sinceAsked.hasExpired(kDiskAskedForMs))
        askDisk(pagesNow());
    if (m_diskRoom >= 0)
        rooms.diskRoom = std::max<qint64>(0, m_diskRoom - m_diskUsed - (m_plenty ? kMax : 0));
    const qint64 files = m_fileBytes;
    const qint64 temp = tempBytes(db);
    // What the cache holds of the run's changes reaches the WAL by the commit at the latest:
    // its room is kept for it, except in the statement that may commit.
    const qint64 pending = mayCommit(keyword) ? 0 : pendingWal(db);
    rooms.walRoom = std::max<qint64>(0, kMax - files - temp - m_walBytes - pending);
    if (start.readOnly)
        return true;

    // A write: in the run's transaction, or in one of its own (VACUUM and the like).
    qint64 base = -1;
    if (!db.InTransaction()) {
        base = m_ownTransactionBase = pagesNow();
    } else {
        if (!inRunTransaction(db)) {
            m_base = pagesNow();
            m_baseEnds = db.TransactionEnds();
        }
        base = m_base;
    }
    if (base < 0 || m_tempPages < 0) {
        refusal = QStringLiteral("The statement was not run: the pages of the database cannot be counted.");
        return false;
    }
    // The database's pages keep the run within its bound with what its files and the temp
    // schema take (a page in the WAL counts there too: within the same bound).
    qint64 mainLimit = base + std::max<qint64>(0, kMax - files - temp - m_mainClosed) / m_pageSize;
    if (!m_plenty && rooms.diskRoom >= 0) {
        // A page added takes its room twice on the disk: in the WAL, and in the database once a
        // checkpoint has copied it there. Half the disk's room is kept for the copies, the rest
        // for what the statement writes meanwhile.
        const qint64 share = rooms.diskRoom / 2;
        const qint64 given = std::max<qint64>(0, mainLimit - pagesNow()) * m_pageSize;
        if (share < given) {
            mainLimit = pagesNow() + share / m_pageSize;
            rooms.pagesFromDisk = true;
            rooms.diskRoom -= share;
        } else {
            rooms.diskRoom -= given;
        }
    }
    // One statement writes to the tables of one schema, so the room is not spent twice: the
    // other schema keeps its pages.
    qint64 tempLimit = m_tempPages;
    if (m_writesTemp) {
        const qint64 mainNow =
            m_mainClosed + (inRunTransaction(db) ? std::max<qint64>(0, pagesNow() - m_base) : 0) * m_pageSize;
        tempLimit +=
            std::max<qint64>(0, kMax - files - std::max(mainNow, m_walBytes + pendingWal(db)) - temp) / m_tempPageSize;
    }
    if (!db.SetPageLimit(QStringLiteral("main"), mainLimit) || !db.SetPageLimit(QStringLiteral("temp"), tempLimit)) {
        refusal = QStringLiteral("The statement was not run: the room it may take in the database cannot be set.");
        return false;
    }
    rooms.pagesBounded = true;
    return true;
}

void RunDiskUse::endStatement(Database &db, const QString &keyword, bool succeeded,
                              const SqliteTempFiles::Bound &bound)
{
    attach(db);
    m_walBytes += bound.walGrowth();
    m_diskUsed += bound.diskGrowth();
    if (m_ownTransactionBase >= 0 && !db.InTransaction()) {
        if (const qint64 after = mainPages(db); after >= 0)
            m_mainClosed += std::max<qint64>(0, after - m_ownTransactionBase) * m_pageSize;
    }
    m_ownTransactionBase = -1;
    if (m_writesTemp)
        m_tempPages = db.PragmaNumber("temp.page_count");
    m_writesTemp = false;
    transactionMayHaveEnded(db, succeeded && mayCommit(keyword));
}

void RunDiskUse::beforeCommit(Database &db)
{
    attach(db);
    settleUnseenEnd(db);
    if (inRunTransaction(db))
        m_pagesBeforeEnd = mainPages(db);
}

void RunDiskUse::afterCommit(Database &db, bool committed, const SqliteTempFiles::Bound &commitBound)
{
    m_walBytes += commitBound.walGrowth();
    m_diskUsed += commitBound.diskGrowth();
    transactionMayHaveEnded(db, committed);
}

} // namespace scripting
