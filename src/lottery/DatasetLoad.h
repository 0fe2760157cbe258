#pragma once

#include "lottery/ServiceReplies.h"

#include <QString>

class Database;
class Random;
struct LotteryPools;

// The two copies of a built-in lottery's dataset "<table>.bds": the application's, shipped in
// "Lottery Datasets" and only read, and the user's, in the data folder's "Datasets", written
// by the download.
namespace DatasetLoad {

// The paths of the two copies; empty when `table` is no valid table name, so that a name from
// the data never leads outside its folder.
QString AppCopyPath(const QString &table);
QString UserCopyPath(const QString &table);

struct Loaded
{
    int stored = 0;  // drawings written to the table
    int refused = 0; // records that hold no real date, do not fit the pools, or the table refused
    bool truncated = false;
    QString error;   // the file or the table could not be used; nothing was written
};
// Reads the copy at `path` into `table` (DRAWTIME `time`), each record checked against
// `pools`, with one commit.
Loaded LoadFile(Database &db, const QString &path, const QString &table, const QString &time,
                const LotteryPools &pools);

// Replaces the user's copy of `table` with `drawings`. False with `error` set when it fails.
bool SaveUserCopy(const QString &table, const QList<PastDrawing> &drawings, Random &random, QString *error);

} // namespace DatasetLoad
