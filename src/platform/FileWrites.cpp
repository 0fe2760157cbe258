#include "platform/FileWrites.h"

#include <QSaveFile>

#include <cerrno>

namespace {

// The reason of a failed write or flush that ran after errno was cleared.
QString writeFailure(const QFileDevice &file)
{
    return errno != 0 ? qt_error_string(errno) : file.errorString();
}

} // namespace

QString WriteAll(QFileDevice &file, const QByteArray &bytes)
{
    errno = 0;
    if (file.write(bytes) == bytes.size())
        return {};
    return writeFailure(file);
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
