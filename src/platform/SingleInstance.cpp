#include "platform/SingleInstance.h"

#include "platform/RealPath.h"
#include "platform/UserFile.h"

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
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A byte of the database file that a running copy locks: far past the bytes the database
// engine locks (from 1 GiB on, 512 of them), so the two locks never meet.
constexpr off_t kRunningByte = 0x50000000;

// Files opened by a fixed name: a link is not followed, and a pipe or a device in the place
// of the file never holds the start up.
constexpr int kFixedNameFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// The longest socket name a lock file holds.
constexpr qsizetype kMaxSocketName = 4096;

// A copy that has just taken the lock listens a moment later; a start in between waits.
constexpr int kConnectTries = 20;
constexpr int kConnectPauseMs = 100;
constexpr int kWriteWaitMs = 2000;
// A copy whose window thread turns answers at once, one in the middle of its start once the
// step in hand is done; one that is stopped or stuck in long work does not, and the later start
// says so instead of ending as if it had been brought forward.
constexpr int kAnswerWaitMs = 5000;

// The database file itself (its device and number) where it exists, so a second name of it (a
// hard link, a second mount of the file) gives the same names; else its real path.
QByteArray identityOf(const QString &databasePath, bool *isFile)
{
    struct stat file = {};
    *isFile = ::stat(QFile::encodeName(databasePath).constData(), &file) == 0 && S_ISREG(file.st_mode);
    return *isFile ? QByteArray::number(quint64(file.st_dev)) + ':' + QByteArray::number(quint64(file.st_ino))
                   : RealPath(databasePath).toUtf8();
}

// The name stands for the database file, hashed to stay short enough for a socket.
QString instanceName(const QByteArray &identity)
{
    const QByteArray hash = QCryptographicHash::hash(identity, QCryptographicHash::Sha1).toHex();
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

// What stands at `path` (as `file` tells it) that is not a lock file this copy may use: a
// link, a pipe, a folder, another user's file, a file with further names. Empty for a regular
// file of this user with one name.
QString strangerAt(const QString &path, const struct stat &file)
{
    if (S_ISLNK(file.st_mode))
        return QStringLiteral("a symbolic link to \"%1\"")
            .arg(QDir::toNativeSeparators(QFileInfo(path).symLinkTarget()));
    if (const QString kind = NonFileKind(file.st_mode); !kind.isEmpty())
        return kind;
    if (file.st_uid != ::geteuid())
        return QStringLiteral("a file that belongs to another user");
    if (file.st_nlink != 1)
        return QStringLiteral("a file that has further names (hard links)");
    return {};
}

QString refusal(const QString &path, const QString &stranger)
{
    return QStringLiteral("Quorvane cannot start: where its lock file \"%1\" belongs, there is %2. Quorvane "
                          "leaves it as it is and writes nothing through it. Remove it, then start Quorvane again.")
        .arg(QDir::toNativeSeparators(path), stranger);
}

// The socket a running copy wrote into its lock file: one absolute path on one short line.
QString socketNamedIn(int lockFile)
{
    QByteArray text(kMaxSocketName, Qt::Uninitialized);
    const ssize_t read = ::pread(lockFile, text.data(), size_t(text.size()), 0);
    if (read <= 0)
        return {};
    text.truncate(read);
    const QString name = QFile::decodeName(text.left(text.indexOf('\n'))).trimmed();
    return QDir::isAbsolutePath(name) ? name : QString();
}

// Only a socket of this user is asked: a pipe or a file named in a lock file is not opened.
bool isOwnSocket(const QString &name)
{
    struct stat file = {};
    return ::lstat(QFile::encodeName(name).constData(), &file) == 0 && S_ISSOCK(file.st_mode) &&
           file.st_uid == ::geteuid();
}

// The other end of a connected socket runs as this user: no other user's process can bring
// this copy forward, nor pose as the running copy to a later start.
bool peerIsThisUser(const QLocalSocket &socket)
{
    struct ucred peer = {};
    socklen_t size = sizeof peer;
    return ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid();
}

} // namespace

