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
    QByteArray folder; // UTF-8, without a closing separator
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
int tempWrite(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    TempFile *t = temp(file);
    const qint64 growth = std::max<qint64>(0, offset + amount - t->size);
    if (growth > 0 && t_bound.active && t_bytes + growth - t_bound.base > t_bound.limit) {
        t_bound.exceeded = true;
        return SQLITE_FULL;
    }
    const int rc = t->real->pMethods->xWrite(t->real, buffer, amount, offset);
    if (rc == SQLITE_OK) {
        t->size += growth;
        t_bytes += growth;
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
        return g_system->xOpen(g_system, name, file, flags, outFlags);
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
        g_counting.szOsFile = kRealOffset + g_system->szOsFile;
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

Bound::Bound(const QString &folder, qint64 bytes)
{
    t_bound = {true, t_bytes, bytes, false, QDir::cleanPath(folder).toUtf8()};
}

Bound::~Bound()
{
    t_bound = {};
}

bool Bound::exceeded() const
{
    return t_bound.exceeded;
}

} // namespace SqliteTempFiles
