#pragma once

#include <QString>

#include <functional>

class Database;

// Saving the lottery data to a backup file and loading it back (BackupFileWriter,
// BackupFileReader). A restore and an optimize are one transaction each: the file is checked
// whole before anything changes, then the lottery tables are dropped and the file replayed, and
// any failure (a refused line, a full disk, a stop) rolls everything back, so the database is
// either the file's or exactly what it was. While the file replays, the connection lets only a
// plain CREATE TABLE and INSERT on the table of the line run.
namespace DatabaseReload {

struct Outcome
{
    bool ok = false;
    int lines = 0;         // lines written or replayed: 1 + 2 × lotteries + drawings
    int rows = 0;          // of them the rows saved or restored: lotteries + drawings
    QString error;         // why it failed; the database is unchanged then
    int failedLine = 0;    // the file's line that failed, when one did
    bool declined = false; // the restore was not wanted (Confirm said no); nothing changed
    qint64 workMs = 0;     // how long a restore or optimize worked once it held the database
};

// Called every few hundred lines with the count so far; false stops the work, which fails.
using Progress = std::function<bool(int lines)>;

// The same for a restore or an optimize, whose stages (writing the dump, checking the file,
// replaying it) each count their lines from the start: with the count of the stage under way
// and the percent of the whole work done (0 to 99). False stops the work at once, in any
// stage, and the database stays as it was.
using ReloadProgress = std::function<bool(int lines, int percent)>;

// Writes the backup of `db` into `path` through a temporary file renamed into place, so a
// failed backup leaves no file (or the old one) behind.
Outcome Export(Database &db, const QString &path, const Progress &progress = {});

// Drops every drawing table that a LOTTERIES row names, then LOTTERIES itself, inside the
// caller's transaction. A name refused by LotteryTableName is left alone, never dropped. False
// when LOTTERIES cannot be read or a drop fails; `error` says why.
bool DropDatabases(Database &db, QString *error);

// What a database or a backup file holds.
struct Holdings
{
    int lotteries = 0;
    qint64 drawings = 0;
};

// Asked once the file has passed its check and before anything changes, with what the database
// and the file hold. `fileMarksItsEnd` is false for a file written before backups marked their
// end: one cut short cannot be told from a whole one, only seen by what it holds. False leaves
// the database as it is.
using Confirm = std::function<bool(const Holdings &now, const Holdings &inFile, bool fileMarksItsEnd)>;

// Checks the backup file `path` whole, then drops the lottery tables and replays it; the check
// and the replay each report their percent from 0 to 100.
Outcome Restore(Database &db, const QString &path, const ReloadProgress &progress = {},
                const Confirm &confirm = {});

// In one transaction that holds the write lock from its start: writes the backup into
// `tempPath`, reads it back whole, and only then drops the lottery tables, replays it and puts
// back every index those tables had (LOTID stays unique). The temporary file is removed in every case.
Outcome Optimize(Database &db, const QString &tempPath, const ReloadProgress &progress = {});

} // namespace DatabaseReload
