#include "platform/UserFile.h"

#include "platform/Prompt.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A QFile opened on a descriptor knows no name of its own; the readers name the file in
// their messages, so it keeps the path it was opened by.
class NamedUserFile : public QFile
{
public:
    explicit NamedUserFile(const QString &path) : m_path(path) {}
    QString fileName() const override { return m_path; }

private:
    QString m_path;
};

QString notAFile(unsigned mode)
{
    return QStringLiteral("it is %1, not a file").arg(NonFileKind(mode));
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes `fd` after a refusal: -1, with `whyNot` set to `reason`.
int closedWith(int fd, const QString &reason, QString *whyNot)
{
    *whyNot = reason;
    ::close(fd);
    return -1;
}

// The descriptor of `path` open for reading, or -1 with `whyNot` set. A name that leads to no
// regular file is refused before it is opened, so no device is opened at all; the opened file
// is asked again, in case the name led elsewhere by then. O_NONBLOCK keeps a pipe from holding
// the open; a file reads as always once it is cleared again.
int openRegular(const QString &path, QString *whyNot)
{
    if (path.isEmpty()) {
        *whyNot = systemReason(ENOENT);
        return -1;
    }
    const QByteArray name = QFile::encodeName(path);
    struct stat found = {};
    if (::stat(name.constData(), &found) != 0) {
        *whyNot = systemReason(errno);
        return -1;
    }
    if (!S_ISREG(found.st_mode)) {
        *whyNot = notAFile(found.st_mode);
        return -1;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *whyNot = systemReason(errno);
        return -1;
    }
    struct stat opened = {};
    if (::fstat(fd, &opened) != 0)
        return closedWith(fd, systemReason(errno), whyNot);
    if (!S_ISREG(opened.st_mode))
        return closedWith(fd, notAFile(opened.st_mode), whyNot);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return closedWith(fd, systemReason(errno), whyNot);
    return fd;
}

} // namespace

QString NonFileKind(unsigned mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe (FIFO)");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a device");
}

std::unique_ptr<QFile> OpenUserFile(const QString &path, QString *whyNot)
{
    QString reason;
    const int fd = openRegular(path, &reason);
    if (fd >= 0) {
        auto file = std::make_unique<NamedUserFile>(path);
        if (file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            return file;
        reason = file->errorString();
        ::close(fd);
    }
    if (whyNot)
        *whyNot = reason;
    return nullptr;
}

QString UserFileRefusal(const QString &path, const QString &whyNot)
{
    return QStringLiteral("\"%1\" cannot be read: %2.").arg(QDir::toNativeSeparators(path), whyNot);
}

std::unique_ptr<QFile> OpenUserFileOrTell(const QString &path)
{
    QString whyNot;
    std::unique_ptr<QFile> file = OpenUserFile(path, &whyNot);
    if (!file)
        Prompt::message(UserFileRefusal(path, whyNot));
    return file;
}

QString UserFileProblem(const QString &path)
{
    QString whyNot;
    const int fd = openRegular(path, &whyNot);
    if (fd >= 0)
        ::close(fd);
    return whyNot;
}
