#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

// One running copy per database file, whatever path reaches it. The first start holds a lock
// on a file beside the database's real place (links resolved), so a linked Documents folder,
// a linked home folder or another runtime folder all meet the same lock; it listens on a
// local socket and writes that socket's name into the lock file. A later start finds the
// lock held, reads where the running copy listens, asks it to come to the front, and ends.
// A database file that exists when the copy starts is locked itself as well, so a second
// name of it (a hard link in another folder) is met too. The system lets go of the locks
// when their holder ends, however it ends, so a copy that crashed blocks no one.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(const QString &databasePath, QObject *parent = nullptr);
    ~SingleInstance() override;

    enum class Role {
        First,     // this process runs the program and listens for later starts
        Forwarded, // another copy runs and was asked to come to the front
        Unanswered // another copy holds the lock but takes no request
    };
    Role claim();

    // The message a later start sends.
    static QByteArray activateRequest() { return QByteArrayLiteral("activate\n"); }

Q_SIGNALS:
    // A later start asked this copy to come to the front.
    void activationRequested();

private:
    enum class Lock { Taken, Held, Unusable };
    Lock lock(const QString &path);
    // A second name of the database file (a hard link) lies beside a lock of its own: the
    // file itself holds a lock too, taken here unless another copy holds it (true).
    bool databaseFileHeld();
    void listen();
    bool forward(const QString &lockPath) const;
    void readRequests();

    QString m_databasePath;
    QStringList m_lockPaths;   // beside the database first; the runtime folder's when that cannot be made
    QStringList m_socketNames; // where this copy listens, in order of preference
    int m_lockFile = -1;
    QLocalServer *m_server = nullptr;
};
