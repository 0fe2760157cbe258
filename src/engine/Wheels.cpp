#include "engine/Wheels.h"

#include "engine/NumberList.h"
#include "platform/Locations.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace Engine {

namespace {

// "6-10-20-3-6.dat": the file names the library gives its wheels; nothing else can reach
// a path.
QString checkedName(const QString &wheelName)
{
    QString name = wheelName;
    if (!name.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive))
        name += QStringLiteral(".dat");
    static const QRegularExpression form(QStringLiteral("^\\d+(-\\d+){4}\\.dat$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return form.match(name).hasMatch() ? name : QString();
}

bool readLines(const QString &path, QStringList &lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    while (!in.atEnd())
        lines << in.readLine();
    return true;
}

} // namespace

QString ProgramWheelPath(const QString &wheelName)
{
    const QString name = checkedName(wheelName);
    if (name.isEmpty())
        return {};
    const QStringList fields = name.split(QLatin1Char('-'));
    return QDir(Locations::applicationFolder())
        .filePath(QStringLiteral("Wheels/t") + fields.at(3) + QStringLiteral("/k") + fields.at(0) +
                  QLatin1Char('/') + name);
}

WheelFile ReadWheelFile(const QString &wheelName)
{
    WheelFile wheel;
    wheel.programLocation = ProgramWheelPath(wheelName);
    const QString name = checkedName(wheelName);
    if (name.isEmpty())
        return wheel;
    const QString userCopy = QDir(Locations::dataFolder()).filePath(QStringLiteral("Wheels/") + name);
    wheel.found = (QFile::exists(userCopy) && readLines(userCopy, wheel.lines)) ||
                  (QFile::exists(wheel.programLocation) && readLines(wheel.programLocation, wheel.lines));
    return wheel;
}

QVector<int> MapWheelTicket(const QString &line, const QVector<int> &seed, int width)
{
    const QStringList fields = line.split(QLatin1Char('\t'));
    QVector<int> ticket;
    ticket.reserve(width);
    for (int j = 0; j < width; ++j) {
        const int position = j < fields.size() ? FieldValue(fields.at(j)) : 0;
        ticket.append(position >= 1 && position <= seed.size() ? seed.at(position - 1) : 0);
    }
    return ticket;
}

} // namespace Engine
