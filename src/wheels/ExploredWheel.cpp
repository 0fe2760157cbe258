#include "wheels/ExploredWheel.h"

#include "core/RuntimeErrors.h"
#include "wheels/WheelLines.h"
#include "wheels/WheelNames.h"

#include <QFile>

bool ExploredWheel::IsWheelFile(const QString &fileName)
{
    return fileName.toLower().endsWith(QLatin1String("dat"));
}

ExploredWheel ExploredWheel::FromName(const QString &fileName)
{
    ExploredWheel wheel;
    wheel.name = fileName.toLower();
    wheel.description = GlobalModule::WHEEL_GenDesc(wheel.name);
    wheel.v = GlobalModule::WheelNameField(wheel.name, 2);
    wheel.k = GlobalModule::WheelNameField(wheel.name, 1);
    wheel.t = GlobalModule::WheelNameField(wheel.name, 4);
    return wheel;
}

void ExploredWheel::readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeException(file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw RuntimeException(file.errorString().toStdString());
    const QStringList lines = WheelLines::SplitLines(QString::fromUtf8(bytes));
    QString shown;
    for (const QString &line : lines)
        shown += line + QLatin1Char('\n');
    text = shown;
    rows = int(lines.size());
    columns = lines.isEmpty() ? 0 : int(lines.constLast().count(QLatin1Char('\t'))) + 1;
}
