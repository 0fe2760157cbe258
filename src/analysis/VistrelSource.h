#pragma once

#include "core/LotteryRow.h"

#include <QList>
#include <QString>

#include <optional>

class Database;

// Where an analysis reads its drawings: the chosen lottery's definition, its drawing table or,
// for a virtual lottery, a scratch table that merges the members' drawings. Table names reach
// SQL only when they pass the lottery table rule, and then quoted; names and dates are bound.
// Every function says what failed through `error` (a sentence for the user) and changes
// nothing when it fails.
namespace VistrelSource {

using Lottery = LotteryRow;

// The LOTTERIES row named `name` (bound, so any character may stand in it).
std::optional<Lottery> ReadLottery(Database &db, const QString &name, QString &error);

// Makes the scratch table `scratch` of the virtual lottery whose drawing table is
// `virtualTable` and fills it with every member drawing (DRAWDATE, DRAWTIME, N1 to
// N`numbersDrawn`, keyed by date and time, so two members drawing on one day at different
// times give two rows, and two at the same date and time give the one met first). All of it
// is one change: it is committed whole, or undone when any step fails, a virtual lottery
// without members included.
bool CreateScratchTable(Database &db, const QString &virtualTable, int numbersDrawn, const QString &scratch,
                        QString &error);

// Number of rows of `table`, or -1 when it cannot be read.
qint64 RecordCount(Database &db, const QString &table, QString &error);
// The least and greatest DRAWDATE of `table` ("YYYY-MM-DD"); empty when it cannot be read.
QString FirstDate(Database &db, const QString &table, QString &error);
QString LastDate(Database &db, const QString &table, QString &error);

// The drawings of a date range, both days included, in date order: their dates and the
// numbers of the columns N`firstField` to N`lastField`, row after row.
struct Drawings
{
    QList<QString> dates;
    QList<int> numbers; // fieldCount() numbers per drawing
    int firstField = 1;
    int lastField = 0;
    int fieldCount() const { return lastField - firstField + 1; }
    qsizetype size() const { return dates.size(); }
};
// False when the table cannot be read or has fewer number columns than `lastField`.
bool ReadDrawings(Database &db, const QString &table, int firstField, int lastField, const QString &startDate,
                  const QString &endDate, Drawings &drawings, QString &error);

} // namespace VistrelSource
