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
// The database file is locked itself as well, so a second name of it (a hard link in another
// folder, a second mount of the file) is met too; such a start finds the running copy at a
// meeting point named after the file itself. The system lets go of the locks when their
// holder ends, however it ends, so a copy that crashed blocks no one.
//
// The lock file has a fixed name beside the user's data: it is opened without following a
// link and without blocking, and used only while it is a regular file of this user with no
// other name, so a link, a pipe or another user's file in its place is told, never written.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(const QString &databasePath, QObject *parent = nullptr);
    ~SingleInstance() override;

    enum class Role {
        First,      // this process runs the program and listens for later starts
        Forwarded,  // another copy runs and answered that it comes to the front
        Unanswered, // another copy took the request but did not answer it
        Unreached,  // another copy holds the database, but no way to it was found
        Refused     // something else stands where the lock file belongs (problem() says what)
    };
    Role claim();

    // What stands in the lock file's place when claim() gives Refused, as a sentence.
    QString problem() const { return m_problem; }

    // The message a later start sends, and the running copy's answer to it.
    static QByteArray activateRequest() { return QByteArrayLiteral("activate\n"); }
    static QByteArray activateAnswer() { return QByteArrayLiteral("coming\n"); }

Q_SIGNALS:
    // A later start asked this copy to come to the front.
    void activationRequested();

private:
    enum class Lock { Taken, Held, Unusable, Refused };
    Lock lock(const QString &path);
    // A second name of the database file (a hard link) lies beside a lock of its own: the
    // file itself holds a lock too, taken here unless another copy holds it (true).
    bool databaseFileHeld();
    void listen();
    Role forward(const QString &namedInLock) const;
    void readRequests(QLocalServer *server);

    QString m_databasePath;
    QStringList m_lockPaths;   // beside the database first; the runtime folder's when that cannot be made
    QStringList m_socketNames; // where this copy listens, in order of preference
    QString m_meetingName;     // the meeting point named after the database file itself
    QString m_heldSocket;      // the socket a held lock file names
    QString m_problem;
    int m_lockFile = -1;
    QLocalServer *m_server = nullptr;
    QLocalServer *m_meeting = nullptr;
};
