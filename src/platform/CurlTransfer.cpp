#include "platform/CurlTransfer.h"

#include "platform/HttpHeadLines.h"

#include <curl/curl.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include <sys/mman.h>

namespace {

// libcurl reads up to this much at a time: a few large reads rather than many small ones.
constexpr long kReadBytes = 512 * 1024;
// How long the transfer's thread waits in curl_multi_poll when nothing happens (stop() wakes it).
constexpr int kPollMs = 1000;

void initialiseCurl()
{
    // Once for the process, before the first handle; libcurl's own state stays to the end.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    Q_UNUSED(initialised);
}

bool isSslFailure(CURLcode code)
{
    switch (code) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
        return true;
    default:
        return false;
    }
}

// Room in `body` for `more` bytes, within `limit`: the length a head announces at once, else
// twice what it holds. A body of megabytes lies in huge pages where the system has them: the
// faults of 4 KB pages, each zeroed as the copy first touches it, took as long as the transfer.
void makeRoom(QByteArray &body, qint64 more, qint64 limit)
{
    if (body.capacity() - body.size() >= more)
        return;
    // The new room is advised before the bytes held are copied in, which touches its pages.
    QByteArray room;
    room.reserve(qsizetype(std::min(limit, std::max(body.size() + more, 2 * qint64(body.capacity())))));
    constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
    const auto begin = reinterpret_cast<uintptr_t>(room.data());
    const uintptr_t from = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t to = (begin + uintptr_t(room.capacity())) & ~(kHugePage - 1);
    if (to > from)
        madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
    room.append(body);
    body = std::move(room);
}

} // namespace

struct CurlTransfer::Run
{
    QUrl url;
    qint64 maxBytes = 0;
    Notice ended;
    Notice progressed;

    CURL *easy = nullptr;
    CURLM *multi = nullptr;
    curl_slist *headerList = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};

    // Read and written on the transfer's thread only, until it has ended.
    HttpHeadLines head;
    QUrl replyUrl; // the address whose reply is being read
    bool lengthChecked = false;
    QByteArray body;
    QString refusal; // why a callback ended the transfer
    HttpFailure refusalKind = HttpFailure::None;
    HttpResponse response;

    std::atomic<bool> stopAsked{false};
    std::atomic<bool> hasEnded{false};
    std::atomic<qint64> received{0};
    std::atomic<qint64> expected{-1};
    std::thread thread;

    void refuse(const QString &why, HttpFailure kind)
    {
        refusal = why;
        refusalKind = kind;
    }
    void work();
    HttpResponse outcome(CURLcode code);
    QString curlText(CURLcode code) const
    {
        return errorText[0] ? QString::fromUtf8(errorText) : QString::fromUtf8(curl_easy_strerror(code));
    }
};

namespace {

size_t onHeader(char *data, size_t size, size_t count, void *user)
{
    auto &run = *static_cast<CurlTransfer::Run *>(user);
    const size_t bytes = size * count;
    if (run.head.take(QByteArrayView(data, qsizetype(bytes))) == false)
        return 0;
    if (run.head.status() == 0 && !run.head.headWhole()) {
        // A reply's first lines: the address it answers is the one libcurl asks now.
        char *asked = nullptr;
        if (curl_easy_getinfo(run.easy, CURLINFO_EFFECTIVE_URL, &asked) == CURLE_OK && asked)
            run.replyUrl = QUrl::fromEncoded(asked);
    }
    if (run.head.headWhole() && !run.lengthChecked) {
        run.lengthChecked = true;
        const qint64 announced = run.head.announcedLength();
        if (announced > run.maxBytes) {
            run.refuse(HttpClient::TooLargeText(run.maxBytes), HttpFailure::TooLarge);
            return 0;
        }
        if (announced > 0)
            makeRoom(run.body, announced, run.maxBytes);
        run.expected = announced;
    }
    return bytes;
}

size_t onBody(char *data, size_t size, size_t count, void *user)
{
    auto &run = *static_cast<CurlTransfer::Run *>(user);
    const size_t bytes = size * count;
    // The page of a redirect that is followed belongs to no address the GET asked for.
    if (run.head.redirecting())
        return bytes;
    if (run.body.size() + qint64(bytes) > run.maxBytes) {
        run.refuse(HttpClient::TooLargeText(run.maxBytes), HttpFailure::TooLarge);
        return 0;
    }
    makeRoom(run.body, qint64(bytes), run.maxBytes);
    run.body.append(data, qsizetype(bytes));
    run.received = run.body.size();
    if (run.progressed)
        run.progressed();
    return bytes;
}

int onProgress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<CurlTransfer::Run *>(user)->stopAsked.load() ? 1 : 0;
}

} // namespace

