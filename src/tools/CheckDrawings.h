#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class Database;

// The drawn lines the checker takes from a lottery's own drawings. A drawing table's name
// comes from LOTTERIES and reaches SQL only checked and quoted (Database::QuoteTable); the
// dates are bound.
namespace CheckDrawings {

// The day of the newest drawing of `table` (a virtual lottery's time behind the date does not
// count); an invalid date when the table has none. Nothing, with `error` saying why, when it
// cannot be read.
std::optional<QDate> LatestDay(Database &db, const QString &table, QString *error);

// One drawn line: the numbers joined by "-" (the digit games' digits as they are, every other
// game's numbers at least two digits wide, "05"), two blanks and the long date of `sqlDate`.
QString Line(const QList<int> &numbers, bool digitGame, const QString &sqlDate);

// The lines of the drawings from `start` to `end`, both days included, in the order of their
// DRAWDATE (a day's drawings by their time), each followed by a line end; N1 to N`numbers`
// of each. Nothing, with `error` saying why, when the table cannot be read or holds fewer
// number columns.
std::optional<QString> Lines(Database &db, const QString &table, int numbers, bool digitGame,
                             const QDate &start, const QDate &end, QString *error);

} // namespace CheckDrawings
