#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Database;

// How the rows of LOTTERIES stand to each other, as the program makes them: each drawing
// table is named by one row (letter case aside, as SQLite reads table names), each name
// belongs to one row (as the program compares names: every character and its case), and a
// row's VIRTUALMEMBER is empty, or exactly the drawing table of a virtual lottery's row, on a
// row that is itself no virtual lottery and no member of itself. (A VIRTUALMEMBER that names no
// row at all, as a member keeps it when its virtual lottery stayed behind in an import, joins
// nothing: no refill reads it, and no new virtual lottery takes its table's number.) The program's
// destructive writes trust exactly these: a refill empties the table its row names, Clear and Delete act on
// the table of the row their name finds. So the reader (LotteryRow::Find) refuses a row that takes part in a
// broken relation, and every naming of a table or a name (a script's write of LOTTERIES, a new lottery, an
// import, a restore) asks TableProblem after it wrote.
namespace LotteryRelations {

// A relation that does not hold: what is wrong, for a sentence ("… is damaged (%1)."), and
// the LOTTERYTABLE, as stored, of every row it takes in.
struct Broken
{
    QString problem;
    QStringList tables;
};

// Every broken relation of the table; nothing when LOTTERIES cannot be read.
std::optional<QList<Broken>> All(Database &db);
// Those that the row whose LOTTERYTABLE is exactly `table` takes part in, its members' included
// when it is a virtual lottery; nothing when LOTTERIES cannot be read.
std::optional<QList<Broken>> OfRow(Database &db, const QString &table);

// The first broken relation of the whole table, or why LOTTERIES cannot be read; empty when
// every relation holds.
QString TableProblem(Database &db);

} // namespace LotteryRelations
