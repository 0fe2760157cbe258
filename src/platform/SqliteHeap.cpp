/*
 * Supplies the allocation callbacks SQLite uses and keeps a running byte total for each thread.
 * Growth is checked against the thread's ceiling before malloc or realloc runs, and the total
 * rises only once they succeed. Install must come before SQLite initialises, since sqlite3_config
 * refuses afterwards.
 */
#include "platform/SqliteHeap.h"

#include <sqlite3.h>

#include <cstdlib>

namespace SqliteHeap {

namespace {

// Each block carries its size in front, in a header that keeps malloc's alignment.
constexpr int kHeader = 16;

// A block freed on another thread than the one that took it lowers the freeing thread's total,
// which can so fall below zero.
thread_local qint64 t_bytes = 0;
thread_local qint64 t_ceiling = 0;
bool g_installed = false;

qint64 &sizeOf(void *block)
{
    return *reinterpret_cast<qint64 *>(static_cast<char *>(block) - kHeader);
}

bool pastCeiling(qint64 growth)
{
    // With a ceiling of 1000 and 900 held, growing by 100 passes and by 101 fails; shrinking
    // passes even above the ceiling.
    return t_ceiling > 0 && growth > 0 && t_bytes + growth > t_ceiling;
}

void *allocate(int bytes)
{
    if (pastCeiling(bytes))
        return nullptr;
    auto *raw = static_cast<char *>(std::malloc(size_t(bytes) + kHeader));
    if (!raw)
        return nullptr;
    *reinterpret_cast<qint64 *>(raw) = bytes;
    t_bytes += bytes;
    return raw + kHeader;
}

void release(void *block)
{
    if (!block)
        return;
    t_bytes -= sizeOf(block);
    std::free(static_cast<char *>(block) - kHeader);
}

void *reallocate(void *block, int bytes)
{
    if (!block)
        return allocate(bytes);
    const qint64 before = sizeOf(block);
    if (pastCeiling(bytes - before))
        return nullptr;
    auto *raw =
        static_cast<char *>(std::realloc(static_cast<char *>(block) - kHeader, size_t(bytes) + kHeader));
    // A failed realloc leaves the old block valid, so its header and the total stay as they were.
    if (!raw)
        return nullptr;
    *reinterpret_cast<qint64 *>(raw) = bytes;
    t_bytes += bytes - before;
    return raw + kHeader;
}

int blockSize(void *block)
{
    return block ? int(sizeOf(block)) : 0;
}

int roundUp(int bytes)
{
    // 13 gives 20 & ~7 = 16, and 16 stays 16.
    return (bytes + 7) & ~7;
}

int start(void *)
{
    return SQLITE_OK;
}

void stop(void *) {}

} // namespace

bool Install()
{
    static const bool installed = [] {
        static const sqlite3_mem_methods methods = {&allocate, &release, &reallocate, &blockSize,
                                                    &roundUp,  &start,   &stop,       nullptr};
        return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
    }();
    g_installed = installed;
    return installed;
}

qint64 ThreadBytes()
{
    return g_installed ? t_bytes : sqlite3_memory_used();
}

qint64 SetThreadCeiling(qint64 bytes)
{
    const qint64 previous = t_ceiling;
    t_ceiling = bytes;
    return previous;
}

} // namespace SqliteHeap
