#pragma once

#include "database/OldDatabaseReader.h"

#include <QList>
#include <QString>

#include <functional>

class Database;
class StopToken;

// Brings the lotteries and drawings of a version 6 or version 7 database into the program's
// database, which must hold no lottery yet. Each lottery, its LOTTERIES row and its whole
// drawing table, is one transaction: a lottery that cannot come over whole leaves nothing
// behind, and a stop or a failure keeps the lotteries finished before it.
//
// Version 6 lotteries become lotteries defined by hand, in new tables L000, L001, … (the free
// numbers of GenLotteryTableName), with the drawing time "1200". Version 7 lotteries keep their
// table name, LOTID, table type, virtual-lottery membership, drawing time and drawing rows.
// Either way FIELDSIZE follows the highest pool number.
namespace OldDatabaseImport {

using Version = OldDatabaseReader::Version;
using Kind = OldDatabaseReader::Kind;

struct Options
{
    Version version = Version::V7;
    Kind kind = Kind::BuiltInAndCustom;
    bool virtuals = true; // version 7 only
};

// A lottery, or one drawing of it, that did not come over, and why.
struct Refusal
{
    QString lottery; // its name, or its table's name when the name could not be read
    QString drawing; // the refused drawing's date; empty when the whole lottery was refused
    QString reason;
};

struct Events
{
    std::function<void(const QString &name)> imported; // a lottery came over whole
    std::function<void(const Refusal &refusal)> refused;
};

enum class End {
    Done,        // every chosen lottery was imported or refused
    NotEmpty,    // the program's database already holds lotteries; nothing was read
    Unreadable,  // the old file cannot be read as a database of that version
    NoLotteries, // the old file holds no lottery of the chosen kinds
    Stopped,     // a stop ended the run; the lottery being copied was rolled back
    Failed       // the program's database refused work for every row (a full disk, say)
};

struct Outcome
{
    End end = End::Done;
    int added = 0;
    QList<Refusal> refusals; // every refused lottery and drawing, in order
    QString error;           // why, for Unreadable and Failed
};

// The LOTTERIES row count of `db` is 0. False also when it cannot be read.
bool TargetIsEmpty(Database &db);

// Imports from the file `oldPath` into `target` (a connection with no open transaction). The
// stop is checked between lotteries and every few hundred drawings.
Outcome Run(Database &target, const QString &oldPath, const Options &options, const StopToken &stop,
            const Events &events = {});

} // namespace OldDatabaseImport
