#pragma once

#include "database/OldDatabaseReader.h"

#include <QList>
#include <QString>

#include <functional>

class Database;
class StopToken;

// Brings the lotteries and drawings of a version 6 or version 7 database into the program's
// database, which must hold no lottery yet, or only lotteries an earlier run of the same import
// brought over. Each lottery, its LOTTERIES row and its whole drawing table, is one
// transaction: a lottery that cannot come over whole leaves nothing behind, and a stop, a
// failure or a killed program keeps the lotteries finished before it. Running the same import
// again then finishes the job: a lottery already there under its name with exactly the
// drawings the file's lottery brings is kept as it is (its refused drawings are listed again)
// and the others come over. A lottery that only shares a name with one of the file's is no
// part of the import, and the database then takes none.
//
// A lottery is never left out for its name. A name the program's name rule refuses (the old
// versions took "/", "+" and accented letters) is fitted to the rule (FitLotteryName), one that
// has no letter or digit left becomes "Lottery " and the name of the table it lands in, and a
// name met twice, letter case aside, gets " (2)", " (3)", … The names are given over the whole
// old file in its order, so every run gives each lottery the same name. A drawing whose date
// is no real day, whose time holds a character the program does not keep, whose numbers are
// not whole numbers (a number outside the pools comes over as stored), or whose date came already is refused
// and reported; the rest of its lottery comes over. A lottery whose texts the program does not keep
// (StoredText) is refused whole.
//
// Version 6 lotteries become lotteries defined by hand, in new tables L000, L001, … (the free
// numbers of GenLotteryTableName), with the drawing time "1200". Version 7 lotteries keep their
// table name, LOTID, table type, virtual-lottery membership, drawing time and drawing rows.
// Either way FIELDSIZE follows the highest pool number.
//
// A membership names a virtual lottery of the database once the import is done, or one the
// choice of kinds left in the file: the members of a virtual lottery the import refused come
// over as lotteries of their own (VIRTUALMEMBER empty, as a deleted virtual lottery leaves
// them), those copied before the refusal as well as after it, and each is reported.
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
    QString drawing; // the refused drawing's date as stored (empty for a drawing without one)
    QString reason;
    bool ofDrawing = false; // one drawing was refused; otherwise the whole lottery was
};

// Why a lottery has another name here than in the old file.
enum class Rename {
    None,
    Fitted,            // the name rule refused characters of it (or spaces at its ends)
    Repeated,          // an earlier lottery of the file has that name, letter case aside
    FittedAndRepeated, // both
    Unnamed            // nothing of it was left: named after the table it lands in
};

// A lottery that came over whole: its name in the old file, the name it has now and why the
// two differ.
struct Arrival
{
    QString oldName;
    QString name;
    Rename rename = Rename::None;
    // Of its drawings, those with a number outside its pools and those with one number twice
    // (LotteryPools::repeats): they come over as stored. A virtual lottery's are not counted.
    qint64 outsidePools = 0;
    qint64 repeatedNumber = 0;
    bool renamed() const { return rename != Rename::None; }
};

// A lottery that is here without the membership it has in the old file, because the virtual
// lottery it names was refused.
struct DroppedMembership
{
    QString lottery;        // its name here
    QString virtualLottery; // the refused virtual lottery's drawing table
};

struct Events
{
    std::function<void(const Arrival &arrival)> imported;
    std::function<void(const QString &name)> present; // brought over by an earlier run, kept
    std::function<void(const Refusal &refusal)> refused;
    std::function<void(const DroppedMembership &dropped)> membershipDropped;
};

enum class End {
    Done,        // every chosen lottery was imported or refused
    NotEmpty,    // the database holds lotteries that did not come from this file; nothing changed
    Unreadable,  // the old file cannot be read as a database of that version
    NoLotteries, // the old file holds no lottery of the chosen kinds
    Stopped,     // a stop ended the run; the lottery being copied was rolled back
    Failed       // the program's database refused work for every row (a full disk, say)
};

struct Outcome
{
    End end = End::Done;
    int added = 0;
    int present = 0;         // lotteries an earlier run brought over, kept as they are
    QList<Refusal> refusals; // every refused lottery and drawing, in order
    QList<DroppedMembership> droppedMemberships;
    QString error;           // why, for Unreadable, Failed and NotEmpty
};

// The LOTTERIES row count of `db` is 0. False also when it cannot be read.
bool TargetIsEmpty(Database &db);

// Imports from the file `oldPath` into `target` (a connection with no open transaction). The
// stop is checked between lotteries and every few hundred drawings.
Outcome Run(Database &target, const QString &oldPath, const Options &options, const StopToken &stop,
            const Events &events = {});

} // namespace OldDatabaseImport
