#pragma once

#include <QByteArray>
#include <QEventLoop>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>

class CurlTransfer;

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// What kind of failure ended a GET, so that callers can word it for the user. HttpStatus: a
// whole reply whose status is not 200, the one status of success. BadReply: the server was
// reached, but what it sent was no well-formed HTTP/1.x reply (a junk status line, bytes that
// are no HTTP at all, a malformed head or chunks, a head past its bound, a head that broke
// off). BrokenOff: the reply's head came whole, but the connection closed or failed before its
// body's end. SlowReply: the server began to answer, but the reply had not ended when the time
// was up (TimedOut: nothing came back at all). Redirect: the server answered with a redirect
// that was not followed (to another scheme, to no valid address, without a Location, or one
// too many).
enum class HttpFailure {
    None,
    TimedOut,
    Refused,
    HostNotFound,
    HttpStatus,
    TooLarge,
    BadReply,
    BrokenOff,
    SlowReply,
    Redirect,
    Other
};

// What a GET brought back. `error` is empty only for a whole reply of status 200; a time-out,
// a refused connection or a 404 all leave their text there, with the status of the last head
// that came whole (0 when none did, or when a redirect was followed and the next address did
// not answer) and the body of a whole reply whatever its status. `url` is the address asked
// last, after the redirects followed.
struct HttpResponse
{
    int status = 0;
    QByteArray body;
    QString error;
    HttpFailure failure = HttpFailure::None;
    QUrl url;

    bool ok() const { return error.isEmpty(); }
};

// The program's one web client: every GET (the data service, the update check, the covering
// repository, a script's GetHTTP) goes through libcurl with the same bounds, set as its options
// and callbacks: http and https only, redirects within the request's scheme and at most
// MaxRedirects of them, no proxy, certificates verified, each reply's head within
// HttpHeadLines::MaxHeadBytes and held to HTTP/1.x's form, the body within the caller's limit,
// the whole exchange within its time. The transfer runs on a thread of its own, so the thread
// that asks keeps its event loop turning.
namespace HttpClient {

inline constexpr int DefaultTimeoutMs = 20000;
inline constexpr int MaxRedirects = 10;

// A GET that returns once the reply is whole or has failed, bounded by `timeoutMs` (the whole
// exchange, redirects included; 0 waits without limit) and by `maxBytes`: a body that passes it
// (announced or as it arrives) ends the transfer with a TooLarge failure and no body. While it
// waits, the calling thread's event loop turns with `events` (by default without the user's
// input: a window that asks waits for the answer, painting), and `whileWaiting`, when given, is
// asked every WaitCheckMs: true ends the request at once (its error says it was stopped). It
// may also throw: the request then ends and the exception passes on to the caller.
using WaitCheck = std::function<bool()>;
inline constexpr int WaitCheckMs = 40;
HttpResponse get(const QUrl &url, qint64 maxBytes, const HttpHeaders &headers = {},
                 int timeoutMs = DefaultTimeoutMs, const WaitCheck &whileWaiting = {},
                 QEventLoop::ProcessEventsFlags events = QEventLoop::ExcludeUserInputEvents);

// "The reply was larger than 2,000,000 bytes, more than this request takes; it was refused."
QString TooLargeText(qint64 maxBytes);
// "The reply redirected to "file:///etc/passwd", another scheme than the request's; the
// redirect was refused."
QString RefusedRedirectText(const QUrl &target);
// "The reply redirected to "http://127.0.0.1:99999/", which is no address to go to; the
// redirect was refused."
QString InvalidRedirectText(const QByteArray &location);
// "The reply was a redirect (HTTP status 302) without a Location to go to."
QString RedirectWithoutLocationText(int status);
// "The server answered with status 404."
QString StatusText(int status);
// "(The server answered with status 404)": a client's error set in parentheses within a
// sentence of its caller, without its own full stop.
QString InParentheses(const QString &error);

} // namespace HttpClient

// One GET that runs in the background of the thread that owns the object, bounded as
// HttpClient::get is. It reports `progress` while the body arrives and ends with exactly one of
// `finished` (a whole reply of status 200) or `error`, unless `cancel` is called first, after
// which it reports nothing more. `error` carries the same texts as HttpResponse::error;
// `status()`, `failure()` and `url()` tell the rest of the reply that came with it.
class HttpGet : public QObject
{
    Q_OBJECT

public:
    explicit HttpGet(QObject *parent = nullptr);
    ~HttpGet() override;

    // Starts the request, cancelling one still running. `timeoutMs` bounds the whole transfer;
    // 0 waits without limit.
    void start(const QUrl &url, qint64 maxBytes, const HttpHeaders &headers = {},
               int timeoutMs = HttpClient::DefaultTimeoutMs);
    void cancel();
    bool isRunning() const;
    int status() const;          // the HTTP status of the last reply, 0 before one came
    HttpFailure failure() const; // the kind of the last `error`, None after `finished`
    QUrl url() const;            // the address asked last

Q_SIGNALS:
    void progress(qint64 received, qint64 total); // total is -1 while unknown
    void finished(const QByteArray &body);
    void error(const QString &text);

private:
    void heard(quint64 asked);

    std::unique_ptr<CurlTransfer> m_transfer;
    quint64 m_asked = 0;   // counts the transfers started and cancelled
    qint64 m_reported = -1; // the body's bytes last told in `progress`
    std::atomic<bool> m_noticePosted{false}; // a progress notice waits to be heard
    int m_status = 0;
    HttpFailure m_failure = HttpFailure::None;
    QUrl m_url;
};
