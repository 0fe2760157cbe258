/*
 * Fills an ExploredWheel in two separate steps: FromName works from the file name alone, and
 * readLines adds the contents with their row and column counts. readLines returns an empty text on
 * success and otherwise a message, leaving text, rows and columns as they were.
 */
#include "wheels/ExploredWheel.h"

#include "core/SeedFields.h"
#include "core/WheelNames.h"
#include "platform/UserFile.h"
#include "wheels/WheelLines.h"

#include <QDir>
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

QString ExploredWheel::readLines(const QString &path)
{
    QString whyNot;
    const std::unique_ptr<QFile> file = OpenUserFile(path, &whyNot);
    if (!file)
        return UserFileRefusal(path, whyNot);
    return readLines(*file);
}

QString ExploredWheel::readLines(QIODevice &device)
{
    QByteArray bytes;
    QString reason;
    if (!SeedFields::ReadAll(device, bytes, reason, SizeLimit)) {
        // Only a QFile has a name to show; for another device the quotes stay empty.
        const auto *file = qobject_cast<const QFile *>(&device);
        return QStringLiteral("\"%1\" could not be read (%2).")
            .arg(file ? QDir::toNativeSeparators(file->fileName()) : QString(), reason);
    }
    if (bytes.size() > SizeLimit)
        return QStringLiteral("This wheel file is too large to show (more than 8,000,000 bytes).");
    const QStringList lines = WheelLines::SplitLines(QString::fromUtf8(bytes));
    QString shown;
    for (const QString &line : lines)
        shown += line + QLatin1Char('\n');
    text = shown;
    rows = int(lines.size());
    // The last line alone decides the column count: two TABs mean three columns. The empty list is
    // handled first because constLast() needs an element.
    columns = lines.isEmpty() ? 0 : int(lines.constLast().count(QLatin1Char('\t'))) + 1;
    return {};
}
