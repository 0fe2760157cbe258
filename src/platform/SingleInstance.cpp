#include "platform/SingleInstance.h"

#include "platform/RealPath.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The runtime folder is the user's own (mode 0700), so a socket there cannot be another
// user's. The name stands for the database file, hashed to stay short enough for a socket:
// the file itself (its device and number) where it exists, so a second name of it (a hard
// link) gives the same socket, else its real path.
QString instanceName(const QString &databasePath)
{
    struct stat file = {};
    const QByteArray identity =
        ::stat(QFile::encodeName(databasePath).constData(), &file) == 0
            ? QByteArray::number(quint64(file.st_dev)) + ':' + QByteArray::number(quint64(file.st_ino))
            : RealPath(databasePath).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(identity, QCryptographicHash::Sha1).toHex();
    return QStringLiteral("quorvane-") + QString::fromLatin1(hash.left(16));
}

// A byte of the database file that a running copy locks: far past the bytes the database
// engine locks (from 1 GiB on, 512 of them), so the two locks never meet.
constexpr off_t kRunningByte = 0x50000000;

// Where this start keeps what the lock beside the database cannot hold: the runtime folder,
// then the temporary folder for a runtime folder that is missing or cannot be written.
QStringList instanceFolders()
{
    QStringList folders;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        folders << runtime;
    folders << QDir::tempPath();
    return folders;
}

// The socket a running copy wrote into its lock file: one absolute path on one short line.
QString socketNamedIn(const QString &lockPath)
{
    QFile file(lockPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString name = QString::fromUtf8(file.readLine(4096)).trimmed();
    return QDir::isAbsolutePath(name) ? name : QString();
}

// A copy that has just taken the lock listens a moment later; a start in between waits.
constexpr int kConnectTries = 20;
constexpr int kConnectPauseMs = 100;
constexpr int kWriteWaitMs = 2000;

} // namespace

SingleInstance::SingleInstance(const QString &databasePath, QObject *parent)
    : QObject(parent), m_databasePath(databasePath)
{
    const QString name = instanceName(databasePath);
    // Beside the database's real place, under a name of its own: every path to the folder,
    // a second mount of it included, opens the same file.
    m_lockPaths << RealPath(databasePath) + QStringLiteral(".lock");
    for (const QString &folder : instanceFolders()) {
        if (m_lockPaths.size() == 1)
            m_lockPaths << QDir(folder).filePath(name + QStringLiteral(".lock"));
        m_socketNames << QDir(folder).filePath(name + QStringLiteral(".socket"));
    }
}

SingleInstance::~SingleInstance()
{
    if (m_lockFile >= 0)
        ::close(m_lockFile);
}

SingleInstance::Role SingleInstance::claim()
{
    // A lock that cannot be made (a folder that cannot be written, a file system without
    // locks) says nothing about another copy: the next place is tried.
    for (const QString &path : std::as_const(m_lockPaths)) {
        switch (lock(path)) {
        case Lock::Taken:
            if (databaseFileHeld()) {
                ::close(std::exchange(m_lockFile, -1));
                return forward(QString()) ? Role::Forwarded : Role::Unanswered;
            }
            listen();
            return Role::First;
        case Lock::Held:
            return forward(path) ? Role::Forwarded : Role::Unanswered;
        case Lock::Unusable:
            qWarning("No lock can be kept in \"%s\": %s", qUtf8Printable(path), strerror(errno));
            break;
        }
    }
    if (databaseFileHeld())
        return forward(QString()) ? Role::Forwarded : Role::Unanswered;
    qWarning("No lock file can be kept for this copy: only the lock on the database file itself, where "
             "this copy may write it, stops a second start on it.");
    listen();
    return Role::First;
}

bool SingleInstance::databaseFileHeld()
{
    // Only a file this copy may write can be written by two; one not there yet has one name.
    const int file = ::open(QFile::encodeName(m_databasePath).constData(), O_RDWR | O_CLOEXEC);
    if (file < 0)
        return false;
    struct flock byte = {};
    byte.l_type = F_WRLCK;
    byte.l_whence = SEEK_SET;
    byte.l_start = kRunningByte;
    byte.l_len = 1;
    // A lock of the open file, not of the process: the database engine's own opening and
    // closing of the file leave it be.
    if (::fcntl(file, F_OFD_SETLK, &byte) == 0)
        return false; // held from now on; the descriptor stays open until the process ends
    const int error = errno;
    ::close(file);
    return error == EAGAIN || error == EACCES;
}

SingleInstance::Lock SingleInstance::lock(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray name = QFile::encodeName(path);
    // Readable by all, so a start that may only read the folder still meets the lock; never
    // inherited by a program this copy starts, which would hold it after this copy ends.
    int file = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) {
        const int cannotMake = errno;
        file = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (file < 0) {
            errno = errno == ENOENT ? cannotMake : errno; // why it could not be made, not that it is missing
            return Lock::Unusable;
        }
    }
    if (::flock(file, LOCK_EX | LOCK_NB) == 0) {
        m_lockFile = file;
        return Lock::Taken;
    }
    const int error = errno;
    ::close(file);
    errno = error;
    return error == EWOULDBLOCK ? Lock::Held : Lock::Unusable;
}

void SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::readRequests);
    for (const QString &name : std::as_const(m_socketNames)) {
        // A socket file left by a copy that crashed would refuse the name.
        QLocalServer::removeServer(name);
        if (m_server->listen(name))
            break;
        qWarning("Cannot listen on \"%s\": %s", qUtf8Printable(name), qUtf8Printable(m_server->errorString()));
    }
    if (!m_server->isListening()) {
        qWarning("Later starts cannot reach this copy.");
        return;
    }
    // A later start that reaches the database by another path, or has another runtime
    // folder, finds the socket through the lock file.
    const QByteArray line = QFile::encodeName(m_server->fullServerName()) + '\n';
    if (m_lockFile < 0 || ::ftruncate(m_lockFile, 0) != 0 ||
        ::pwrite(m_lockFile, line.constData(), size_t(line.size()), 0) != line.size())
        qWarning("The lock file cannot name this copy's socket: later starts look in their own folders.");
}

bool SingleInstance::forward(const QString &lockPath) const
{
    for (int attempt = 0; attempt < kConnectTries; ++attempt) {
        QStringList names{socketNamedIn(lockPath)};
        names << m_socketNames;
        names.removeAll(QString());
        names.removeDuplicates();
        for (const QString &name : std::as_const(names)) {
            QLocalSocket socket;
            socket.connectToServer(name);
            if (socket.waitForConnected(kConnectPauseMs)) {
                socket.write(activateRequest());
                const bool written = socket.waitForBytesWritten(kWriteWaitMs);
                socket.disconnectFromServer();
                return written;
            }
        }
        QThread::msleep(kConnectPauseMs);
    }
    return false;
}

void SingleInstance::readRequests()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        const auto read = [this, socket] {
            // A request is one short line; anything else a client sends is dropped.
            while (socket->canReadLine()) {
                if (socket->readLine(64) == activateRequest())
                    Q_EMIT activationRequested();
            }
            if (socket->bytesAvailable() > 64)
                socket->abort();
        };
        connect(socket, &QLocalSocket::readyRead, this, read);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        read();
    }
}
