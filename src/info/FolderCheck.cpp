/*
 * Finds out by trial whether files can be written, read back and deleted in the folders the
 * program needs. Run() does the file steps through the FolderProbe and adds one digit per check,
 * four for a folder that is gone through completely. A failed check only leaves a "1" and the run
 * goes on, while a failed write or read ends it. The remaining functions turn the digits into a
 * number and that into a message.
 */
#include "info/FolderCheck.h"

#include "platform/Locations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

bool FolderProbe::isWritable(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

bool FolderProbe::writeLine(const QString &path, const QString &line)
{
    QFile file(path);
    const QByteArray bytes = line.toUtf8() + '\n';
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return false;
    // close() writes out what is still buffered, so the error state is asked for only afterwards.
    file.close();
    return file.error() == QFileDevice::NoError;
}

std::optional<QString> FolderProbe::readFirstLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An empty file gives an empty line rather than a failure.
    QByteArray line = file.readLine();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

void FolderProbe::remove(const QString &path)
{
    QFile::remove(path);
}

bool FolderProbe::exists(const QString &path)
{
    return QFileInfo::exists(path);
}

namespace FolderCheck {

QStringList Folders()
{
    const QDir data(Locations::dataFolder());
    return {data.filePath(QStringLiteral("Preferences")), data.filePath(QStringLiteral("Database")),
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)};
}

FolderCheckResult Run(const QStringList &folders, const QString &stamp, FolderProbe &probe)
{
    FolderCheckResult result;
    QStringList created;
    const auto mark = [&](bool failed) { result.checks += failed ? QLatin1Char('1') : QLatin1Char('0'); };

    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(stamp + QStringLiteral(".txt"));
        mark(!probe.isWritable(folder));
        // Asked before the write, since afterwards the file would be there in either case.
        const bool existedBefore = probe.exists(path);
        const bool written = probe.writeLine(path, stamp);
        // Listed even after a failed write, because opening may already have created the file.
        if (!existedBefore)
            created << path;
        if (!written) {
            result.ioFailure = true;
            break;
        }
        mark(!probe.exists(path));
        const std::optional<QString> line = probe.readFirstLine(path);
        if (!line) {
            result.ioFailure = true;
            break;
        }
        mark(*line != stamp);
        probe.remove(path);
        mark(probe.exists(path));
    }
    // A test that stopped early, or a delete that did not take, must not leave its files.
    for (const QString &path : std::as_const(created))
        if (probe.exists(path))
            probe.remove(path);
    return result;
}

double Bin2Dec(const QString &checks)
{
    double sum = 0;
    for (const QChar c : checks)
        sum = sum * 2 + (c == QLatin1Char('1') ? 1 : 0);
    return sum;
}

QString ErrorCode(const QString &checks)
{
    // A single failure at the fifth of twelve checks, "000010000000", is 128 and gives "80". The
    // same digit in a run that stopped there, "00001", gives "1", so the code depends on how far
    // the run came.
    return QString::number(static_cast<qulonglong>(Bin2Dec(checks)), 16).toUpper();
}

QString ErrorMessage(const QString &checks)
{
    return QStringLiteral("Errors found. Error code: \"%1\" on permissions.").arg(ErrorCode(checks));
}

QString IoErrorMessage(const QString &checks)
{
    return QStringLiteral("IO Errors found. Error code: \"%1\" on permissions.").arg(ErrorCode(checks));
}

} // namespace FolderCheck
