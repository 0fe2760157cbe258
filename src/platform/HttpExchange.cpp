/*
 * Carries one GET over a TCP or TLS socket, driven by the socket's signals. Once connected, the
 * request is written; arriving bytes go to the HttpReplyReader, which decides when the reply is
 * whole or has failed. Success, failure, time-out and stop all pass through end, which records the
 * result, silences the socket and emits `ended`. Only then should the caller use takeResponse, and
 * after it redirectTarget, which may turn that response into a Redirect failure.
 */
#include "platform/HttpExchange.h"

#include <QNetworkProxy>
#include <QSslSocket>
#include <QTcpSocket>

namespace {

// How far the socket reads ahead of what the reader has taken.
constexpr qint64 kSocketReadAhead = 256 * 1024;

QByteArray getRequestBytes(const QUrl &url, const HttpHeaders &headers)
{
    // Leaves path and query, as the fragment is not sent: path /x with query q=1 and fragment top
    // gives "/x?q=1".
    QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (target.isEmpty())
        target = "/";
    // The encoded form is plain ASCII even for an international name, so toLatin1 below loses
    // nothing.
    QString host = url.host(QUrl::FullyEncoded);
    if (host.contains(u':'))
        host = u'[' + host + u']'; // an IPv6 address
    // port() is -1 when the address names none; Host then carries the name alone.
    if (url.port() >= 0)
        host += u':' + QString::number(url.port());
    // "Connection: close" asks the server to close after its reply, so a close can be the normal
    // end of a body (see closed).
    QByteArray out = "GET " + target + " HTTP/1.1\r\nHost: " + host.toLatin1() +
                     "\r\nAccept-Encoding: identity\r\nConnection: close\r\n";
    for (const auto &[name, value] : headers)
        out += name + ": " + value + "\r\n";
    return out + "\r\n";
}

HttpFailure socketFailure(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return HttpFailure::Refused;
    case QAbstractSocket::HostNotFoundError:
        return HttpFailure::HostNotFound;
    case QAbstractSocket::SocketTimeoutError:
        return HttpFailure::TimedOut;
    default:
        return HttpFailure::Other;
    }
}

bool isSecure(const QUrl &url)
{
    return url.scheme().toLower() == QLatin1String("https");
}

} // namespace

HttpExchange::HttpExchange(const QUrl &url, qint64 maxBytes, const HttpHeaders &headers)
    : m_url(url), m_headers(headers), m_reader(maxBytes)
{
}

