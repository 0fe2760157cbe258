#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>

#include <functional>

class Database;

// A virtual lottery merges the drawings of its member lotteries (the LOTTERIES rows whose
// VIRTUALMEMBER holds its drawing table's name).
namespace GlobalModule {

// One SELECT over the drawing tables of all members, in the order LOTTERIES returns them:
//   select * from "D012" where DRAWDATE >= ?1 union select * from "L003" where DRAWDATE >= ?1
//    order by DRAWDATE, DRAWTIME
// The condition appears only when `startDate` ("YYYY-MM-DD") is not empty. The date never
// enters the text: it is the statement's one parameter, so run the text with the values of
// UnionStatementValues(startDate). The text ends with its order clause; a caller may append
// to it (" desc"). A member whose table name is not valid is left out; with no member the
// text is the order clause alone, which does not run; after a runtime error it is empty.
QString BuildUnionStatement(const QString &table, const QString &startDate);
// The same on another connection (a worker's own).
QString BuildUnionStatement(Database &connection, const QString &table, const QString &startDate);

// The values to run BuildUnionStatement's text with: the start date, or none when empty.
QVariantList UnionStatementValues(const QString &startDate);

// Rebuilds the virtual lottery's own drawing table `table` from its members' drawings
// (those dated on or after `startDate` when it is not empty). Each copy has DRAWDATE the
// member's date, a blank and the member's four-digit drawing time, DRAWTIME that time, and
// the member's numbers N1 to Nk. A drawing that cannot be inserted (two members drawing at
// the same time on one date) is left out and the refill goes on; a member whose table
// cannot be read, or whose name is not a valid table name, adds nothing.
// The refill is one change: it commits when done (with whatever the caller had not yet
// committed). When it cannot finish (the table or the member list cannot be read, `table`
// is not a valid table name) only the refill's own work is undone, the table keeps its
// previous rows, and the result is false.
bool PopulateVLTable(const QString &table, const QString &startDate);
// The same on another connection (a worker's own).
bool PopulateVLTable(Database &connection, const QString &table, const QString &startDate);

// Told the percent of the members' drawings copied so far while a table is refilled; it may
// end the refill by throwing StopSignal, which undoes the refill's own work.
using RefillProgress = std::function<void(int percent)>;

// Whether the virtual lottery's table holds what its members give now: this program run has
// filled it whole, and since then neither its members (their LOTTERIES rows, their tables'
// form and rows) nor the table itself changed. Read from the data itself each time, so it holds
// whatever changed them: an entry, an import, an update, the SQL window, a script, another
// program. False when anything of it cannot be read.
bool VLTableIsCurrent(Database &connection, const QString &table);

// A digest of what the virtual lottery's members hold now (their LOTTERIES rows, their tables'
// form and rows), for a copy of their drawings made elsewhere to know whether it still fits:
// equal digests, equal members. Empty when anything of it cannot be read.
QByteArray MembersDigest(Database &connection, const QString &table);

// Fills the virtual lottery's table anew from all its members' drawings, whatever it holds,
// reporting through `progress`. False, with the database's reason in `error` (a full disk, a
// locked file), when the refill cannot finish; the table then keeps its previous rows.
bool RefillVLTable(Database &connection, const QString &table, QString *error,
                   const RefillProgress &progress = {});

// RefillVLTable unless the table is current (VLTableIsCurrent).
bool RefreshVLTable(Database &connection, const QString &table, QString *error,
                    const RefillProgress &progress = {});

} // namespace GlobalModule
