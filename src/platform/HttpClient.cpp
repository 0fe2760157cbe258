#include "platform/HttpClient.h"

#include "platform/DirectHttpGet.h"
#include "platform/NumberFormat.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>
#include <optional>
#include <utility>

namespace {

const char kRefusedRedirect[] = "qvRefusedRedirect";
const char kTooLarge[] = "qvTooLarge";

// A manager that talks to the URL's host directly: no proxy from the environment.
QNetworkAccessManager *newManager(QObject *parent)
{
    auto *manager = new QNetworkAccessManager(parent);
    manager->setProxy(QNetworkProxy::NoProxy);
    return manager;
}

// How far the network may be read ahead of the body taken so far. Without a bound the network
// thread reads as fast as the server sends, whatever the reply's thread does: a thread held up
// for a moment (a busy window, a long script step) would find hundreds of megabytes read past
// the limit, and the transfer only ends once the refusal reaches the network thread.
constexpr qint64 kReadAhead = 1024 * 1024;

// The body of a reply as it arrives, taken out of the reply's bounded buffer at once.
using ArrivedBody = std::shared_ptr<QByteArray>;

// The whole body of a reply that ended without being aborted; an aborted reply (refused, timed
// out) gives none.
QByteArray takeBody(QNetworkReply *reply, const ArrivedBody &body)
{
    if (!reply->isOpen())
        return {};
    QByteArray bytes = std::exchange(*body, {});
    bytes += reply->readAll();
    return bytes;
}

// Takes the body in as it arrives, and aborts `reply` and marks it once the body passes
// `maxBytes`: when the length the server announces does, and else as soon as what has arrived
// does.
ArrivedBody collectBody(QNetworkReply *reply, qint64 maxBytes)
{
    reply->setReadBufferSize(kReadAhead);
    auto body = std::make_shared<QByteArray>();
    const auto refuse = [reply, body, maxBytes] {
        if (reply->property(kTooLarge).isValid())
            return;
        reply->setProperty(kTooLarge, maxBytes);
        body->clear();
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes, refuse] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBytes)
            refuse();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, body, maxBytes, refuse] {
        if (reply->property(kTooLarge).isValid())
            return;
        *body += reply->readAll();
        if (body->size() > maxBytes)
            refuse();
    });
    return body;
}

// Starts a GET that follows redirects only while they keep the URL's scheme; a redirect to
// another scheme aborts the reply and marks it, so the error says why. The body arrives in `body`.
QNetworkReply *startGet(QNetworkAccessManager &manager, const QUrl &url, const HttpHeaders &headers,
                        qint64 maxBytes, ArrivedBody &body)
{
    QNetworkRequest request(url);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(HttpClient::MaxRedirects);

    QNetworkReply *reply = manager.get(request);
    const QString scheme = url.scheme().toLower();
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, scheme](const QUrl &target) {
        if (target.scheme().toLower() == scheme) {
            Q_EMIT reply->redirectAllowed();
        } else {
            reply->setProperty(kRefusedRedirect, target);
            reply->abort();
        }
    });
    body = collectBody(reply, maxBytes);
    return reply;
}

QString timeoutText(int timeoutMs)
{
    return QStringLiteral("The request timed out after %1 ms.").arg(timeoutMs);
}

