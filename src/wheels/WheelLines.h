#pragma once

#include <QString>
#include <QStringList>

class Database;

// The lines a window is about to store as a wheel file, held against the name they will be
// stored under. A wheel file records k, v, b, t and m only in its name, so lines that disagree
// with it would make a wheel that promises what its tickets do not hold; the editor, the
// importer and the creator refuse to store such lines.
namespace WheelLines {

// The text cut into lines at CR LF, CR or LF; a line end after the last line makes no further
// line, an empty text no line at all.
QStringList SplitLines(const QString &text);

// What the library's own save check leaves to the windows that take tickets from the user, as
// one sentence: t or m not given, t above m, an empty line, a field that is not a plain whole
// number from 1 to v. The first one found is named; empty when there is none (or the name is
// no wheel name, which the save itself refuses).
QString FormRefusal(const QString &name, const QStringList &lines);

// Stores `lines` as the user wheel `name` after both checks (this one and the library's), the
// file and its row together. False with `message` set to what the user is told when nothing
// was stored.
bool Save(Database &db, const QString &name, const QStringList &lines, QString *message);

} // namespace WheelLines
