#include "platform/HttpClient.h"

#include "platform/DirectHttpGet.h"
#include "platform/HttpExchange.h"
#include "platform/NumberFormat.h"

#include <QEventLoop>
#include <QTimer>

#include <optional>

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
    // The user's input waits: a window that asks this waits for the answer.
    return DirectHttpGet::get(url, maxBytes, headers, timeoutMs, whileWaiting,
                              QEventLoop::ExcludeUserInputEvents);
}

} // namespace HttpClient

HttpGet::HttpGet(QObject *parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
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
    m_maxBytes = maxBytes;
    m_headers = headers;
    m_scheme = url.scheme().toLower();
    m_followed = 0;
    ask(url);
    if (timeoutMs > 0)
        m_timer->start(timeoutMs);
}

void HttpGet::ask(const QUrl &url)
{
    m_exchange = std::make_unique<HttpExchange>(url, m_maxBytes, m_headers);
    HttpExchange *exchange = m_exchange.get();
    connect(exchange, &HttpExchange::progress, this,
            [this, exchange] { Q_EMIT progress(exchange->received(), exchange->expected()); });
    // Queued, so that the exchange is let go once it has left its own signal; one cancelled
    // meanwhile is not heard of again.
    connect(
        exchange, &HttpExchange::ended, this,
        [this, asked = ++m_asked] {
            if (asked == m_asked)
                onEnded();
        },
        Qt::QueuedConnection);
    exchange->start();
}

void HttpGet::cancel()
{
    m_timer->stop();
    ++m_asked;
    m_exchange.reset();
}

bool HttpGet::isRunning() const
{
    return m_exchange != nullptr;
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
    if (m_exchange)
        m_exchange->timeOut(); // ends the exchange, which reports the time-out
}

void HttpGet::onEnded()
{
    HttpResponse response = m_exchange->takeResponse();
    if (const std::optional<QUrl> next = m_exchange->redirectTarget(m_scheme, m_followed, response)) {
        ++m_followed;
        ask(*next);
        return;
    }
    m_timer->stop();
    m_exchange.reset();
    m_status = response.status;
    m_failure = response.failure;
    if (response.error.isEmpty())
        Q_EMIT finished(response.body);
    else
        Q_EMIT error(response.error);
}
