#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class HttpExchange;
class QTimer;

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// What kind of failure ended a GET, so that callers can word it for the user. BadReply: the
// server was reached, but what it sent was no whole, well-formed HTTP reply (a junk status
// line, bytes that are no HTTP at all, a head that broke off or had no end, a reply without
// any head). SlowReply: the server began its reply, but it had not ended when the time was up
// (TimedOut: nothing came back at all). Redirect: the server answered with a redirect that
// was not followed (to another scheme, without a Location, or one too many).
enum class HttpFailure {
    None,
    TimedOut,
    Refused,
    HostNotFound,
    HttpStatus,
    TooLarge,
    BadReply,
    SlowReply,
    Redirect,
    Other
};

// What a GET brought back. `error` is empty only when a reply arrived without a transport or
// HTTP error; a time-out, a refused connection or a 404 all leave their text there, with the
// status code (0 when no reply came) and whatever body the server sent.
struct HttpResponse
{
    int status = 0;
    QByteArray body;
    QString error;
    HttpFailure failure = HttpFailure::None;

    bool ok() const { return error.isEmpty(); }
};

namespace HttpClient {

inline constexpr int DefaultTimeoutMs = 30000;
// The redirects a GET follows at most.
inline constexpr int MaxRedirects = 10;

// A blocking GET, bounded by `timeoutMs` (total time, not idle time) and by `maxBytes`: a
// reply whose body passes it (announced or as it arrives) is aborted with a TooLarge
// failure, so a server that sends without end costs no more than the limit: the network is
// read only a little ahead of the body taken in, and a refusal ends the transfer. Each caller
// gives the limit that fits what it fetches. It works on any thread: the reply is read on a
// socket of the calling thread (DirectHttpGet), whose head is bounded as well, while a local
// event loop, which ignores user input, waits for it. Redirects are followed only within the
// URL's scheme, and no proxy is used, so nothing but the host in the URL is contacted.
//
// While it waits, `whileWaiting`, when given, is asked every WaitCheckMs: true ends the request
// at once (its error says it was stopped). It may also throw: the request then ends and the
// exception passes on to the caller once the event loop is left.
using WaitCheck = std::function<bool()>;
inline constexpr int WaitCheckMs = 40;
HttpResponse get(const QUrl &url, qint64 maxBytes, const HttpHeaders &headers = {},
                 int timeoutMs = DefaultTimeoutMs, const WaitCheck &whileWaiting = {});

// "The reply was larger than 2,000,000 bytes, more than this request takes; it was refused."
QString TooLargeText(qint64 maxBytes);
// "The reply redirected to "file:///etc/passwd", another scheme than the request's; the
// redirect was refused."
QString RefusedRedirectText(const QUrl &target);
// "The reply was a redirect (HTTP status 302) without a Location to go to."
QString RedirectWithoutLocationText(int status);
// 301, 302, 303, 307 and 308: the statuses that send a GET elsewhere.
bool IsRedirectStatus(int status);

} // namespace HttpClient

// One GET that runs in the background of the thread that owns the object, on a socket of its
// own, every part of the reply bounded as for HttpClient::get. It reports `progress` while the
// body arrives and ends with exactly one of `finished` or `error`, unless `cancel` is called
// first, after which it reports nothing more. `error` carries the same texts as
// HttpResponse::error; `status()` tells the HTTP status that came with it.
class HttpGet : public QObject
{
    Q_OBJECT

public:
    explicit HttpGet(QObject *parent = nullptr);
    ~HttpGet() override;

    // Starts the request, cancelling one still running. `timeoutMs` bounds the whole transfer;
    // 0 waits without limit. A body past `maxBytes` ends the request with a TooLarge error, as
    // HttpClient::get does.
    void start(const QUrl &url, qint64 maxBytes, const HttpHeaders &headers = {},
               int timeoutMs = HttpClient::DefaultTimeoutMs);
    void cancel();
    bool isRunning() const;
    int status() const;          // the HTTP status of the last reply, 0 before one came
    HttpFailure failure() const; // the kind of the last `error`, None after `finished`

Q_SIGNALS:
    void progress(qint64 received, qint64 total); // total is -1 while unknown
    void finished(const QByteArray &body);
    void error(const QString &text);

private:
    void ask(const QUrl &url);
    void onEnded();
    void onTimeout();

    std::unique_ptr<HttpExchange> m_exchange; // the request to the address asked now
    quint64 m_asked = 0;                      // counts the exchanges started and cancelled
    QTimer *m_timer;
    qint64 m_maxBytes = 0;
    HttpHeaders m_headers;
    QString m_scheme;
    int m_followed = 0; // the redirects followed so far
    int m_status = 0;
    HttpFailure m_failure = HttpFailure::None;
};
