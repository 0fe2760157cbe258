#pragma once

#include "lottery/ServiceReplies.h"

#include <QList>
#include <QString>

#include <optional>

class Database;

// A lottery's drawing table, filled from a dataset file or a data-service reply. The table
// name reaches SQL only checked and quoted; every value is bound.
namespace PastDrawings {

// Inserts each drawing (DRAWTIME `time`) and commits once. A drawing the table refuses (its
// date is already there) is skipped; `stored` receives the drawings written. Returns how many
// were written, or nothing, with `error` set and nothing written, when the table name is
// refused, the table is not exactly of the program's form (Schema::DrawingTableProblem), or the
// change cannot be committed.
std::optional<int> Insert(Database &db, const QString &table, const QString &time,
                          const QList<PastDrawing> &drawings, QList<PastDrawing> *stored, QString *error);

// The newest DRAWDATE of `table` as stored; empty when it has no row; nothing when the table
// cannot be read (missing, or a refused name).
std::optional<QString> NewestDate(Database &db, const QString &table);

// The newest DRAWDATE, or "2013-01-09" when the table cannot be read.
QString GetLastDate(Database &db, const QString &table);

// The D value of a drawings request: the first ten characters of the newest DRAWDATE, or
// "ALL" for an empty table; nothing when the table cannot be read.
std::optional<QString> RequestDate(Database &db, const QString &table);

// The count sentence of a load: `count` grouped by thousands, `middle`, the long date of
// `sqlDate` and `end`.
QString CountSentence(int count, const QString &middle, const QString &sqlDate, const QString &end);

} // namespace PastDrawings
