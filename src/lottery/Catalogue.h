#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Database;

// One entry of the catalogue of built-in lotteries (a LOTDEF row).
struct CatalogueEntry
{
    QString lotId;
    QString table;
    QString name;
    int type = 0;
    int days = 0;
    QString time; // as stored: "0700" reads back as "700"
    int minPool = 0;
    int maxPool = 0;
    int minBonus1 = 0;
    int maxBonus1 = 0;
    int minBonus2 = 0;
    int maxBonus2 = 0;
    int drawn = 0;
    int played = 0;
    int updated = 0;
    QString state;
    QString url;
    std::optional<int> fieldSize; // nothing: not given (an update keeps the stored one)
};

// The catalogue of built-in lotteries, LOTDEF, on a given connection. No function here shows
// a message; each returns what the caller tells the user.
namespace Catalogue {

// Rows of LOTDEF; nothing when the table cannot be read.
std::optional<int> Count(Database &db);
// The number of entries the shipped catalogue file announces on its second line; 0 when the
// file is missing or unreadable, so a missing file never asks for a rebuild.
int AnnouncedCount();
// True when LOTDEF holds fewer entries than the catalogue file announces.
bool NeedsRebuild(const std::optional<int> &count, int announced);

struct RebuildResult
{
    bool rebuilt = false;
    int stored = 0;
    QString error; // why the old catalogue was kept
};
// Replaces LOTDEF (table and indices) with the catalogue file's entries in one change: when any
// step fails the old catalogue stays. A missing file rebuilds nothing. Entries the file holds
// but that cannot be stored are reported by the seeder and left out.
RebuildResult Rebuild(Database &db);

// Why `entry`, received from outside, cannot be stored; empty when it can. Its LOTID and table
// must be valid table names, and its rules such as a lottery can have.
QString EntryProblem(const CatalogueEntry &entry);

// Inserts `entry`, or updates the entry of its LOTID (which keeps its URL, and its FIELDSIZE
// unless the entry gives one), and commits. The drawing time is stored in four digits. False
// with `error` set when the database refuses it; nothing is then changed.
bool Upsert(Database &db, const CatalogueEntry &entry, QString *error);

// The distinct locales in ascending order; nothing when LOTDEF cannot be read.
std::optional<QStringList> Locales(Database &db);
// The names of the locale's entries in ascending order; nothing when LOTDEF cannot be read.
std::optional<QStringList> Names(Database &db, const QString &locale);
// The first entry named `name`; nothing when there is none, LOTDEF cannot be read, or the entry
// holds a value no lottery can have (a script or another program may have written any value into
// LOTDEF): `damage` then names it, as LotteryRow does for a LOTTERIES row. The one reader of a
// LOTDEF row's rules.
std::optional<CatalogueEntry> Find(Database &db, const QString &name, QString *damage = nullptr);

} // namespace Catalogue
