#include "platform/FileWrites.h"

#include <QDir>
#include <QFile>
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

QString WriteAll(QIODevice &device, QByteArrayView bytes)
{
    errno = 0;
    if (device.write(bytes.data(), bytes.size()) == bytes.size())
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

namespace {

// Copies what the file at `path` holds into `target`, a missing file being empty: empty when
// it did, else the reason.
QString copyPresentContent(const QString &path, QFileDevice &target)
{
    QFile present(path);
    if (!present.exists())
        return {};
    if (!present.open(QIODevice::ReadOnly))
        return present.errorString();
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = present.read(chunk.data(), chunk.size());
        if (got < 0)
            return present.errorString();
        if (got == 0)
            return {};
        if (QString reason = WriteAll(target, QByteArrayView(chunk.constData(), got)); !reason.isEmpty())
            return reason;
    }
}

// Writes the file at `path` anew through a temporary file: its present content first when
// `keepPresent`, then `parts`.
QString writeThroughTemporary(const QString &path, bool keepPresent,
                              std::initializer_list<QByteArrayView> parts)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QString reason = keepPresent ? copyPresentContent(path, file) : QString();
    for (auto part = parts.begin(); reason.isEmpty() && part != parts.end(); ++part)
        reason = WriteAll(file, *part);
    if (!reason.isEmpty()) {
        file.cancelWriting();
        return reason;
    }
    return CommitSaveFile(file);
}

} // namespace

QString SaveWhole(const QString &path, const QByteArray &bytes)
{
    return writeThroughTemporary(path, false, {bytes});
}

QString SaveWhole(const QString &path, std::initializer_list<QByteArrayView> parts)
{
    return writeThroughTemporary(path, false, parts);
}

QString AppendWhole(const QString &path, std::initializer_list<QByteArrayView> parts)
{
    return writeThroughTemporary(path, true, parts);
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
