#pragma once

#include <QtGlobal>

// SQLite's heap counted for each thread: SQLite keeps one count for the whole program, so a
// bound on the memory of one connection's statement (a script's) would otherwise count, and
// stop at, what the program's workers take on their own threads meanwhile.
namespace SqliteHeap {

// Gives SQLite the counting allocator; only before SQLite starts (the first connection does
// it). False when SQLite had started already: ThreadBytes then counts the whole program.
bool Install();
// The bytes SQLite holds that were taken on the calling thread, less those it gave back there.
// Only differences between two readings on one thread mean something.
qint64 ThreadBytes();
// While above 0, an allocation of SQLite on the calling thread that would take ThreadBytes past
// `bytes` fails, and SQLite ends what it is doing as out of memory; 0 lifts it. Answers the
// ceiling it replaces. Without the counting allocator there is no ceiling.
qint64 SetThreadCeiling(qint64 bytes);

} // namespace SqliteHeap