HttpExchange::~HttpExchange()
{
    if (m_socket) {
        // abort may emit `disconnected`, which must not reach closed() in an object being
        // destroyed.
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

void HttpExchange::start()
{
    const bool secure = isSecure(m_url);
    if (secure && !QSslSocket::supportsSsl()) {
        end(QStringLiteral("Secure connections (https) are not available on this system."),
            HttpFailure::Other);
        return;
    }
    m_socket = secure ? std::make_unique<QSslSocket>() : std::make_unique<QTcpSocket>();
    m_socket->setProxy(QNetworkProxy::NoProxy);
    // Once this much lies unread the socket stops reading, and TCP holds the server back.
    m_socket->setReadBufferSize(kSocketReadAhead);
    // A TLS socket emits `connected` before its handshake; the request waits for `encrypted`.
    if (secure)
        connect(static_cast<QSslSocket *>(m_socket.get()), &QSslSocket::encrypted, this, &HttpExchange::send);
    else
        connect(m_socket.get(), &QTcpSocket::connected, this, &HttpExchange::send);
    connect(m_socket.get(), &QTcpSocket::readyRead, this, &HttpExchange::take);
    connect(m_socket.get(), &QTcpSocket::errorOccurred, this, &HttpExchange::fail);
    connect(m_socket.get(), &QTcpSocket::disconnected, this, &HttpExchange::closed);
    if (secure)
        static_cast<QSslSocket *>(m_socket.get())
            ->connectToHostEncrypted(m_url.host(), quint16(m_url.port(443)));
    else
        m_socket->connectToHost(m_url.host(), quint16(m_url.port(80)));
}

void HttpExchange::send()
{
    m_socket->write(getRequestBytes(m_url, m_headers));
}

void HttpExchange::take()
{
    if (m_ended)
        return;
    const bool done = m_reader.take(m_socket->readAll());
    Q_EMIT progress();
    if (done)
        end(m_reader.error(), m_reader.failure());
}

void HttpExchange::closed()
{
    if (m_ended)
        return;
    // Bytes may still lie in the socket's buffer when the connection closes; the reader gets them
    // before it judges whether the reply was whole.
    m_reader.take(m_socket->readAll());
    m_reader.closed();
    end(m_reader.error(), m_reader.failure());
}

void HttpExchange::fail(QAbstractSocket::SocketError error)
{
    if (m_ended)
        return;
    // The server's closing is no failure in itself: the reader decides. The `disconnected` that
    // follows is not heard, as end has cut the connections.
    if (error == QAbstractSocket::RemoteHostClosedError) {
        closed();
        return;
    }
    // A server that had begun to answer sent a reply that broke off, whatever broke it.
    end(m_socket->errorString(), m_reader.answered() ? HttpFailure::BadReply : socketFailure(error));
}

void HttpExchange::timeOut()
{
    if (m_ended)
        return;
    // A server that answered but is still sending its head or body is not one that did not
    // answer: its reply was too slow.
    if (m_reader.answered())
        end(QStringLiteral("The reply had not ended when the time was up."), HttpFailure::SlowReply);
    else
        end(QStringLiteral("The request timed out."), HttpFailure::TimedOut);
}

void HttpExchange::stop()
{
    if (m_ended)
        return;
    // A fresh reader forgets what had arrived, so the response of a stopped request carries no
    // status from it.
    m_reader = HttpReplyReader(0);
    end(QStringLiteral("The request was stopped."), HttpFailure::Other);
}

void HttpExchange::end(const QString &error, HttpFailure failure)
{
    // Set before anything else, so that a handler entered from here on returns at once.
    m_ended = true;
    m_error = error;
    m_failure = failure;
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
    Q_EMIT ended();
}

HttpResponse HttpExchange::takeResponse()
{
    HttpResponse response;
    response.status = m_reader.headWhole() ? m_reader.status() : 0;
    // Only a whole reply keeps its body, an error status's included.
    if (m_failure == HttpFailure::None || m_failure == HttpFailure::HttpStatus)
        response.body = m_reader.takeBody();
    response.error = m_error;
    response.failure = m_failure;
    return response;
}

std::optional<QUrl> HttpExchange::redirectTarget(const QString &scheme, int followed,
                                                 HttpResponse &response) const
{
    // A redirect reply that itself failed, such as one cut off by the time-out, keeps its own
    // error and is not followed.
    if (!HttpClient::IsRedirectStatus(response.status) || !response.error.isEmpty())
        return std::nullopt;
    const auto refuse = [&](const QString &why) {
        response.error = why;
        response.failure = HttpFailure::Redirect;
        return std::nullopt;
    };
    // A redirect that names nowhere is the whole answer, its body with it; the body of one that
    // points elsewhere belongs to no page the request asked for.
    if (m_reader.location().isEmpty())
        return refuse(HttpClient::RedirectWithoutLocationText(response.status));
    response.body.clear();
    // Location may be relative: from /a/x, "c" leads to /a/c and "/b" to /b.
    const QUrl target = m_url.resolved(QUrl::fromEncoded(m_reader.location()));
    // `scheme` is in lower case already. A change from http to https is refused as well.
    if (target.scheme().toLower() != scheme)
        return refuse(HttpClient::RefusedRedirectText(target));
    // `followed` counts the redirects already taken: with a limit of 10, the tenth is followed and
    // the eleventh refused.
    if (followed == HttpClient::MaxRedirects)
        return refuse(
            QStringLiteral("The reply redirected more than %1 times.").arg(HttpClient::MaxRedirects));
    return target;
}
