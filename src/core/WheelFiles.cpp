/*
 * Turns a wheel name into file paths and reads a wheel file's lines. Each path function first
 * passes the name through one check that adds the extension and rejects other forms, and the
 * finder tries the user's path before the program's. Reading by path opens the file and hands it
 * to the device version.
 */
#include "core/WheelFiles.h"

#include "core/SeedFields.h"
#include "core/WheelNames.h"
#include "platform/Locations.h"
#include "platform/UserFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace GlobalModule {

namespace {

// The name with ".dat" when it lacks it, or empty when it is not a wheel name.
QString wheelFileName(const QString &name)
{
    // "6-49-163-3-6" gains ".dat", while "6-49-163-3-6.DAT" stays as it is, capitals included. The
    // check comes after the extension is added, so both are judged in the same form.
    const QString extension = QStringLiteral(".dat");
    const QString full = name.endsWith(extension, Qt::CaseInsensitive) ? name : name + extension;
    return IsWheelName(full) ? full : QString();
}

QString wheelsFolderIn(const QString &root)
{
    return QDir(root).filePath(QStringLiteral("Wheels"));
}

void setReadError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

QString ProgramWheelFolder()
{
    return wheelsFolderIn(Locations::applicationFolder());
}

QString UserWheelFolder()
{
    return wheelsFolderIn(Locations::dataFolder());
}

QString WHEELS_GetPath(const QString &name)
{
    const QString full = wheelFileName(name);
    if (full.isEmpty())
        return {};
    // Field 4 is t and field 1 is k: "6-49-163-3-6" gives Wheels/t3/k6/6-49-163-3-6.dat.
    return QDir(ProgramWheelFolder())
        .filePath(QStringLiteral("t") + WheelNameField(full, 4) + QStringLiteral("/k") +
                  WheelNameField(full, 1) + QLatin1Char('/') + full);
}

QString UserWheelPath(const QString &name)
{
    const QString full = wheelFileName(name);
    return full.isEmpty() ? QString() : QDir(UserWheelFolder()).filePath(full);
}

QString FindWheelFile(const QString &name)
{
    // The order makes a user's wheel hide the program's wheel of the same name. An invalid name
    // makes both paths empty, and a folder with a wheel's name does not count.
    for (const QString &path : {UserWheelPath(name), WHEELS_GetPath(name)}) {
        if (!path.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    return {};
}

bool ReadWheelLines(QIODevice &device, QStringList &lines, QString *error)
{
    lines.clear();
    QByteArray data;
    QString reason;
    if (!SeedFields::ReadAll(device, data, reason)) {
        setReadError(error, reason);
        return false;
    }
    lines = SeedFields::Lines(data);
    return true;
}

bool ReadWheelLines(const QString &path, QStringList &lines, QString *error)
{
    // Cleared before opening, so a file that cannot be opened leaves no lines from an earlier
    // read.
    lines.clear();
    QString whyNot;
    const std::unique_ptr<QFile> file = OpenUserFile(path, &whyNot);
    if (!file) {
        setReadError(error, QStringLiteral("\"%1\" cannot be opened: %2").arg(path, whyNot));
        return false;
    }
    return ReadWheelLines(*file, lines, error);
}

} // namespace GlobalModule
