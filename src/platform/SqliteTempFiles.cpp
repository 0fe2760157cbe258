#include "platform/SqliteTempFiles.h"

#include <QDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace SqliteTempFiles {

namespace {

thread_local qint64 t_bytes = 0;

struct ThreadBound
{
    bool active = false;
    qint64 base = 0;
    qint64 limit = 0;
    bool exceeded = false;
    QByteArray folder;      // UTF-8, without a closing separator
    qint64 diskRoom = -1;   // -1: no bound on the disk
    qint64 namedGrowth = 0; // what the WALs and journals grew by on this thread meanwhile
    bool diskExceeded = false;
    bool diskFull = false; // a write on the thread found the disk itself full
    qint64 walRoom = -1;   // -1: no bound on the WALs' growth
    qint64 walGrowth = 0;
    bool walExceeded = false;
};
thread_local ThreadBound t_bound;

sqlite3_vfs *g_system = nullptr;
sqlite3_vfs g_counting;

constexpr int kPathBytes = 512;

// A temporary file: the system's file, which follows this header, and what it counts.
struct TempFile
{
    sqlite3_file base; // its methods are kMethods
    sqlite3_file *real;
    qint64 size; // as counted: the furthest byte written, or the size truncated to
    char path[kPathBytes + 2]; // the system's file keeps a pointer to its name
};
constexpr int kRealOffset = (int(sizeof(TempFile)) + 15) & ~15;

TempFile *temp(sqlite3_file *file)
{
    return reinterpret_cast<TempFile *>(file);
}
sqlite3_file *real(sqlite3_file *file)
{
    return temp(file)->real;
}

int tempClose(sqlite3_file *file)
{
    t_bytes -= temp(file)->size;
    return real(file)->pMethods->xClose(real(file));
}
int tempRead(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    return real(file)->pMethods->xRead(real(file), buffer, amount, offset);
}
// Whether `growth` more bytes on the disk keep within the bound's room there; false, with the
// bound marked, when they would not.
bool diskTakes(qint64 growth)
{
    if (growth <= 0 || !t_bound.active || t_bound.diskRoom < 0)
        return true;
    if (t_bytes - t_bound.base + t_bound.namedGrowth + growth <= t_bound.diskRoom)
        return true;
    t_bound.diskExceeded = true;
    return false;
}

int tempWrite(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    TempFile *t = temp(file);
    const qint64 growth = std::max<qint64>(0, offset + amount - t->size);
    if (growth > 0 && t_bound.active && t_bytes + growth - t_bound.base > t_bound.limit) {
        t_bound.exceeded = true;
        return SQLITE_FULL;
    }
    if (!diskTakes(growth))
        return SQLITE_FULL;
    const int rc = t->real->pMethods->xWrite(t->real, buffer, amount, offset);
    if (rc == SQLITE_OK) {
        t->size += growth;
        t_bytes += growth;
    } else if (rc == SQLITE_FULL) {
        t_bound.diskFull = true;
    }
    return rc;
}
int tempTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    TempFile *t = temp(file);
    const int rc = t->real->pMethods->xTruncate(t->real, size);
    if (rc == SQLITE_OK) {
        t_bytes += size - t->size;
        t->size = size;
    }
    return rc;
}
int tempSync(sqlite3_file *file, int flags)
{
    return real(file)->pMethods->xSync(real(file), flags);
}
int tempFileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return real(file)->pMethods->xFileSize(real(file), size);
}
int tempLock(sqlite3_file *file, int level)
{
    return real(file)->pMethods->xLock(real(file), level);
}
int tempUnlock(sqlite3_file *file, int level)
{
    return real(file)->pMethods->xUnlock(real(file), level);
}
int tempCheckReservedLock(sqlite3_file *file, int *reserved)
{
    return real(file)->pMethods->xCheckReservedLock(real(file), reserved);
}
int tempFileControl(sqlite3_file *file, int op, void *argument)
{
    // A size hint would have the system make the file large at once, past the count; the file
    // grows as it is written instead.
    if (op == SQLITE_FCNTL_SIZE_HINT)
        return SQLITE_OK;
    return real(file)->pMethods->xFileControl(real(file), op, argument);
}
int tempSectorSize(sqlite3_file *file)
{
    return real(file)->pMethods->xSectorSize(real(file));
}
int tempDeviceCharacteristics(sqlite3_file *file)
{
    return real(file)->pMethods->xDeviceCharacteristics(real(file));
}

