// A GET of 50 MB from a server on this machine: the program's web client beside the curl
// command-line program and a bare libcurl easy handle, all three asking the same server, which
// sends from a thread of its own as fast as the connection takes it. The program's client
// keeps the body, as every caller needs; curl writes it to /dev/null, the bare handle appends
// it to a string. The program's GET also reads a body that runs to the close, its length not
// announced (/1). longest_gap_ms is the longest time the calling thread's event loop did not
// turn during the program's GET: a window that waits for a download keeps painting.
#include "BenchSmoke.h"
#include "CoreBenchmarkMain.h"

#include "platform/HttpClient.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

const qint64 kBodyBytes = BenchSmoke::Size<qint64>(50'000'000, 1'000'000);

// One reply for every request: a head (with the length, unless the path is /close), then the
// body, then the close.
class BulkServer
{
public:
    BulkServer() : m_body(size_t(kBodyBytes), 'b')
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
        listen(m_listener, 8);
        socklen_t length = sizeof address;
        getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~BulkServer()
    {
        m_quit = true;
        shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        close(m_listener);
    }
    std::string url(const char *path = "/bulk") const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    void serve()
    {
        while (!m_quit) {
            const int client = accept(m_listener, nullptr, nullptr);
            if (client < 0)
                return;
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = recv(client, buffer, sizeof buffer, 0);
                if (got <= 0)
                    break;
                request.append(buffer, size_t(got));
            }
            const bool announced = request.find("GET /close ") != 0;
            const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n" +
                                     (announced ? "Content-Length: " + std::to_string(kBodyBytes) + "\r\n" : "") +
                                     "Connection: close\r\n\r\n";
            if (sendAll(client, head) && sendAll(client, m_body))
                shutdown(client, SHUT_WR);
            close(client);
        }
    }

    static bool sendAll(int client, const std::string &bytes)
    {
        for (size_t sent = 0; sent < bytes.size();) {
            const ssize_t put = send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (put <= 0)
                return false;
            sent += size_t(put);
        }
        return true;
    }

    std::string m_body;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_quit{false};
    std::thread m_thread;
};

BulkServer &server()
{
    static BulkServer instance;
    return instance;
}

void BM_Get50MB_Quorvane(benchmark::State &state)
{
    const QUrl url(QString::fromStdString(server().url(state.range(0) == 0 ? "/bulk" : "/close")));
    qint64 longest = 0;
    for (auto _ : state) {
        QElapsedTimer sinceTurn;
        QTimer turns;
        QObject::connect(&turns, &QTimer::timeout, [&] { longest = std::max(longest, sinceTurn.restart()); });
        turns.start(5);
        sinceTurn.start();
        const HttpResponse response = HttpClient::get(url, 64'000'000, {}, 60000);
        if (response.body.size() != kBodyBytes) {
            state.SkipWithError(qPrintable(QStringLiteral("the GET failed: ") + response.error));
            return;
        }
    }
    state.counters["longest_gap_ms"] = double(longest);
    state.SetBytesProcessed(state.iterations() * kBodyBytes);
}
BENCHMARK(BM_Get50MB_Quorvane)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(BenchSmoke::Seconds(3.0));

void BM_Get50MB_CurlTool(benchmark::State &state)
{
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    if (curl.isEmpty()) {
        state.SkipWithError("the curl program is not installed");
        return;
    }
    const QString url = QString::fromStdString(server().url());
    for (auto _ : state) {
        QProcess process;
        process.start(curl, {QStringLiteral("-sS"), QStringLiteral("--noproxy"), QStringLiteral("*"),
                             QStringLiteral("-o"), QStringLiteral("/dev/null"), url});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            state.SkipWithError("curl failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * kBodyBytes);
}
BENCHMARK(BM_Get50MB_CurlTool)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(BenchSmoke::Seconds(3.0));

size_t appendTo(char *data, size_t size, size_t count, void *body)
{
    static_cast<std::string *>(body)->append(data, size * count);
    return size * count;
}

void BM_Get50MB_LibcurlEasy(benchmark::State &state)
{
    const std::string url = server().url();
    for (auto _ : state) {
        std::string body;
        CURL *easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendTo);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
        const CURLcode result = curl_easy_perform(easy);
        curl_easy_cleanup(easy);
        if (result != CURLE_OK || qint64(body.size()) != kBodyBytes) {
            state.SkipWithError("the bare libcurl GET failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * kBodyBytes);
}
BENCHMARK(BM_Get50MB_LibcurlEasy)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(BenchSmoke::Seconds(3.0));

} // namespace

QV_CORE_BENCHMARK_MAIN();
