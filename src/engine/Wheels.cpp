/*
 * Turns a wheel's name into the lines of its file, and one such line together with a seed into the
 * numbers of a ticket.
 */
#include "engine/Wheels.h"

#include "core/WheelFiles.h"
#include "engine/NumberList.h"

namespace Engine {

QString ProgramWheelPath(const QString &wheelName)
{
    return GlobalModule::WHEELS_GetPath(wheelName);
}

WheelFile ReadWheelFile(const QString &wheelName)
{
    WheelFile wheel;
    wheel.programLocation = ProgramWheelPath(wheelName);
    const QString path = GlobalModule::FindWheelFile(wheelName);
    // An empty path is not read; programLocation is filled even when nothing is found.
    wheel.found = !path.isEmpty() && GlobalModule::ReadWheelLines(path, wheel.lines);
    return wheel;
}

QVector<int> MapWheelTicket(const QString &line, const QVector<int> &seed, int width)
{
    const QStringList fields = line.split(QLatin1Char('\t'));
    QVector<int> ticket;
    ticket.reserve(width);
    for (int j = 0; j < width; ++j) {
        const int position = j < fields.size() ? FieldValue(fields.at(j)) : 0;
        // Positions count from 1: with the seed 5, 9, 12 a position of 3 gives 12.
        ticket.append(position >= 1 && position <= seed.size() ? seed.at(position - 1) : 0);
    }
    return ticket;
}

} // namespace Engine
