#include "platform/FileWrites.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>

namespace {

// The reason of a failed write or flush that ran after errno was cleared.
QString writeFailure(const QIODevice &device)
{
    return errno != 0 ? qt_error_string(errno) : device.errorString();
}

} // namespace

QString WriteAll(QIODevice &device, const QByteArray &bytes)
{
    errno = 0;
    if (device.write(bytes) == bytes.size())
        return {};
    return writeFailure(device);
}

QString CommitSaveFile(QSaveFile &file)
{
    errno = 0;
    if (!file.flush()) {
        const QString reason = writeFailure(file);
        file.cancelWriting();
        return reason;
    }
    errno = 0;
    if (file.commit())
        return {};
    return writeFailure(file);
}

QString SaveWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (QString reason = WriteAll(file, bytes); !reason.isEmpty()) {
        file.cancelWriting();
        return reason;
    }
    return CommitSaveFile(file);
}

void RemoveWithLeftovers(const QString &path)
{
    QFile::remove(path);
    const QFileInfo file(path);
    const QDir folder = file.absoluteDir();
    const QRegularExpression leftover(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(file.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    const QStringList names =
        folder.entryList({file.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        if (leftover.match(name).hasMatch())
            QFile::remove(folder.filePath(name));
    }
}
