#pragma once

#include "platform/HttpClient.h"
#include "platform/HttpReplyReader.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QTcpSocket;

// One GET to one address on a socket of its own, on the thread that makes it: the request goes
// out once the connection is made, and the reply is read as it arrives (HttpReplyReader), every
// part within its bound, the socket reading only a little ahead of what was taken. No proxy is
// used and no compressed encoding is asked for, so nothing is inflated. It ends once, with
// `ended`: when the reply is whole or has failed, or when timeOut or stop ends it.
class HttpExchange : public QObject
{
    Q_OBJECT

public:
    HttpExchange(const QUrl &url, qint64 maxBytes, const HttpHeaders &headers);
    ~HttpExchange() override;

    void start();
    // The time is up: a reply that began is a SlowReply, none at all a TimedOut.
    void timeOut();
    // Its user asked it to end: "The request was stopped."
    void stop();
    bool hasEnded() const { return m_ended; }

    // The body bytes taken so far, and the length the reply announced (-1 while unknown).
    qint64 received() const { return m_reader.bodySize(); }
    qint64 expected() const { return m_reader.announcedLength(); }

    // Once ended: the response (a status once the reply's head came whole), and the next address to ask when
    // it is a redirect to follow within `scheme` after `followed` redirects. A redirect not followed (another
    // scheme, no Location, one too many) becomes the response's Redirect failure.
    HttpResponse takeResponse();
    std::optional<QUrl> redirectTarget(const QString &scheme, int followed, HttpResponse &response) const;

Q_SIGNALS:
    void progress();
    void ended();

private:
    void send();
    void take();
    void closed();
    void fail(QAbstractSocket::SocketError error);
    void end(const QString &error = {}, HttpFailure failure = HttpFailure::None);

    QUrl m_url;
    HttpHeaders m_headers;
    std::unique_ptr<QTcpSocket> m_socket;
    HttpReplyReader m_reader;
    QString m_error;
    HttpFailure m_failure = HttpFailure::None;
    bool m_ended = false;
};