void CurlTransfer::Run::work()
{
    curl_multi_add_handle(multi, easy);
    CURLcode code = CURLE_ABORTED_BY_CALLBACK;
    int running = 1;
    while (!stopAsked.load()) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0)
            break;
        curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    }
    int left = 0;
    while (const CURLMsg *message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE)
            code = message->data.result;
    }
    response = outcome(code);
    curl_multi_remove_handle(multi, easy);
    hasEnded = true;
    ended();
}

HttpResponse CurlTransfer::Run::outcome(CURLcode code)
{
    HttpResponse out;
    char *asked = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &asked);
    out.url = asked ? QUrl::fromEncoded(asked) : url;
    out.status = head.status();
    const auto fail = [&](HttpFailure failure, const QString &error) {
        out.failure = failure;
        out.error = error;
        // A redirect followed, whose next address gave no whole head: no status came from it.
        if (head.redirecting() && failure != HttpFailure::Redirect)
            out.status = 0;
        return out;
    };
    if (stopAsked.load())
        return fail(HttpFailure::Other, QStringLiteral("The request was stopped."));
    if (refusalKind != HttpFailure::None)
        return fail(refusalKind, refusal);
    if (head.failure() != HttpFailure::None)
        return fail(head.failure(), head.error());

    curl_off_t firstByte = 0;
    curl_easy_getinfo(easy, CURLINFO_STARTTRANSFER_TIME_T, &firstByte);
    long osError = 0;
    curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &osError);
    const bool answered = head.answered() || firstByte > 0;
    const QString host = out.url.host();
    switch (code) {
    case CURLE_OK:
        // libcurl ends a reply whose connection closed within its head as if it were whole.
        if (!head.headWhole())
            return fail(HttpFailure::BadReply, QStringLiteral("The connection closed before the reply was whole."));
        // Only a whole reply keeps its body, an error status's included.
        out.body = std::move(body);
        if (out.status == 200)
            return out;
        if (HttpHeadLines::IsRedirectStatus(out.status))
            return fail(HttpFailure::Redirect, HttpClient::RedirectWithoutLocationText(out.status));
        return fail(HttpFailure::HttpStatus, HttpClient::StatusText(out.status));
    case CURLE_OPERATION_TIMEDOUT:
        // A server that answered but is still sending, or that answered a redirect and whose
        // next address has not yet, is not one that did not answer: its reply was too slow.
        return answered ? fail(HttpFailure::SlowReply, QStringLiteral("The reply had not ended when the time was up."))
                        : fail(HttpFailure::TimedOut, QStringLiteral("The request timed out."));
    case CURLE_TOO_MANY_REDIRECTS:
        out.url = replyUrl;
        return fail(HttpFailure::Redirect,
                    QStringLiteral("The reply redirected more than %1 times.").arg(HttpClient::MaxRedirects));
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        if (head.redirecting()) {
            out.url = replyUrl;
            const QUrl target = replyUrl.resolved(QUrl::fromEncoded(head.location()));
            return fail(HttpFailure::Redirect, target.isValid() && target.scheme() != url.scheme().toLower()
                                                   ? HttpClient::RefusedRedirectText(target)
                                                   : HttpClient::InvalidRedirectText(head.location()));
        }
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
        return fail(HttpFailure::HostNotFound, QStringLiteral("The host \"%1\" could not be found.").arg(host));
    case CURLE_COULDNT_CONNECT:
        if (osError == ECONNREFUSED)
            return fail(HttpFailure::Refused, QStringLiteral("%1 refused the connection.").arg(host));
        return fail(HttpFailure::Other, QStringLiteral("No connection to %1 could be made: %2").arg(host, curlText(code)));
    case CURLE_GOT_NOTHING:
        return fail(HttpFailure::BadReply, QStringLiteral("The server closed the connection without a reply."));
    default:
        if (isSslFailure(code))
            return fail(HttpFailure::Other,
                        QStringLiteral("No secure connection to %1 could be made: %2").arg(host, curlText(code)));
        break;
    }
    if (!answered)
        return fail(HttpFailure::Other, QStringLiteral("The connection to %1 failed: %2").arg(host, curlText(code)));
    // The server answered, but what it sent was cut or malformed.
    const bool connectionFailed = code == CURLE_SEND_ERROR || (code == CURLE_RECV_ERROR && osError != 0);
    if (!head.headWhole()) {
        if (code == CURLE_PARTIAL_FILE || connectionFailed)
            return fail(HttpFailure::BadReply, QStringLiteral("The connection closed before the reply was whole."));
        // libcurl's own bounds on a head line (100 KB) and on a whole head (300 KB).
        if (code == CURLE_OUT_OF_MEMORY || code == CURLE_RECV_ERROR)
            return fail(HttpFailure::BadReply, HttpHeadLines::HeadTooLongText());
        return fail(HttpFailure::BadReply, QStringLiteral("The server's answer was not an HTTP reply."));
    }
    if (code == CURLE_PARTIAL_FILE)
        return fail(HttpFailure::BrokenOff, QStringLiteral("The connection closed before the reply was whole."));
    if (connectionFailed)
        return fail(HttpFailure::BrokenOff,
                    QStringLiteral("The connection failed before the reply was whole: %1").arg(curlText(code)));
    if (head.chunked())
        return fail(HttpFailure::BadReply, QStringLiteral("The reply's chunks were malformed."));
    return fail(HttpFailure::BadReply, QStringLiteral("The reply was malformed: %1").arg(curlText(code)));
}

