#include "platform/DirectHttpGet.h"

#include "platform/HttpReplyReader.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkProxy>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <exception>
#include <memory>

namespace {

// How far the socket reads ahead of what the reader has taken.
constexpr qint64 kSocketReadAhead = 256 * 1024;

// How one request to one address ended.
struct SocketExchange
{
    int status = 0;
    QByteArray location;
    QByteArray body;
    QString error;
    HttpFailure failure = HttpFailure::None;
    bool stopped = false;
    std::exception_ptr thrown;
};

QByteArray getRequestBytes(const QUrl &url, const HttpHeaders &headers)
{
    QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (target.isEmpty())
        target = "/";
    QString host = url.host(QUrl::FullyEncoded);
    if (host.contains(u':'))
        host = u'[' + host + u']'; // an IPv6 address
    if (url.port() >= 0)
        host += u':' + QString::number(url.port());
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

SocketExchange exchange(const QUrl &url, qint64 maxBytes, const HttpHeaders &headers,
                        const QDeadlineTimer &deadline, const HttpClient::WaitCheck &whileWaiting,
                        QEventLoop::ProcessEventsFlags events)
{
    SocketExchange out;
    const bool secure = url.scheme().toLower() == QLatin1String("https");
    if (secure && !QSslSocket::supportsSsl()) {
        out.error = QStringLiteral("Secure connections (https) are not available on this system.");
        out.failure = HttpFailure::Other;
        return out;
    }
    std::unique_ptr<QTcpSocket> socket = secure ? std::make_unique<QSslSocket>() : std::make_unique<QTcpSocket>();
    socket->setProxy(QNetworkProxy::NoProxy);
    socket->setReadBufferSize(kSocketReadAhead);
    HttpReplyReader reader(maxBytes);
    bool ended = false;
    const QByteArray request = getRequestBytes(url, headers);
    const auto send = [&] { socket->write(request); };
    if (secure)
        QObject::connect(static_cast<QSslSocket *>(socket.get()), &QSslSocket::encrypted, socket.get(), send);
    else
        QObject::connect(socket.get(), &QTcpSocket::connected, socket.get(), send);
    QObject::connect(socket.get(), &QTcpSocket::readyRead, socket.get(), [&] {
        if (!ended && reader.take(socket->readAll()))
            ended = true;
    });
    QObject::connect(socket.get(), &QTcpSocket::errorOccurred, socket.get(), [&](QAbstractSocket::SocketError e) {
        if (ended)
            return;
        ended = true;
        if (e == QAbstractSocket::RemoteHostClosedError) {
            reader.take(socket->readAll());
            reader.closed();
            return;
        }
        out.error = socket->errorString();
        out.failure = socketFailure(e);
    });
    QObject::connect(socket.get(), &QTcpSocket::disconnected, socket.get(), [&] {
        if (ended)
            return;
        ended = true;
        reader.take(socket->readAll());
        reader.closed();
    });
    QTimer waiting;
    QObject::connect(&waiting, &QTimer::timeout, &waiting, [&] {
        if (ended || !whileWaiting)
            return;
        try {
            out.stopped = whileWaiting();
        } catch (...) {
            out.thrown = std::current_exception();
        }
        if (out.stopped || out.thrown)
            ended = true;
    });
    waiting.start(HttpClient::WaitCheckMs);
    bool timedOut = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        if (!ended)
            timedOut = ended = true;
    });
    timer.start(int(std::max<qint64>(0, deadline.remainingTime())));

    if (secure)
        static_cast<QSslSocket *>(socket.get())->connectToHostEncrypted(url.host(), quint16(url.port(443)));
    else
        socket->connectToHost(url.host(), quint16(url.port(80)));
    // The user's input is taken as well: the window answers while the reply comes.
    QEventLoop loop;
    while (!ended)
        loop.processEvents(events | QEventLoop::WaitForMoreEvents);
    waiting.stop();
    timer.stop();
    socket->disconnect();
    socket->abort();

    if (timedOut) {
        // A server that answered but is still sending its head or body is not one that did not
        // answer: its reply was too slow.
        out.status = reader.headWhole() ? reader.status() : 0;
        out.error = reader.answered() ? QStringLiteral("The reply had not ended when the time was up.")
                                      : QStringLiteral("The request timed out.");
        out.failure = reader.answered() ? HttpFailure::SlowReply : HttpFailure::TimedOut;
    } else if (out.stopped || out.thrown) {
        out.error = QStringLiteral("The request was stopped.");
        out.failure = HttpFailure::Other;
    } else if (out.error.isEmpty()) {
        // As with Qt's manager, a reply has a status once its head came whole.
        out.status = reader.headWhole() ? reader.status() : 0;
        out.location = reader.location();
        out.body = reader.takeBody();
        out.error = reader.error();
        out.failure = reader.failure();
    }
    return out;
}

} // namespace

namespace DirectHttpGet {

HttpResponse get(const QUrl &url, qint64 maxBytes, const HttpHeaders &headers, int timeoutMs,
                 const HttpClient::WaitCheck &whileWaiting, QEventLoop::ProcessEventsFlags events)
{
    const QDeadlineTimer deadline(timeoutMs);
    const QString scheme = url.scheme().toLower();
    QUrl current = url;
    HttpResponse response;
    for (int redirects = 0;; ++redirects) {
        SocketExchange e = exchange(current, maxBytes, headers, deadline, whileWaiting, events);
        if (e.thrown)
            std::rethrow_exception(e.thrown);
        response.status = e.status;
        response.error = e.error;
        response.failure = e.failure;
        if (!HttpClient::IsRedirectStatus(e.status) || !e.error.isEmpty()) {
            response.body = std::move(e.body);
            return response;
        }
        if (e.location.isEmpty()) {
            response.body = std::move(e.body);
            response.error = HttpClient::RedirectWithoutLocationText(e.status);
            response.failure = HttpFailure::Redirect;
            return response;
        }
        const QUrl target = current.resolved(QUrl::fromEncoded(e.location));
        if (target.scheme().toLower() != scheme) {
            response.error = HttpClient::RefusedRedirectText(target);
            response.failure = HttpFailure::Redirect;
            return response;
        }
        if (redirects == HttpClient::MaxRedirects) {
            response.error = QStringLiteral("The reply redirected more than %1 times.").arg(HttpClient::MaxRedirects);
            response.failure = HttpFailure::Redirect;
            return response;
        }
        current = target;
    }
}

} // namespace DirectHttpGet
