/*
 * Fetches an address with a fresh HttpExchange for each hop, all on the calling thread. An event
 * loop turns until the exchange ends; then redirectTarget either names the next address or leaves
 * the response as the answer. Deadline, starting scheme and redirect count outlive the hops.
 */
#include "platform/DirectHttpGet.h"

#include "platform/HttpExchange.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <exception>

namespace DirectHttpGet {

HttpResponse get(const QUrl &url, qint64 maxBytes, const HttpHeaders &headers, int timeoutMs,
                 const HttpClient::WaitCheck &whileWaiting, QEventLoop::ProcessEventsFlags events)
{
    // Set once, so redirects share it: of 20000 ms, a first hop of 15000 leaves 5000.
    const QDeadlineTimer deadline(timeoutMs);
    const QString scheme = url.scheme().toLower();
    QUrl current = url;
    for (int followed = 0;; ++followed) {
        HttpExchange exchange(current, maxBytes, headers);
        std::exception_ptr thrown;
        QTimer waiting;
        QObject::connect(&waiting, &QTimer::timeout, &exchange, [&] {
            // The timer may still fire in the turn that ended the exchange.
            if (exchange.hasEnded() || !whileWaiting)
                return;
            bool stopped = false;
            try {
                stopped = whileWaiting();
            } catch (...) {
                // Kept until the loop is left, as an exception must not cross Qt's event dispatch.
                thrown = std::current_exception();
            }
            if (stopped || thrown)
                exchange.stop();
        });
        waiting.start(HttpClient::WaitCheckMs);
        // The whole time the request has, not a twentieth less, as a coarse timer may take.
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &exchange, &HttpExchange::timeOut);
        timer.start(int(std::max<qint64>(0, deadline.remainingTime())));

        exchange.start();
        QEventLoop loop;
        while (!exchange.hasEnded())
            loop.processEvents(events | QEventLoop::WaitForMoreEvents);
        if (thrown)
            std::rethrow_exception(thrown);
        HttpResponse response = exchange.takeResponse();
        const std::optional<QUrl> next = exchange.redirectTarget(scheme, followed, response);
        if (!next)
            return response;
        current = *next;
    }
}

} // namespace DirectHttpGet
