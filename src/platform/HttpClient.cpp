#include "platform/HttpClient.h"

#include "platform/NumberFormat.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <utility>

namespace {

const char kRefusedRedirect[] = "qvRefusedRedirect";
const char kTooLarge[] = "qvTooLarge";
constexpr int kMaxRedirects = 10;

// A manager that talks to the URL's host directly: no proxy from the environment.
QNetworkAccessManager *newManager(QObject *parent)
{
    auto *manager = new QNetworkAccessManager(parent);
    manager->setProxy(QNetworkProxy::NoProxy);
    return manager;
}

// Aborts `reply` and marks it once its body passes `maxBytes`: when the length the server
// announces does, and else as soon as what has arrived does. The body waits unread in the
// reply until it finishes, so what is available is what has arrived.
void limitBody(QNetworkReply *reply, qint64 maxBytes)
{
    const auto refuse = [reply, maxBytes] {
        if (reply->property(kTooLarge).isValid())
            return;
        reply->setProperty(kTooLarge, maxBytes);
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes, refuse] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBytes)
            refuse();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, maxBytes, refuse] {
        if (reply->bytesAvailable() > maxBytes)
            refuse();
    });
}

// Starts a GET that follows redirects only while they keep the URL's scheme; a redirect to
// another scheme aborts the reply and marks it, so the error says why.
QNetworkReply *startGet(QNetworkAccessManager &manager, const QUrl &url, const HttpHeaders &headers,
                        qint64 maxBytes)
{
    QNetworkRequest request(url);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);

    QNetworkReply *reply = manager.get(request);
    const QString scheme = url.scheme().toLower();
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, scheme](const QUrl &target) {
        if (target.scheme().toLower() == scheme) {
            Q_EMIT reply->redirectAllowed();
        } else {
            reply->setProperty(kRefusedRedirect, target.toString());
            reply->abort();
        }
    });
    limitBody(reply, maxBytes);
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

QString errorOf(QNetworkReply *reply)
{
    const QVariant tooLarge = reply->property(kTooLarge);
    if (tooLarge.isValid())
        return HttpClient::TooLargeText(tooLarge.toLongLong());
    const QVariant refused = reply->property(kRefusedRedirect);
    if (refused.isValid())
        return QStringLiteral("Refused a redirect to another scheme: %1").arg(refused.toString());
    if (reply->error() == QNetworkReply::NoError)
        return {};
    QString text = reply->errorString();
    return text.isEmpty() ? QStringLiteral("Network error %1").arg(int(reply->error())) : text;
}

HttpFailure failureOf(QNetworkReply *reply, bool timedOut)
{
    if (timedOut)
        return HttpFailure::TimedOut;
    if (reply->property(kTooLarge).isValid())
        return HttpFailure::TooLarge;
    if (reply->property(kRefusedRedirect).isValid())
        return HttpFailure::Other;
    switch (reply->error()) {
    case QNetworkReply::NoError:
        return HttpFailure::None;
    case QNetworkReply::ConnectionRefusedError:
        return HttpFailure::Refused;
    case QNetworkReply::HostNotFoundError:
        return HttpFailure::HostNotFound;
    case QNetworkReply::TimeoutError:
        return HttpFailure::TimedOut;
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

HttpResponse get(const QUrl &url, qint64 maxBytes, const HttpHeaders &headers, int timeoutMs)
{
    QEventLoop loop;
    QNetworkAccessManager *manager = newManager(&loop);
    QNetworkReply *reply = startGet(*manager, url, headers, maxBytes);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    bool timedOut = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    if (!reply->isFinished()) {
        timer.start(timeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

    HttpResponse response;
    response.status = statusOf(reply);
    if (reply->isOpen()) // an aborted reply is closed and has nothing to read
        response.body = reply->readAll();
    response.error = timedOut ? timeoutText(timeoutMs) : errorOf(reply);
    response.failure = failureOf(reply, timedOut);
    delete reply;
    return response;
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
    m_reply = startGet(*m_manager, url, headers, maxBytes);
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
        Q_EMIT finished(reply->readAll());
    else
        Q_EMIT error(text);
}
