#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>

#include <atomic>

// A server on 127.0.0.1 with a thread of its own, as a remote server is: it goes on sending
// whatever the client's thread does, where TestHttpServer waits for the test's event loop. It
// answers every request in one way until it goes:
// - EndlessHead: a status line, then header lines without end;
// - Drip: a head that announces `dripBytes` bytes, then one byte every `dripMs`.
class RemoteHttpServer : public QThread
{
public:
    enum class Reply { EndlessHead, Drip };

    explicit RemoteHttpServer(Reply reply, int dripMs = 500, int dripBytes = 100)
        : m_reply(reply), m_dripMs(dripMs), m_dripBytes(dripBytes)
    {
        start();
        m_ready.acquire();
    }
    ~RemoteHttpServer() override
    {
        m_quit = true;
        wait();
    }

    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port.load()).arg(path));
    }
    // Bytes sent so far, over every connection.
    qint64 sentBytes() const { return m_sent.load(); }

protected:
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        m_port = server.serverPort();
        m_ready.release();
        while (!m_quit) {
            if (!server.waitForNewConnection(20))
                continue;
            QTcpSocket *socket = server.nextPendingConnection();
            serve(*socket);
            socket->abort();
            delete socket;
        }
    }

private:
    void send(QTcpSocket &socket, const QByteArray &bytes)
    {
        socket.write(bytes);
        while (socket.bytesToWrite() > 0 && socket.state() == QAbstractSocket::ConnectedState && !m_quit)
            socket.waitForBytesWritten(20);
        m_sent += bytes.size();
    }
    bool open(const QTcpSocket &socket) const
    {
        return !m_quit && socket.state() == QAbstractSocket::ConnectedState;
    }
    void serve(QTcpSocket &socket)
    {
        QByteArray request;
        while (open(socket) && !request.contains("\r\n\r\n"))
            if (socket.waitForReadyRead(20))
                request += socket.readAll();
        if (m_reply == Reply::EndlessHead) {
            send(socket, "HTTP/1.1 200 OK\r\n");
            const QByteArray line = "X-Filler: " + QByteArray(1000, 'h') + "\r\n";
            while (open(socket))
                send(socket, line.repeated(16));
            return;
        }
        send(socket, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                         QByteArray::number(m_dripBytes) + "\r\nConnection: close\r\n\r\n");
        for (int k = 0; k < m_dripBytes && open(socket); ++k) {
            send(socket, "x");
            for (int waited = 0; waited < m_dripMs && open(socket); waited += 20)
                QThread::msleep(20);
        }
    }

    const Reply m_reply;
    const int m_dripMs, m_dripBytes;
    QSemaphore m_ready;
    std::atomic<bool> m_quit{false};
    std::atomic<int> m_port{0};
    std::atomic<qint64> m_sent{0};
};
