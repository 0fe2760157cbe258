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
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The runtime folder is the user's own (mode 0700), so a socket there cannot be another
// user's; the database's real path, hashed, keeps the name short enough for a socket.
QString instanceName(const QString &databasePath)
{
    const QByteArray hash =
        QCryptographicHash::hash(RealPath(databasePath).toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("quorvane-") + QString::fromLatin1(hash.left(16));
}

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

SingleInstance::SingleInstance(const QString &databasePath, QObject *parent) : QObject(parent)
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
            listen();
            return Role::First;
        case Lock::Held:
            return forward(path) ? Role::Forwarded : Role::Unanswered;
        case Lock::Unusable:
            qWarning("No lock can be kept in \"%s\": %s", qUtf8Printable(path), strerror(errno));
            break;
        }
    }
    qWarning("No lock guards this copy: a second start on the same data is not stopped.");
    listen();
    return Role::First;
}

SingleInstance::Lock SingleInstance::lock(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray name = QFile::encodeName(path);
    // Readable by all, so a start that may only read the folder still meets the lock; never
    // inherited by a program this copy starts, which would hold it after this copy ends.
    int file = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0)
        file = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return Lock::Unusable;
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