// Version 1: no shared memory (a temporary file has none) and no memory mapping, which would
// let SQLite write to the file past the count.
const sqlite3_io_methods kMethods = {1,
                                     &tempClose,
                                     &tempRead,
                                     &tempWrite,
                                     &tempTruncate,
                                     &tempSync,
                                     &tempFileSize,
                                     &tempLock,
                                     &tempUnlock,
                                     &tempCheckReservedLock,
                                     &tempFileControl,
                                     &tempSectorSize,
                                     &tempDeviceCharacteristics,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr};

// A file SQLite names (a database, its WAL, its journals): the system's file, which follows
// this header. While a bound lives, what a write of the thread adds to the size of a WAL or a
// journal counts toward the bound's room on the disk, and a WAL's toward the bound's room for
// WALs; everything else goes straight to the system's file. A database file grows only by
// pages its connection counts already (a checkpoint copies them from the WAL), so its writes
// are not looked at.
struct NamedFile
{
    sqlite3_file base; // its methods are kNamedMethods
    sqlite3_file *real;
    bool database; // the database file itself
    bool wal;
};
constexpr int kNamedRealOffset = (int(sizeof(NamedFile)) + 15) & ~15;

NamedFile *namedFile(sqlite3_file *file)
{
    return reinterpret_cast<NamedFile *>(file);
}
sqlite3_file *named(sqlite3_file *file)
{
    return namedFile(file)->real;
}

int namedClose(sqlite3_file *file)
{
    return named(file)->pMethods->xClose(named(file));
}
int namedRead(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    return named(file)->pMethods->xRead(named(file), buffer, amount, offset);
}
int namedWrite(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    const NamedFile *const n = namedFile(file);
    sqlite3_file *const system = n->real;
    qint64 growth = 0;
    if (t_bound.active && !n->database) {
        // The size as the system has it now: another connection may have grown the file.
        sqlite3_int64 size = 0;
        if (system->pMethods->xFileSize(system, &size) == SQLITE_OK)
            growth = std::max<qint64>(0, offset + amount - size);
        if (n->wal && growth > 0 && t_bound.walRoom >= 0 && t_bound.walGrowth + growth > t_bound.walRoom) {
            t_bound.walExceeded = true;
            return SQLITE_FULL;
        }
        if (!diskTakes(growth))
            return SQLITE_FULL;
    }
    const int rc = system->pMethods->xWrite(system, buffer, amount, offset);
    if (rc == SQLITE_OK) {
        t_bound.namedGrowth += growth;
        if (n->wal)
            t_bound.walGrowth += growth;
    } else if (rc == SQLITE_FULL) {
        t_bound.diskFull = true;
    }
    return rc;
}
int namedTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    return named(file)->pMethods->xTruncate(named(file), size);
}
int namedSync(sqlite3_file *file, int flags)
{
    return named(file)->pMethods->xSync(named(file), flags);
}
int namedFileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return named(file)->pMethods->xFileSize(named(file), size);
}
int namedLock(sqlite3_file *file, int level)
{
    return named(file)->pMethods->xLock(named(file), level);
}
int namedUnlock(sqlite3_file *file, int level)
{
    return named(file)->pMethods->xUnlock(named(file), level);
}
int namedCheckReservedLock(sqlite3_file *file, int *reserved)
{
    return named(file)->pMethods->xCheckReservedLock(named(file), reserved);
}
int namedFileControl(sqlite3_file *file, int op, void *argument)
{
    return named(file)->pMethods->xFileControl(named(file), op, argument);
}
int namedSectorSize(sqlite3_file *file)
{
    return named(file)->pMethods->xSectorSize(named(file));
}
int namedDeviceCharacteristics(sqlite3_file *file)
{
    return named(file)->pMethods->xDeviceCharacteristics(named(file));
}
// The WAL's shared memory and the memory mapping of a database are the system file's own;
// SQLite writes nothing through a mapping.
int namedShmMap(sqlite3_file *file, int region, int size, int extend, void volatile **memory)
{
    return named(file)->pMethods->xShmMap(named(file), region, size, extend, memory);
}
int namedShmLock(sqlite3_file *file, int offset, int count, int flags)
{
    return named(file)->pMethods->xShmLock(named(file), offset, count, flags);
}
void namedShmBarrier(sqlite3_file *file)
{
    named(file)->pMethods->xShmBarrier(named(file));
}
int namedShmUnmap(sqlite3_file *file, int deleteFlag)
{
    return named(file)->pMethods->xShmUnmap(named(file), deleteFlag);
}
int namedFetch(sqlite3_file *file, sqlite3_int64 offset, int amount, void **pointer)
{
    return named(file)->pMethods->xFetch(named(file), offset, amount, pointer);
}
int namedUnfetch(sqlite3_file *file, sqlite3_int64 offset, void *pointer)
{
    return named(file)->pMethods->xUnfetch(named(file), offset, pointer);
}

