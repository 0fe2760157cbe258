#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

namespace {

// The runtime folder is the user's own (mode 0700), so a socket or lock there cannot be
// another user's; the data folder's path, hashed, keeps the name short enough for a socket.
QString instanceFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    return folder;
}

QString instanceKey(const QString &dataFolder)
{
    const QString path = QDir::cleanPath(QFileInfo(dataFolder).absoluteFilePath());
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("quorvane-") + QString::fromLatin1(hash.left(16));
}

// A copy that has just taken the lock listens a moment later; a start in between waits.
constexpr int kConnectTries = 20;
constexpr int kConnectPauseMs = 100;
constexpr int kWriteWaitMs = 2000;

} // namespace

SingleInstance::SingleInstance(const QString &dataFolder, QObject *parent) : QObject(parent)
{
    const QString folder = instanceFolder();
    const QString key = instanceKey(dataFolder);
    m_socketName = QDir(folder).filePath(key + QStringLiteral(".socket"));
    m_lockPath = QDir(folder).filePath(key + QStringLiteral(".lock"));
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Role SingleInstance::claim()
{
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    // Never stale by age: only a holder that is no longer running gives the lock up.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        listen();
        return Role::First;
    }
    m_lock.reset();
    return forward() ? Role::Forwarded : Role::Unanswered;
}

void SingleInstance::listen()
{
    // A socket file left by a copy that crashed would refuse the name.
    QLocalServer::removeServer(m_socketName);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::readRequests);
    if (!m_server->listen(m_socketName))
        qWarning("Later starts cannot reach this copy: %s", qUtf8Printable(m_server->errorString()));
}

bool SingleInstance::forward() const
{
    for (int attempt = 0; attempt < kConnectTries; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(m_socketName);
        if (socket.waitForConnected(kConnectPauseMs)) {
            socket.write(activateRequest());
            const bool written = socket.waitForBytesWritten(kWriteWaitMs);
            socket.disconnectFromServer();
            return written;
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
