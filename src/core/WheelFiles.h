#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

// Where wheel files lie and how their lines are read: all a reader of tickets needs, below the
// wheel library that also lists, checks and stores them.
//
//   the program's own wheels: Wheels/t<t>/k<k>/<name> in the application folder;
//   the user's wheels: directly in Wheels in the data folder ("Quorvane v8 Files").
//
// Every path below is built only from a name of the strict form "k-v-b-t-m.dat"
// (ParseWheelName); any other name gives an empty path, so no name taken from a file, a row
// or a web page can point outside the wheel folders.
namespace GlobalModule {

// <application folder>/Wheels: the program's wheels (per t and k) and wheelmap.dat.
QString ProgramWheelFolder();
// <data folder>/Wheels: the user's wheels, without subfolders.
QString UserWheelFolder();

// The program's copy of the wheel, whether it exists or not: ".dat" is appended when the name
// does not end in it (in any case), the name otherwise kept as given. Empty for a name that is
// not a wheel name.
QString WHEELS_GetPath(const QString &name);
// The user's copy of the wheel (same rules).
QString UserWheelPath(const QString &name);
// The file a reader that knows only the name uses: the user's copy when it exists, else the
// program's when that exists; empty when neither does (or the name is not a wheel name).
QString FindWheelFile(const QString &name);

// Reads a wheel file's lines, without their line ends (LF, CR LF or a lone CR; a line end after
// the last line makes no further line; an empty line is a line). False, with `error` set, when
// the device or file cannot be read.
bool ReadWheelLines(QIODevice &device, QStringList &lines, QString *error = nullptr);
bool ReadWheelLines(const QString &path, QStringList &lines, QString *error = nullptr);

} // namespace GlobalModule
