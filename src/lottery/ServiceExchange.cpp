/*
 * Builds the addresses of the two data-service requests, sends a request with the shared headers
 * and time limit, and turns a failed exchange into a sentence for the user. The URL builders share
 * one helper, and their result goes to Get. When that fails, FailureReason words the outcome from
 * the failure kind, the status and the transport's text, while ReplyDamaged tells bad content from
 * a service that gave no readable answer for other reasons.
 */
#include "lottery/ServiceExchange.h"

#include "core/DataService.h"

#include <QStringList>

namespace ServiceExchange {

namespace {

// Values are percent-encoded, so one holding "&" or "=" cannot start another item: "a b&c" goes
// out as "a%20b%26c". Keys are written as they stand and must be plain names.
QUrl serviceUrl(const QString &script, const QList<QPair<QString, QString>> &items)
{
    // Nothing is put between base and script, so iPath has to bring its own final slash.
    QUrl url(GlobalModule::iPath + script);
    QStringList parts;
    for (const auto &[key, value] : items)
        parts << key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
    url.setQuery(parts.join(QLatin1Char('&')), QUrl::StrictMode);
    return url;
}

// "1 second", "20 seconds": the time a request waited, rounded up.
QString waitText(int waitedMs)
{
    // Adding 999 before the division rounds up: 1500 ms gives 2499 / 1000 = 2, and 20000 ms stays
    // 20. Zero or less stands for "not given".
    const int seconds = ((waitedMs > 0 ? waitedMs : TimeoutMs) + 999) / 1000;
    return seconds == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(seconds);
}

} // namespace

HttpHeaders Headers()
{
    return {{"USER-AGENT",
             "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_6_8) AppleWebKit/534.59.10 (KHTML, like Gecko)"}};
}

QUrl CatalogueUrl(const QString &lastUpdate)
{
    return serviceUrl(QStringLiteral("nt-08.php"), {{QStringLiteral("D"), lastUpdate}});
}

QUrl DrawingsUrl(const QString &table, const QString &date)
{
    return serviceUrl(QStringLiteral("rdtf2-070400.php"), {{QStringLiteral("T"), table}, {QStringLiteral("D"), date}});
}

QString FailureReason(HttpFailure failure, int status, const QString &error, const QUrl &url, int waitedMs)
{
    const QString host = url.host();
    switch (failure) {
    case HttpFailure::BrokenOff:
        return QStringLiteral("The reply from %1 broke off before its end: %2").arg(host, error);
    case HttpFailure::SlowReply:
        return QStringLiteral("The data service at %1 answered, but its reply had not ended after %2.")
            .arg(host, waitText(waitedMs));
    case HttpFailure::Redirect:
        return QStringLiteral("The data service at %1 sent a redirect that was not followed. ").arg(host) +
               error;
    case HttpFailure::TimedOut:
        return QStringLiteral("The data service at %1 did not answer within %2.")
            .arg(host, waitText(waitedMs));
    case HttpFailure::Refused:
        return QStringLiteral("The data service at %1 refused the connection.").arg(host);
    case HttpFailure::HostNotFound:
        return QStringLiteral("The data service's host \"%1\" could not be found.").arg(host);
    case HttpFailure::HttpStatus:
        return QStringLiteral("The data service at %1 answered with HTTP status %2.").arg(host).arg(status);
    case HttpFailure::TooLarge:
        return QStringLiteral("The data service at %1 sent more than any genuine reply holds. ").arg(host) +
               error;
    case HttpFailure::BadReply:
        return QStringLiteral("What the data service at %1 sent was no whole HTTP reply %2.")
            .arg(host, HttpClient::InParentheses(error));
    // The transport found nothing wrong, so the caller can only be here because the page lacked
    // the success mark.
    case HttpFailure::None:
        return NotSuccessReason();
    case HttpFailure::Other:
        break;
    }
    return QStringLiteral("The connection to %1 failed: %2").arg(host, error);
}

bool ReplyDamaged(HttpFailure failure)
{
    // HttpStatus, Redirect and SlowReply give false although the host did answer, since each has
    // its own explanation.
    return failure == HttpFailure::None || failure == HttpFailure::TooLarge || failure == HttpFailure::BadReply ||
           failure == HttpFailure::BrokenOff;
}

HttpResponse Get(const QUrl &url, qint64 maxBytes)
{
    // TimeoutMs is read at each call, so a changed value holds from the next request on.
    return HttpClient::get(url, maxBytes, Headers(), TimeoutMs);
}

QString NotSuccessReason()
{
    return QStringLiteral("The data service's reply was not a success page.");
}

QString NoServiceSentence()
{
    return QStringLiteral("This copy of Quorvane has no data service to download drawings from.");
}

QString ImportAdvice()
{
    return QStringLiteral(
        "You can import drawings from a file (Lottery Data > Import Lottery Data) or type them on "
        "the main window's Drawing History page.");
}

} // namespace ServiceExchange
