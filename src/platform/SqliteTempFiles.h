#pragma once

#include <QByteArray>
#include <QString>

// SQLite's temporary files (a sort too large for its memory, a statement's journal, the temp
// schema, a subquery or view it keeps while a statement runs) are counted for each thread, as
// SqliteHeap counts its heap, and can be sent to a folder and bounded. Left alone SQLite puts
// them in the system's temporary folder, where nothing watches how large they grow. The files
// SQLite names (the database, its WAL and journals) can be bounded with them by the room they
// take on the disk.
namespace SqliteTempFiles {

// Makes the counting file system SQLite's default: the system's own, with temporary files
// counted (and placed and bounded while a Bound lives). Before the first connection opens,
// which Database sees to. False when it cannot be put in place.
bool Install();
// The bytes of temporary files that grew on the calling thread, less those given back there
// (truncated or closed). Only differences between two readings on one thread mean something.
qint64 ThreadBytes();

// While it lives, a temporary file that a connection of the calling thread opens lies in
// `folder` (its name is gone from the folder once open, so nothing is left behind whatever
// happens), and a write on the thread that would take ThreadBytes() more than `bytes` above
// where it stood when the bound began fails as a full disk: the statement then fails with
// SQLITE_FULL and SQLite undoes what it did. So does a write on the thread that would take
// what SQLite's files grew by on the thread meanwhile (temporary files less what they gave
// back, and what a write added to the size of a WAL or a journal) past `diskRoom`, and a write
// that would take what the WALs grew by on the thread past `walRoom`, unless that room is
// negative. A database file is not counted: it grows by pages its connection counts (its
// limit of pages). Bounds do not nest.
class Bound
{
public:
    Bound(const QString &folder, qint64 bytes, qint64 diskRoom = -1, qint64 walRoom = -1);
    ~Bound();
    Bound(const Bound &) = delete;
    Bound &operator=(const Bound &) = delete;

    // The rooms from now on, the growth so far still counting toward them.
    void setRooms(qint64 diskRoom, qint64 walRoom);

    // True when a write was refused for going past the bound of temporary files, past the
    // room on the disk, or past the room for WALs.
    bool exceeded() const;
    bool diskExceeded() const;
    bool walExceeded() const;
    // True when a write found the disk itself full.
    bool diskFull() const;
    // What the WALs grew by on the thread while the bound lived, and what the files it counts
    // on the disk grew by (temporary files less what they gave back, WALs and journals).
    qint64 walGrowth() const;
    qint64 diskGrowth() const;
};

} // namespace SqliteTempFiles
