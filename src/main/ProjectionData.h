#pragma once

#include <QString>
#include <QStringList>

class Database;
struct Game;

// What the projection parameters read of the database for the chosen lottery: the drawings
// in scope and the wheels its count list offers. Table names reach SQL only as checked,
// quoted identifiers, dates and numbers only as bound values.
namespace ProjectionData {

// The drawings dated on or after `date` ("YYYY-MM-DD"; DRAWDATE compares as text): for a
// virtual lottery over its members' drawings. 0 when the count cannot be read, and for a
// drawing table name that is not valid.
int CountFrom(Database &db, const Game &game, const QString &date);

// The first ten characters of the lottery's earliest DRAWDATE (for a virtual lottery the
// first of its members' drawings); empty when it has none. A query that cannot run throws
// NilObjectException.
QString EarliestDrawingDate(Database &db, const Game &game);

// Main-pool numbers on one ticket: NUMBERSPLAYED less the bonus numbers (one for type 1,
// two for types 2 and 5).
int NumbersPerTicket(const Game &game);

// The wheeldesc of every wheel whose tickets hold NumbersPerTicket numbers and whose pool
// is no larger than the lottery's highest number, fewest tickets first; none for digit
// games and keno. A query that cannot run throws NilObjectException.
QStringList FittingWheels(Database &db, const Game &game);

} // namespace ProjectionData
