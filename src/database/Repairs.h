#pragma once

#include <QString>
#include <QList>
#include <QStringList>

#include <optional>

class Database;

// The fixed repairs of the Database Repair Tools menu, on a given connection. None shows a
// message: each returns what its command tells the user. Table names from LOTTERIES reach SQL
// only when LotteryTableName accepts them, and then quoted.
namespace Repairs {

// What SQLite's check of the whole file found: empty when the file is sound; else its first
// findings ("Tree 8 page 8 cell 0: …"), one a line, or why the check could not run (a file held by
// another program counts as sound: the repair's statements wait for it). A repair mends
// lottery data in a sound file; on a damaged one it would report work it did not do.
QString FileDamage(Database &db);

// Compacts the database file. False with `error` set when SQLite refused (for example while
// another connection reads).
bool Vacuum(Database &db, QString *error);

// A LOTTERIES row whose drawing table is missing: no table or view of its LOTTERYTABLE stands
// in the database (Schema::DrawingTableMissing). A table of any form, with drawings or without,
// keeps its row: what the row holds is the lottery's own.
struct Orphan
{
    QString name;  // LOTTERYNAME
    QString table; // LOTTERYTABLE
};

// The orphans, in the order of LOTTERIES. Nothing when LOTTERIES cannot be read (`error` says
// why).
QList<Orphan> FindOrphans(Database &db, QString *error);

// Deletes the LOTTERIES row of each of `orphans` whose table is still missing as it is deleted,
// then sets TABLETYPE to 'L' for every table whose name begins with "L", and commits it all
// together. The rows deleted, or nothing with `error` set and nothing changed.
std::optional<int> RemoveOrphans(Database &db, const QList<Orphan> &orphans, QString *error);

// Cuts DRAWDATE to its first ten characters in the drawing table of every lottery that is not
// virtual (as the reader gives its row: a row it refuses is a failure, its table untouched),
// each table committed by itself. A table whose update fails (two dates that share their first
// ten characters, which the key refuses) stays exactly as it was.
struct ZapResult
{
    bool readable = true; // false when LOTTERIES could not be read (`failures` says why)
    int zapped = 0;       // tables updated
    QStringList failures; // one line per table left unchanged: the table and why
};
ZapResult Zap(Database &db);

// What Zap would change, for the question before it: the dates longer than ten characters
// and the lotteries (not virtual) whose tables hold them. Tables that cannot be read count
// for nothing; when LOTTERIES itself cannot be read, `error` says why.
struct ZapPreview
{
    int dates = 0;
    int lotteries = 0;
    QString error;
};
ZapPreview PreviewZap(Database &db);

// The LOTTERIES rows whose TABLETYPE is not the first letter of their LOTTERYTABLE (in capitals), which
// Reinforce would change; -1 when LOTTERIES cannot be read.
int TypeLettersToMend(Database &db);

// Sets every TABLETYPE to the first letter of its LOTTERYTABLE, in capitals, and commits.
bool Reinforce(Database &db, QString *error);

} // namespace Repairs
