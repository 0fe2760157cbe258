#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The copies the user takes to the Desktop for safekeeping: the database file alone, or the
// whole data folder. The database is never copied byte by byte while the program has it
// open: it is read through a connection of its own with SQLite's online backup, so a copy
// taken while another connection writes is still a whole, consistent database.
namespace DesktopCopy {

// Copies the database file `databasePath` into the folder `destination` under its own name,
// replacing an earlier copy. Empty on success, else why it failed.
QString CopyDatabase(const QString &databasePath, const QString &destination);

// Copies `source` (a file, or a folder with everything in it) into the folder `destination`
// under its own name, each folder made before its content, items in name order. Where the
// database file `databasePath` is met it is taken with CopyDatabase, and its "-wal" and
// "-shm" companions are left out (the copy holds what they hold). Existing items of the same
// name are replaced. A failed item is noted and the copy goes on with the next one;
// `afterItem` runs after every item. Returns one line per failure, empty when all is copied.
QStringList CopyInto(const QString &source, const QString &destination, const QString &databasePath,
                     const std::function<void()> &afterItem = {});

} // namespace DesktopCopy
