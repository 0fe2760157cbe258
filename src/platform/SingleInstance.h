#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

// One running copy per user and data folder. The first start holds a lock file and listens
// on a local socket; a later start finds the lock held, asks the running copy to come to the
// front, and ends. The lock decides, not the socket: a copy that crashed leaves its socket
// file behind but no live lock holder, so the next start takes over both.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // `dataFolder` names the data a copy works on: copies on two data folders run side by side.
    explicit SingleInstance(const QString &dataFolder, QObject *parent = nullptr);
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
    void listen();
    bool forward() const;
    void readRequests();

    QString m_socketName;
    QString m_lockPath;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};