const sqlite3_io_methods kNamedMethods = {3,
                                          &namedClose,
                                          &namedRead,
                                          &namedWrite,
                                          &namedTruncate,
                                          &namedSync,
                                          &namedFileSize,
                                          &namedLock,
                                          &namedUnlock,
                                          &namedCheckReservedLock,
                                          &namedFileControl,
                                          &namedSectorSize,
                                          &namedDeviceCharacteristics,
                                          &namedShmMap,
                                          &namedShmLock,
                                          &namedShmBarrier,
                                          &namedShmUnmap,
                                          &namedFetch,
                                          &namedUnfetch};

int openNamed(const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    NamedFile *n = namedFile(file);
    n->base.pMethods = nullptr;
    n->real = reinterpret_cast<sqlite3_file *>(reinterpret_cast<char *>(file) + kNamedRealOffset);
    n->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    n->wal = (flags & SQLITE_OPEN_WAL) != 0;
    const int rc = g_system->xOpen(g_system, name, n->real, flags, outFlags);
    // SQLite closes a file that failed to open when it has methods.
    if (rc == SQLITE_OK || n->real->pMethods)
        n->base.pMethods = &kNamedMethods;
    return rc;
}

// A name of its own in the bound's folder; false when the folder's path is too long for one.
bool nameInFolder(char *path)
{
    unsigned char random[8];
    sqlite3_randomness(int(sizeof random), random);
    QByteArray name = t_bound.folder + "/.sqlite-temp-" + QByteArray(reinterpret_cast<char *>(random), 8).toHex();
    if (name.size() > kPathBytes)
        return false;
    std::memcpy(path, name.constData(), size_t(name.size()));
    path[name.size()] = path[name.size() + 1] = '\0';
    return true;
}

// SQLite asks for a temporary file by giving no name.
int countingOpen(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    if (name)
        return openNamed(name, file, flags, outFlags);
    TempFile *t = temp(file);
    t->base.pMethods = nullptr;
    t->real = reinterpret_cast<sqlite3_file *>(reinterpret_cast<char *>(file) + kRealOffset);
    t->size = 0;
    const bool placed = t_bound.active && !t_bound.folder.isEmpty() && nameInFolder(t->path);
    const int rc = g_system->xOpen(g_system, placed ? t->path : nullptr, t->real, flags, outFlags);
    if (rc == SQLITE_OK)
        t->base.pMethods = &kMethods;
    return rc;
}

} // namespace

bool Install()
{
    static const bool installed = [] {
        g_system = sqlite3_vfs_find(nullptr);
        if (!g_system)
            return false;
        g_counting = *g_system;
        g_counting.zName = "quorvane-counted";
        if (g_system->szOsFile <= 0)
            return false;
        g_counting.szOsFile = std::max(kRealOffset, kNamedRealOffset) + g_system->szOsFile;
        g_counting.xOpen = &countingOpen;
        g_counting.pNext = nullptr;
        return sqlite3_vfs_register(&g_counting, 1) == SQLITE_OK;
    }();
    return installed;
}

qint64 ThreadBytes()
{
    return t_bytes;
}

Bound::Bound(const QString &folder, qint64 bytes, qint64 diskRoom, qint64 walRoom)
{
    // A bound begins at every statement of a script, nearly always in the same folder.
    static thread_local QString t_folder;
    static thread_local QByteArray t_cleaned;
    if (folder != t_folder) {
        t_folder = folder;
        t_cleaned = QDir::cleanPath(folder).toUtf8();
    }
    t_bound = {true, t_bytes, bytes, false, t_cleaned, diskRoom, 0, false, false, walRoom, 0, false};
}

void Bound::setRooms(qint64 diskRoom, qint64 walRoom)
{
    t_bound.diskRoom = diskRoom;
    t_bound.walRoom = walRoom;
}

Bound::~Bound()
{
    t_bound = {};
}

bool Bound::exceeded() const
{
    return t_bound.exceeded;
}

bool Bound::diskExceeded() const
{
    return t_bound.diskExceeded;
}

bool Bound::diskFull() const
{
    return t_bound.diskFull;
}

bool Bound::walExceeded() const
{
    return t_bound.walExceeded;
}

qint64 Bound::walGrowth() const
{
    return t_bound.walGrowth;
}

qint64 Bound::diskGrowth() const
{
    return t_bytes - t_bound.base + t_bound.namedGrowth;
}

} // namespace SqliteTempFiles
