#pragma once

#include "platform/HttpClient.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>

#include <atomic>

class QTcpServer;
class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1, at a port the system picks, for tests of code that
// fetches pages. The test loads pages by path; every request gets one reply and the
// connection closes. It lives on the test's thread, so that thread must run its event loop
// (a blocking GET does; a GET on a worker needs QTRY_* or a signal spy's wait) and it stops
// when the object goes.
class TestHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Page
    {
        int status = 200;
        QByteArray contentType = "text/html";
        QByteArray body;
        int delayMs = 0;      // the reply waits this long before it is sent
        HttpHeaders headers;  // further reply headers, such as Location
        // When above 0, `body` is not sent: instead this many bytes of `streamUnit` repeated,
        // made as the client takes them, with no Content-Length, as a server that sends without
        // end does.
        qint64 streamed = 0;
        QByteArray streamUnit = "x";
        // When above 0, `body` goes one byte at a time, one every `dripMs`, as a slow server's
        // does (the head, with its Content-Length, goes at once).
        int dripMs = 0;
        // When 0 or more, the head announces all of `body` but only this many of its bytes go
        // before the connection closes, as a reply broken off on the way is.
        qint64 cutAt = -1;
        // When not empty, these bytes are the whole reply, head and all, sent as they are
        // before the connection closes, as a hostile or broken server's are: one byte every
        // `dripMs` when that is above 0, and followed by the `streamed` bytes when those are.
        QByteArray raw;
    };

    struct Request
    {
        QByteArray method;
        QString path;                         // without the query, percent-decoded
        QString query;                        // as sent, without "?"
        QMap<QByteArray, QByteArray> headers; // names in lower case
    };

    explicit TestHttpServer(QObject *parent = nullptr); // listens at once
    ~TestHttpServer() override;

    bool isListening() const;
    quint16 port() const;
    QString hostAndPort() const;                  // "127.0.0.1:port"
    QUrl url(const QString &pathAndQuery) const;  // "http://127.0.0.1:port" + pathAndQuery

    void setPage(const QString &path, const Page &page);
    void setPage(const QString &path, int status, const QByteArray &contentType, const QByteArray &body,
                 int delayMs = 0);

    const QList<Request> &requests() const { return m_requests; }
    // The connections of streamed pages that are still open: a client that gives up on one
    // should close it rather than go on reading.
    // The bytes of streamed bodies sent so far. Both are safe to read from another thread
    // than the server's.
    int openStreams() const { return m_openStreams.load(); }
    qint64 streamedBytes() const { return m_streamedBytes.load(); }

private:
    void accept();
    void serve(QTcpSocket *socket, const QByteArray &head);
    void stream(QTcpSocket *socket, qint64 bytes, const QByteArray &unit);
    void drip(QTcpSocket *socket, const QByteArray &body, int everyMs);

    QTcpServer *m_server;
    QHash<QString, Page> m_pages;
    QList<Request> m_requests;
    std::atomic<int> m_openStreams{0};
    std::atomic<qint64> m_streamedBytes{0};
};
