/*
 * Words the errors of a web request and runs one through CurlTransfer, either blocking or in the
 * background. The blocking get turns an event loop until the transfer has ended, woken by a queued
 * call. HttpGet instead has the transfer's callbacks queue calls to heard, which reads the state
 * on the object's own thread and emits the signals. Each queued call carries the request's number,
 * so one from an earlier request is ignored.
 */
#include "platform/HttpClient.h"

#include "platform/CurlTransfer.h"
#include "platform/NumberFormat.h"

#include <QTimer>

#include <exception>

namespace HttpClient {

namespace {

// A data: address may carry a whole document: a message names its start.
QString shownAddress(const QString &address)
{
    // An address of 80 characters is shown whole; one of 81 becomes its first 80 and an ellipsis.
    constexpr qsizetype kShown = 80;
    return address.size() > kShown ? address.left(kShown) + QChar(0x2026) : address;
}

} // namespace

QString TooLargeText(qint64 maxBytes)
{
    return QStringLiteral("The reply was larger than %1 bytes, more than this request takes; it was refused.")
        .arg(Format(double(maxBytes), u"#,##0", QLocale::c()));
}

QString RefusedRedirectText(const QUrl &target)
{
    return QStringLiteral(
               "The reply redirected to \"%1\", another scheme than the request's; the redirect was "
               "refused.")
        .arg(shownAddress(target.toString()));
}

QString InvalidRedirectText(const QByteArray &location)
{
    // Latin-1 turns each byte into one character, so a Location that is not valid UTF-8 can still
    // be shown.
    return QStringLiteral("The reply redirected to \"%1\", which is no address to go to; the redirect was refused.")
        .arg(shownAddress(QString::fromLatin1(location)));
}

QString RedirectWithoutLocationText(int status)
{
    return QStringLiteral("The reply was a redirect (HTTP status %1) without a Location to go to.")
        .arg(status);
}

QString StatusText(int status)
{
    return QStringLiteral("The server answered with status %1.").arg(status);
}

QString InParentheses(const QString &error)
{
    return u'(' + (error.endsWith(u'.') ? error.chopped(1) : error) + u')';
}

HttpResponse get(const QUrl &url, qint64 maxBytes, const HttpHeaders &headers, int timeoutMs,
                 const WaitCheck &whileWaiting, QEventLoop::ProcessEventsFlags events)
{
    // The transfer's end wakes this thread's event loop (the object lives on this thread).
    QObject wake;
    // Declared after `wake` and so destroyed before it: the callback's target is still there while
    // the transfer winds down.
    CurlTransfer transfer(url, maxBytes, headers, timeoutMs,
                          [&wake] { QMetaObject::invokeMethod(&wake, [] {}, Qt::QueuedConnection); });
    std::exception_ptr thrown;
    QTimer waiting;
    if (whileWaiting) {
        QObject::connect(&waiting, &QTimer::timeout, &wake, [&] {
            bool stopped = false;
            try {
                stopped = whileWaiting();
            } catch (...) {
                // An exception must not pass through Qt's event loop, so it is kept here and
                // thrown again once the loop is left.
                thrown = std::current_exception();
            }
            if (stopped || thrown) {
                // The caller is not asked again while the stopped transfer comes to its end.
                waiting.stop();
                transfer.stop();
            }
        });
        waiting.start(WaitCheckMs);
    }
    QEventLoop loop;
    while (!transfer.hasEnded())
        loop.processEvents(events | QEventLoop::WaitForMoreEvents);
    if (thrown)
        std::rethrow_exception(thrown);
    return transfer.takeResponse();
}

} // namespace HttpClient

HttpGet::HttpGet(QObject *parent) : QObject(parent) {}

HttpGet::~HttpGet()
{
    cancel();
}

void HttpGet::start(const QUrl &url, qint64 maxBytes, const HttpHeaders &headers, int timeoutMs)
{
    // Raises m_asked too, so the number captured below belongs to this request alone.
    cancel();
    m_status = 0;
    m_failure = HttpFailure::None;
    m_url = url;
    m_reported = -1;
    // A notice still queued for the old request returns early in heard without clearing this; left
    // true, it would silence the new request's progress.
    m_noticePosted = false;
    const quint64 asked = m_asked;
    // Heard on this object's thread; a notice of a transfer cancelled meanwhile is dropped there.
    const auto notice = [this, asked] {
        // At most one progress notice waits in the queue, however fast the data arrives.
        if (!m_noticePosted.exchange(true))
            QMetaObject::invokeMethod(this, [this, asked] { heard(asked); }, Qt::QueuedConnection);
    };
    // Posted whether or not a progress notice waits, so the end is always told.
    const auto ended = [this, asked] {
        QMetaObject::invokeMethod(this, [this, asked] { heard(asked); }, Qt::QueuedConnection);
    };
    m_transfer = std::make_unique<CurlTransfer>(url, maxBytes, headers, timeoutMs, ended, notice);
}

void HttpGet::cancel()
{
    ++m_asked;
    m_transfer.reset();
}

bool HttpGet::isRunning() const
{
    return m_transfer != nullptr;
}

int HttpGet::status() const
{
    return m_status;
}

HttpFailure HttpGet::failure() const
{
    return m_failure;
}

QUrl HttpGet::url() const
{
    return m_url;
}

void HttpGet::heard(quint64 asked)
{
    if (asked != m_asked || !m_transfer)
        return;
    // Cleared before the transfer is read: data that arrives during the reading then posts a new
    // notice instead of going unreported.
    m_noticePosted = false;
    const bool ended = m_transfer->hasEnded();
    if (const qint64 received = m_transfer->received(); received != m_reported) {
        m_reported = received;
        Q_EMIT progress(received, m_transfer->expected());
        // A slot may have cancelled or restarted the request.
        if (asked != m_asked || !m_transfer)
            return;
    }
    if (!ended)
        return;
    const HttpResponse response = m_transfer->takeResponse();
    // Let go before the signals, so a slot finds isRunning false and may start the next request.
    m_transfer.reset();
    m_status = response.status;
    m_failure = response.failure;
    m_url = response.url;
    if (response.ok())
        Q_EMIT finished(response.body);
    else
        Q_EMIT error(response.error);
}