SingleInstance::SingleInstance(const QString &databasePath, QObject *parent)
    : QObject(parent), m_databasePath(databasePath)
{
    // Beside the database's real place, under a name of its own: every path to the folder,
    // a second mount of it included, opens the same file.
    m_lockPaths << RealPath(databasePath) + QStringLiteral(".lock");
}

SingleInstance::~SingleInstance()
{
    if (m_lockFile >= 0)
        ::close(m_lockFile);
}

SingleInstance::Role SingleInstance::claim()
{
    // The database file is there from the first start on (an empty file is a database still to
    // be made), so that every start names the running copy after the same file.
    const bool databaseHeld = databaseFileHeld();
    bool isFile = false;
    const QByteArray identity = identityOf(m_databasePath, &isFile);
    const QString name = instanceName(identity);
    if (isFile)
        m_meetingName = name + QLatin1Char('-') + QString::number(::geteuid());
    for (const QString &folder : instanceFolders()) {
        if (m_lockPaths.size() == 1)
            m_lockPaths << QDir(folder).filePath(name + QStringLiteral(".lock"));
        m_socketNames << QDir(folder).filePath(name + QStringLiteral(".socket"));
    }

    // A lock that cannot be made (a folder that cannot be written, a file system without
    // locks) says nothing about another copy: the next place is tried.
    for (const QString &path : std::as_const(m_lockPaths)) {
        switch (lock(path)) {
        case Lock::Taken:
            if (databaseHeld) { // by a copy that reached it by another name
                ::close(std::exchange(m_lockFile, -1));
                return forward(QString());
            }
            listen();
            return Role::First;
        case Lock::Held:
            return forward(m_heldSocket);
        case Lock::Refused:
            return Role::Refused;
        case Lock::Unusable:
            qWarning("No lock can be kept in \"%s\": %s", qUtf8Printable(path), strerror(errno));
            break;
        }
    }
    if (databaseHeld)
        return forward(QString());
    qWarning("No lock file can be kept for this copy: only the lock on the database file itself, where "
             "this copy may write it, stops a second start on it.");
    listen();
    return Role::First;
}

bool SingleInstance::databaseFileHeld()
{
    QDir().mkpath(QFileInfo(m_databasePath).absolutePath());
    // Only a file this copy may write can be written by two. The database's own name may be a
    // link the user made, so it is followed; a pipe in its place does not hold the start up.
    const int file =
        ::open(QFile::encodeName(m_databasePath).constData(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (file < 0)
        return false;
    struct stat kind = {};
    if (::fstat(file, &kind) != 0 || !S_ISREG(kind.st_mode)) {
        ::close(file);
        return false;
    }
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
    int file = ::open(name.constData(), O_RDWR | O_CREAT | kFixedNameFlags, 0644);
    if (file < 0 && errno != ELOOP) {
        const int cannotMake = errno;
        file = ::open(name.constData(), O_RDONLY | kFixedNameFlags);
        if (file < 0 && errno != ELOOP) {
            errno = errno == ENOENT ? cannotMake : errno; // why it could not be made, not that it is missing
            return Lock::Unusable;
        }
    }
    // What stands there is judged before anything is locked, read or written.
    struct stat found = {};
    if (file < 0 ? ::lstat(name.constData(), &found) != 0 : ::fstat(file, &found) != 0) {
        const int error = errno;
        if (file >= 0)
            ::close(file);
        errno = error;
        return Lock::Unusable;
    }
    const QString stranger = strangerAt(path, found);
    if (file < 0 && stranger.isEmpty()) { // a link that went away meanwhile
        errno = ELOOP;
        return Lock::Unusable;
    }
    if (!stranger.isEmpty()) {
        if (file >= 0)
            ::close(file);
        m_problem = refusal(path, stranger);
        return Lock::Refused;
    }
    if (::flock(file, LOCK_EX | LOCK_NB) == 0) {
        m_lockFile = file;
        return Lock::Taken;
    }
    const int error = errno;
    if (error == EWOULDBLOCK)
        m_heldSocket = socketNamedIn(file);
    ::close(file);
    errno = error;
    return error == EWOULDBLOCK ? Lock::Held : Lock::Unusable;
}

void SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] { readRequests(m_server); });
    for (const QString &name : std::as_const(m_socketNames)) {
        // A socket file left by a copy that crashed would refuse the name.
        QLocalServer::removeServer(name);
        if (m_server->listen(name))
            break;
        qWarning("Cannot listen on \"%s\": %s", qUtf8Printable(name), qUtf8Printable(m_server->errorString()));
    }
    // A later start that reaches the database file by a name of its own (a hard link, a
    // second mount) and has another runtime folder finds this copy here. The name is no
    // file, so nothing is left behind; only this user's starts are heard.
    if (!m_meetingName.isEmpty()) {
        m_meeting = new QLocalServer(this);
        m_meeting->setSocketOptions(QLocalServer::AbstractNamespaceOption);
        connect(m_meeting, &QLocalServer::newConnection, this, [this] { readRequests(m_meeting); });
        if (!m_meeting->listen(m_meetingName))
            qWarning("Cannot listen at the database's meeting point: %s", qUtf8Printable(m_meeting->errorString()));
    }
    if (!m_server->isListening()) {
        qWarning("Later starts cannot reach this copy through its runtime folder.");
        return;
    }
    // A later start that reaches the database by another path, or has another runtime
    // folder, finds the socket through the lock file, held by now.
    const QByteArray line = QFile::encodeName(m_server->fullServerName()) + '\n';
    if (m_lockFile < 0 || ::ftruncate(m_lockFile, 0) != 0 ||
        ::pwrite(m_lockFile, line.constData(), size_t(line.size()), 0) != line.size())
        qWarning("The lock file cannot name this copy's socket: later starts look in their own folders.");
}

