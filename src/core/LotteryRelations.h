#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

class Database;

// How the rows of LOTTERIES stand to each other, as the program makes them: each drawing
// table, each LOTID and each name belongs to one row, letter case aside, and a row's
// VIRTUALMEMBER is empty, or exactly the drawing table of a virtual lottery's row, on a row that
// is itself no virtual lottery and no member of itself. (A VIRTUALMEMBER that names no row at
// all, as a member keeps it when its virtual lottery stayed behind in an import, joins nothing:
// no refill reads it, and no new virtual lottery takes its table's number.) The program's
// destructive writes trust exactly these: a refill empties the table its row names, Clear and
// Delete act on the table of the row their name finds; a LOTID names the lottery's playslip
// definition file and its settings are written back by it; and a backup holds only rows a
// restore takes back. So this is the one rule: the reader (LotteryRow::Find) refuses a row that
// takes part in a broken relation, every naming (a script's write of LOTTERIES, a new lottery, a
// rename, a virtual lottery, an import, a restore) asks it before or after it wrote, and Backup
// and Restore refuse what it refuses, nothing more.
//
// Letter case aside means as SQLite's NOCASE collation compares, and as SQLite itself reads a
// table's name: the letters A to Z are the same as a to z, every other character (an accented
// letter as well) is only itself. Every name, LOTID and table the program makes is ASCII, so on
// them any folding would agree; this one is also what SQL can say (`collate nocase`) and what
// does not change with the Unicode tables of a library version.
namespace LotteryRelations {

// `key` as two rows' keys are compared: A to Z as a to z, every other character as it is.
QString Folded(QStringView key);

// The keys that tell rows apart, each the text of its value as a backup writes it (NULL as the
// empty text, a number as SQLite's text of it).
enum class Key { Table, Id, Name };
struct Keys
{
    QString table; // LOTTERYTABLE
    QString lotId; // LOTID
    QString name;  // LOTTERYNAME
};

// What kind of relation is broken.
enum class Kind { Table, Id, Name, Membership };

// A relation that does not hold: what is wrong, for a sentence ("… is damaged (%1)."), what
// mends it in the database (empty where no one change does), and the LOTTERYTABLE, as stored,
// of every row it takes in.
struct Broken
{
    Kind kind = Kind::Table;
    QString problem;
    QString remedy;
    QStringList tables;

    // The problem, and its remedy after "; " when there is one.
    QString told() const;
};

// The keys of rows met one after another (a backup file's): the rule of each key above.
class KeyIndex
{
public:
    // Empty when `row` shares no key with the rows added before it; else what is wrong, as All
    // words it. The row is kept either way.
    QString add(const Keys &row);

private:
    QList<Keys> m_rows;
    std::array<QHash<QString, qsizetype>, 3> m_first; // by Key: each folded key's first row
};

// Every broken relation of the table, the rows in the order of their rowid; nothing when
// LOTTERIES cannot be read.
std::optional<QList<Broken>> All(Database &db);
// Those that the row whose LOTTERYTABLE is exactly `table` takes part in, its members' included
// when it is a virtual lottery; nothing when LOTTERIES cannot be read.
std::optional<QList<Broken>> OfRow(Database &db, const QString &table);

// The first broken relation of the whole table (told(): with its remedy), or why LOTTERIES
// cannot be read; empty when every relation holds.
QString TableProblem(Database &db);

// The first of `after` that takes in a row in a way no relation of `before` did (a row that
// took part in a broken name and now shares a table as well, say); nothing when there is none.
// So a change is refused for what it breaks, never for what an older version left broken.
std::optional<Broken> FirstNew(const QList<Broken> &before, const QList<Broken> &after);

// The rows whose key `key` is `value`, letter case aside: their LOTTERYTABLE and LOTTERYNAME as
// stored, in the order of their rowid; nothing when LOTTERIES cannot be read. How a naming asks
// whether a name, LOTID or table is taken.
struct Holder
{
    QString table;
    QString name;
};
std::optional<QList<Holder>> Holding(Database &db, Key key, const QString &value);

} // namespace LotteryRelations
