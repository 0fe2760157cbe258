#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// What the engine needs of the wheel library: the lines of a wheel file, one ticket each,
// every ticket k TAB-separated positions (1 to v) in the wheel's seed.
namespace Engine {

struct WheelFile
{
    bool found = false;
    QStringList lines;       // in file order
    QString programLocation; // where the program's own copy was looked for
};

// Gives the wheel file named `wheelName` ("k-v-b-t-m.dat").
using WheelSource = std::function<WheelFile(const QString &wheelName)>;

// The wheel library's file of the wheel (GlobalModule::FindWheelFile): the user's copy in
// the data folder's "Wheels" folder, else the program's copy under the application folder's
// "Wheels/t<t>/k<k>". A name that is not a wheel name (".dat" added when missing) is never
// looked for.
WheelFile ReadWheelFile(const QString &wheelName);
// Where the program keeps its copy of the wheel; empty for a name of another form.
QString ProgramWheelPath(const QString &wheelName);

// The seed numbers a ticket line names: field j of the line (TAB-separated) is a position
// in the seed; a missing field, a position 0 or one beyond the seed gives 0. The ticket has
// `width` numbers, in the line's order.
QVector<int> MapWheelTicket(const QString &line, const QVector<int> &seed, int width);

} // namespace Engine