int statusOf(QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// A redirect that ended the reply unfollowed: the manager itself gives up on one to a scheme it
// has no handler for (file:, data:) or without a Location, calling it an unknown protocol.
std::optional<QString> unfollowedRedirect(QNetworkReply *reply)
{
    if (const QVariant refused = reply->property(kRefusedRedirect); refused.isValid())
        return HttpClient::RefusedRedirectText(refused.toUrl());
    if (reply->error() == QNetworkReply::NoError || !HttpClient::IsRedirectStatus(statusOf(reply)))
        return std::nullopt;
    const QByteArray location = reply->rawHeader("Location");
    if (location.isEmpty())
        return HttpClient::RedirectWithoutLocationText(statusOf(reply));
    return HttpClient::RefusedRedirectText(reply->url().resolved(QUrl::fromEncoded(location)));
}

QString errorOf(QNetworkReply *reply)
{
    const QVariant tooLarge = reply->property(kTooLarge);
    if (tooLarge.isValid())
        return HttpClient::TooLargeText(tooLarge.toLongLong());
    if (const std::optional<QString> redirect = unfollowedRedirect(reply))
        return *redirect;
    if (reply->error() == QNetworkReply::NoError)
        return {};
    QString text = reply->errorString();
    return text.isEmpty() ? QStringLiteral("Network error %1").arg(int(reply->error())) : text;
}

HttpFailure failureOf(QNetworkReply *reply, bool timedOut)
{
    if (timedOut)
        return statusOf(reply) != 0 ? HttpFailure::SlowReply : HttpFailure::TimedOut;
    if (reply->property(kTooLarge).isValid())
        return HttpFailure::TooLarge;
    if (unfollowedRedirect(reply))
        return HttpFailure::Redirect;
    switch (reply->error()) {
    case QNetworkReply::NoError:
        return HttpFailure::None;
    case QNetworkReply::ConnectionRefusedError:
        return HttpFailure::Refused;
    case QNetworkReply::HostNotFoundError:
        return HttpFailure::HostNotFound;
    case QNetworkReply::TimeoutError:
        return HttpFailure::TimedOut;
    // The connection was made: what came over it was no reply, or not all of one.
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::ProtocolUnknownError:
        return HttpFailure::BadReply;
    default:
        return statusOf(reply) >= 400 ? HttpFailure::HttpStatus : HttpFailure::Other;
    }
}

} // namespace

namespace HttpClient {

QString TooLargeText(qint64 maxBytes)
{
    return QStringLiteral("The reply was larger than %1 bytes, more than this request takes; it was refused.")
        .arg(Format(double(maxBytes), u"#,##0", QLocale::c()));
}

QString RefusedRedirectText(const QUrl &target)
{
    // A data: address may carry a whole document: the message names its start.
    constexpr qsizetype kShown = 80;
    QString shown = target.toString();
    if (shown.size() > kShown)
        shown = shown.left(kShown) + QChar(0x2026);
    return QStringLiteral(
               "The reply redirected to \"%1\", another scheme than the request's; the redirect was "
               "refused.")
        .arg(shown);
}

QString RedirectWithoutLocationText(int status)
{
    return QStringLiteral("The reply was a redirect (HTTP status %1) without a Location to go to.")
        .arg(status);
}

bool IsRedirectStatus(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

HttpResponse get(const QUrl &url, qint64 maxBytes, const HttpHeaders &headers, int timeoutMs,
                 const WaitCheck &whileWaiting)
{
    // Qt's manager reads a reply's head without any bound: a head line of megabytes or header
    // lines without end would run on until the time-out, and read as a server that never
    // answered.
    return DirectHttpGet::get(url, maxBytes, headers, timeoutMs, whileWaiting,
                              QEventLoop::ExcludeUserInputEvents);
}

} // namespace HttpClient

HttpGet::HttpGet(QObject *parent) : QObject(parent), m_manager(newManager(this)), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &HttpGet::onTimeout);
}

HttpGet::~HttpGet()
{
    cancel();
}

void HttpGet::start(const QUrl &url, qint64 maxBytes, const HttpHeaders &headers, int timeoutMs)
{
    cancel();
    m_status = 0;
    m_failure = HttpFailure::None;
    m_timedOut = false;
    m_reply = startGet(*m_manager, url, headers, maxBytes, m_body);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &HttpGet::progress);
    connect(m_reply, &QNetworkReply::finished, this, &HttpGet::onFinished);
    if (timeoutMs > 0)
        m_timer->start(timeoutMs);
}

void HttpGet::cancel()
{
    m_timer->stop();
    if (!m_reply)
        return;
    QNetworkReply *reply = std::exchange(m_reply, nullptr);
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

bool HttpGet::isRunning() const
{
    return m_reply != nullptr;
}

int HttpGet::status() const
{
    return m_status;
}

HttpFailure HttpGet::failure() const
{
    return m_failure;
}

void HttpGet::onTimeout()
{
    if (!m_reply)
        return;
    m_timedOut = true;
    m_reply->abort(); // finishes the reply, which reports the time-out
}

void HttpGet::onFinished()
{
    m_timer->stop();
    QNetworkReply *reply = std::exchange(m_reply, nullptr);
    if (!reply)
        return;
    reply->deleteLater();
    m_status = statusOf(reply);
    m_failure = failureOf(reply, m_timedOut);
    const QString text = m_timedOut ? timeoutText(m_timer->interval()) : errorOf(reply);
    if (text.isEmpty())
        Q_EMIT finished(takeBody(reply, m_body));
    else
        Q_EMIT error(text);
}
