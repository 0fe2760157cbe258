#pragma once

#include "core/WheelFiles.h"
#include "core/WheelNames.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <optional>

class Database;
class QIODevice;

// The wheel library: the wheel files in two folders (their paths and reading in
// core/WheelFiles.h) and the WHEELS table that lists them.
//
//   "PROG"  the program's own wheels: Wheels/t<t>/k<k>/<name> in the application folder, listed
//           in Wheels/wheelmap.dat there;
//   "DOCS"  the user's wheels: directly in Wheels in the data folder ("Quorvane v8 Files").
//
// Every path below is built only from a name of the strict form "k-v-b-t-m.dat"
// (ParseWheelName); any other name gives an empty path, so no name taken from a file, a row
// or a web page can point outside the wheel folders. Every value enters SQL bound.
namespace GlobalModule {

QString ProgramWheelLocation(); // "PROG"
QString UserWheelLocation();    // "DOCS"

// The file of a wheel at `location`: the user's copy for "DOCS", the program's otherwise.
QString WheelFilePath(const QString &name, const QString &location);

// The program's own wheel for the choice (k numbers a ticket, a pool of v, t matching when m
// are drawn) as the shipped catalogue wheelmap.dat lists it: its parameters, the fewest
// tickets when the catalogue lists more than one. Nothing when the library has no wheel for
// the choice or the catalogue cannot be read.
std::optional<WheelParameters> LibraryWheelFor(int k, int v, int t, int m);

// The eight WHEELS values of a wheel in column order: the name as given, the row description
// (b grouped: WheelRowDescription), k, v, b, t, m and the location. Empty when `name` is not a
// wheel name with its ".dat".
QVariantList WheelRowValues(const QString &name, const QString &location);
// Inserts the wheel's row with bound values; does not commit. False when the name is not a
// wheel name or the database refuses the row (a row of that name exists: wheelname is the
// primary key); the connection's ErrorMessage() then says why.
bool InsertWheel(Database &db, const QString &name, const QString &location);
// The wheellocation of the wheel's row, found by file name (".dat" appended when missing, the
// name looked up in lower case); empty when there is no such row.
QString WHEELS_GetLocation(Database &db, const QString &name);

// Replaces the row of the wheel by one for `location`, as one transaction: the row of that
// file name (whatever its location) is deleted and the new one inserted, then committed; on
// any failure nothing changes. Rows of other wheels are never touched, also those with the
// same description. Changes of the connection not yet committed are committed first. False,
// with `error` set, when the row is not stored.
bool ReplaceWheelRow(Database &db, const QString &name, const QString &location, QString *error = nullptr);

// The one way every writer stores a user wheel (editor, importer, creator, generator, seeding,
// covering import). `lines` are the tickets, each k positions joined by TAB, without line
// ends. It refuses a name that is not a wheel name and lines that contradict the name (see
// WheelSaveRefusal); then writes the file into the user's wheel folder (made when missing)
// through a temporary file renamed over the old one, and replaces the wheel's row with
// location "DOCS" in one transaction. True only when both the file and the row are stored;
// only then may the caller say "Wheel saved.". On false `error` says why in a sentence for
// the user, the old file is whole and the old row is unchanged.
bool SaveUserWheel(Database &db, const QString &name, const QStringList &lines, QString *error = nullptr);
// The same for tickets given as positions.
bool SaveUserWheel(Database &db, const QString &name, const QVector<QVector<int>> &tickets,
                   QString *error = nullptr);
// One ticket as a wheel file line: the positions joined by TAB.
QString WheelTicketLine(const QVector<int> &ticket);

// Why `lines` cannot be stored as the wheel `name`, empty when they can: the name is not a
// wheel name, k, v or b is 0, or WHEEL_CheckLines finds a wrong count of lines, a line without
// exactly k fields or a value above v. (A position that no ticket holds is allowed: the user
// may keep a wheel that is not full.)
QString WheelSaveRefusal(const QString &name, const QStringList &lines);

// The positions of one ticket line: exactly `k` TAB-separated fields, each a plain whole
// number from 1 to v. Empty for any other line.
QVector<int> ParseTicketLine(const QString &line, int k, int v);

} // namespace GlobalModule