SingleInstance::Role SingleInstance::forward(const QString &namedInLock) const
{
    QStringList names{namedInLock};
    names << m_socketNames;
    names.removeAll(QString());
    names.removeDuplicates();
    for (int attempt = 0; attempt < kConnectTries; ++attempt) {
        QList<std::pair<QString, QLocalSocket::SocketOptions>> ways;
        for (const QString &name : std::as_const(names)) {
            if (isOwnSocket(name))
                ways.append({name, QLocalSocket::NoOptions});
        }
        if (!m_meetingName.isEmpty())
            ways.append({m_meetingName, QLocalSocket::AbstractNamespaceOption});
        for (const auto &[name, options] : std::as_const(ways)) {
            QLocalSocket socket;
            socket.setSocketOptions(options);
            socket.connectToServer(name);
            if (!socket.waitForConnected(kConnectPauseMs) || !peerIsThisUser(socket))
                continue;
            // The copy that took the request answers it; one that is stopped or busy does not.
            socket.write(activateRequest());
            bool answered = socket.waitForBytesWritten(kWriteWaitMs);
            QDeadlineTimer deadline(kAnswerWaitMs);
            while (answered && !socket.canReadLine() && !deadline.hasExpired() &&
                   socket.state() == QLocalSocket::ConnectedState)
                socket.waitForReadyRead(int(deadline.remainingTime()));
            answered = answered && socket.canReadLine() && socket.readLine(64) == activateAnswer();
            socket.abort();
            return answered ? Role::Forwarded : Role::Unanswered;
        }
        QThread::msleep(kConnectPauseMs);
    }
    return Role::Unreached;
}

void SingleInstance::readRequests(QLocalServer *server)
{
    while (QLocalSocket *socket = server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(*socket)) {
            socket->abort();
            continue;
        }
        const auto read = [this, socket] {
            // A request is one short line; anything else a client sends is dropped.
            while (socket->canReadLine()) {
                if (socket->readLine(64) == activateRequest()) {
                    socket->write(activateAnswer());
                    socket->flush();
                    Q_EMIT activationRequested();
                }
            }
            if (socket->bytesAvailable() > 64)
                socket->abort();
        };
        connect(socket, &QLocalSocket::readyRead, this, read);
        read();
    }
}