CurlTransfer::CurlTransfer(const QUrl &url, qint64 maxBytes, const HttpHeaders &headers, int timeoutMs, Notice ended,
                           Notice progressed)
    : m_run(std::make_unique<Run>())
{
    initialiseCurl();
    Run &run = *m_run;
    run.url = url;
    run.replyUrl = url;
    run.maxBytes = maxBytes;
    run.ended = std::move(ended);
    run.progressed = std::move(progressed);
    run.easy = curl_easy_init();
    run.multi = curl_multi_init();
    for (const auto &[name, value] : headers)
        run.headerList = curl_slist_append(run.headerList, (name + ": " + value).constData());

    CURL *easy = run.easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.toEncoded().constData());
    // Web addresses only, and a redirect only within the request's scheme: neither a file nor
    // another protocol, nor from https down to http.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                     url.scheme().toLower() == QLatin1String("https") ? "https" : "http");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, long(HttpClient::MaxRedirects));
    // Nothing but the host in the address is contacted: no proxy, whatever the environment says.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(easy, CURLOPT_HTTP09_ALLOWED, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(std::max(timeoutMs, 0)));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A stopped GET whose host is still being looked up does not wait for the look-up.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReadBytes);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, run.headerList);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, run.errorText);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &run);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &run);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &run);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    run.thread = std::thread([&run] { run.work(); });
}

CurlTransfer::~CurlTransfer()
{
    stop();
    if (m_run->thread.joinable())
        m_run->thread.join();
    curl_multi_cleanup(m_run->multi);
    curl_easy_cleanup(m_run->easy);
    curl_slist_free_all(m_run->headerList);
}

void CurlTransfer::stop()
{
    if (m_run->hasEnded.load())
        return;
    m_run->stopAsked = true;
    curl_multi_wakeup(m_run->multi);
}

bool CurlTransfer::hasEnded() const
{
    return m_run->hasEnded.load();
}

qint64 CurlTransfer::received() const
{
    return m_run->received.load();
}

qint64 CurlTransfer::expected() const
{
    return m_run->expected.load();
}

HttpResponse CurlTransfer::takeResponse()
{
    if (m_run->thread.joinable())
        m_run->thread.join();
    return std::move(m_run->response);
}
