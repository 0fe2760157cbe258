#include "platform/FileWrites.h"

#include "platform/UserFile.h"
#include "platform/Worker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>
#include <mutex>

namespace {

std::mutex g_commitObserverMutex;
CommitObserver g_commitObserver;

void observeCommit(bool committed)
{
    CommitObserver observer;
    {
        const std::lock_guard lock(g_commitObserverMutex);
        observer = g_commitObserver;
    }
    if (observer)
        observer(committed);
}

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

QString CopyAll(QIODevice &source, QIODevice &target)
{
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = source.read(chunk.data(), chunk.size());
        if (got < 0)
            return source.errorString();
        if (got == 0)
            return {};
        if (QString reason = WriteAll(target, QByteArrayView(chunk.constData(), got)); !reason.isEmpty())
            return reason;
    }
}

QString CommitSaveFile(QSaveFile &file)
{
    errno = 0;
    if (!file.flush()) {
        const QString reason = writeFailure(file);
        file.cancelWriting();
        return reason;
    }
    // On a worker, the commit and Stop are ordered: a stop asked before this point leaves the
    // old file as it was and ends the job; once past it, the file is the job's result.
    observeCommit(false);
    StopToken *job = StopToken::current();
    if (job && !job->beginCommit()) {
        file.cancelWriting();
        throw StopSignal();
    }
    errno = 0;
    const bool committed = file.commit();
    const QString reason = committed ? QString() : writeFailure(file);
    if (job)
        job->endCommit(committed);
    if (committed)
        observeCommit(true);
    return reason;
}

void SetCommitObserver(CommitObserver observer)
{
    const std::lock_guard lock(g_commitObserverMutex);
    g_commitObserver = std::move(observer);
}

namespace {

// Copies what the file at `path` holds into `target`, a missing file being empty: empty when
// it did, else the reason. The path may be one the user named: a pipe or a device there is
// refused, not read (OpenUserFile).
QString copyPresentContent(const QString &path, QFileDevice &target)
{
    if (!QFileInfo::exists(path))
        return {};
    QString whyNot;
    const std::unique_ptr<QFile> present = OpenUserFile(path, &whyNot);
    if (!present)
        return whyNot;
    return CopyAll(*present, target);
}

// Writes the file at `path` anew through a temporary file: its present content first when
// `keepPresent`, then what `write` writes.
QString writeThroughTemporary(const QString &path, bool keepPresent, const ContentWriter &write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QString reason = keepPresent ? copyPresentContent(path, file) : QString();
    if (reason.isEmpty())
        reason = write(file);
    if (!reason.isEmpty()) {
        file.cancelWriting();
        return reason;
    }
    return CommitSaveFile(file);
}

ContentWriter partsWriter(std::initializer_list<QByteArrayView> parts)
{
    return [parts](QIODevice &device) {
        QString reason;
        for (auto part = parts.begin(); reason.isEmpty() && part != parts.end(); ++part)
            reason = WriteAll(device, *part);
        return reason;
    };
}

} // namespace

QString SaveWhole(const QString &path, const QByteArray &bytes)
{
    return writeThroughTemporary(path, false, partsWriter({bytes}));
}

QString SaveWhole(const QString &path, std::initializer_list<QByteArrayView> parts)
{
    return writeThroughTemporary(path, false, partsWriter(parts));
}

QString AppendWhole(const QString &path, std::initializer_list<QByteArrayView> parts)
{
    return writeThroughTemporary(path, true, partsWriter(parts));
}

QString SaveWholeFrom(const QString &path, const ContentWriter &write)
{
    return writeThroughTemporary(path, false, write);
}

QString AppendWholeFrom(const QString &path, const ContentWriter &write)
{
    return writeThroughTemporary(path, true, write);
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
