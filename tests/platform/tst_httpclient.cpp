#include "platform/DirectHttpGet.h"
#include "platform/HttpClient.h"
#include "support/TestHttpServer.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

namespace {
// Above every page these tests serve, the largest 300 KiB.
constexpr qint64 Limit = 1024 * 1024;

// The GETs the program has: the blocking one, a script's (which takes the user's input while
// it waits), and the one in the background.
enum class Client { Blocking, Script, Background };

const char *nameOf(Client client)
{
    return client == Client::Blocking ? "blocking" : client == Client::Script ? "script" : "background";
}

// The reply as `client` gives it.
HttpResponse fetch(Client client, const QUrl &url, int timeoutMs)
{
    if (client == Client::Blocking)
        return HttpClient::get(url, Limit, {}, timeoutMs);
    if (client == Client::Script)
        return DirectHttpGet::get(url, Limit, {}, timeoutMs, {});
    HttpGet get;
    HttpResponse response;
    QObject::connect(&get, &HttpGet::finished, [&](const QByteArray &body) { response.body = body; });
    QObject::connect(&get, &HttpGet::error, [&](const QString &text) { response.error = text; });
    get.start(url, Limit, {}, timeoutMs);
    if (!QTest::qWaitFor([&] { return !get.isRunning(); }, timeoutMs + 30000))
        response.error = QStringLiteral("(the test gave up waiting)");
    response.status = get.status();
    response.failure = get.failure();
    return response;
}
} // namespace

class tst_HttpClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void syncGet_data();
    void syncGet();
    void syncTimeoutIsAnError();
    void slowReplyIsNoSilence_data();
    void slowReplyIsNoSilence();
    void redirects_data();
    void redirects();
    void syncGetFromWorkerThread();
    void asyncProgressAndFinished();
    void asyncError_data();
    void asyncError();
    void asyncCancelReportsNothing();
    void refusesABodyPastItsLimit_data();
    void refusesABodyPastItsLimit();
    void refusedBodyEndsItsTransfer_data();
    void refusedBodyEndsItsTransfer();

private:
    std::unique_ptr<TestHttpServer> m_server;
};

void tst_HttpClient::init()
{
    m_server = std::make_unique<TestHttpServer>();
    QVERIFY(m_server->isListening());
    m_server->setPage(QStringLiteral("/page.html"), 200, "text/html", "<html>hello</html>");
    m_server->setPage(QStringLiteral("/slow.html"), 200, "text/html", "late", 20000);
}

void tst_HttpClient::syncGet_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("served page") << "/page.html" << 200 << true << QByteArray("<html>hello</html>");
    QTest::newRow("missing page is an error") << "/nothing.html" << 404 << false << QByteArray("Not Found");
}

void tst_HttpClient::syncGet()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(bool, ok);
    QFETCH(QByteArray, body);

    const HttpResponse response = HttpClient::get(m_server->url(path + QStringLiteral("?a=1&b=x")), Limit,
                                                  {{"X-Quorvane", "probe"}}, 10000);
    QCOMPARE(response.status, status);
    QCOMPARE(response.ok(), ok);
    QCOMPARE(response.error.isEmpty(), ok);
    QCOMPARE(response.body, body);

    QCOMPARE(m_server->requests().size(), 1);
    const TestHttpServer::Request request = m_server->requests().first();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.path, path);
    QCOMPARE(request.query, QStringLiteral("a=1&b=x"));
    QCOMPARE(request.headers.value("x-quorvane"), QByteArray("probe"));
}

void tst_HttpClient::syncTimeoutIsAnError()
{
    QElapsedTimer clock;
    clock.start();
    const HttpResponse response =
        HttpClient::get(m_server->url(QStringLiteral("/slow.html")), Limit, {}, 300);
    QVERIFY(clock.elapsed() < 10000);
    QVERIFY(!response.ok());
    QVERIFY2(response.error.contains(QLatin1String("timed out")), qPrintable(response.error));
    QCOMPARE(response.status, 0);
    QVERIFY(response.body.isEmpty());
}

// A server that said nothing when the time was up timed out; one that had begun its reply,
// however little of its head came, was too slow.
void tst_HttpClient::slowReplyIsNoSilence_data()
{
    QTest::addColumn<Client>("client");
    QTest::addColumn<TestHttpServer::Page>("page");
    QTest::addColumn<int>("failure");
    QTest::addColumn<int>("status");

    TestHttpServer::Page silent{200, "text/html", "late", 20000, {}};
    TestHttpServer::Page slowBody{200, "text/html", "a body sent a byte at a time", 0, {}};
    slowBody.dripMs = 400;
    TestHttpServer::Page slowHead;
    slowHead.raw = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\nhello";
    slowHead.dripMs = 400;
    for (const Client client : {Client::Blocking, Client::Script, Client::Background}) {
        QTest::addRow("%s: silent", nameOf(client)) << client << silent << int(HttpFailure::TimedOut) << 0;
        QTest::addRow("%s: slow body", nameOf(client))
            << client << slowBody << int(HttpFailure::SlowReply) << 200;
        QTest::addRow("%s: slow head", nameOf(client))
            << client << slowHead << int(HttpFailure::SlowReply) << 0;
    }
}

void tst_HttpClient::slowReplyIsNoSilence()
{
    QFETCH(Client, client);
    QFETCH(TestHttpServer::Page, page);
    QFETCH(int, failure);
    QFETCH(int, status);
    m_server->setPage(QStringLiteral("/drip.html"), page);
    const HttpResponse response = fetch(client, m_server->url(QStringLiteral("/drip.html")), 1500);
    QVERIFY(!response.ok());
    QCOMPARE(int(response.failure), failure);
    QCOMPARE(response.status, status);
}

// Every client follows a redirect within the scheme, and tells one it does not follow as a
// redirect (not as a reply that was no HTTP): to another scheme (file:, ftp: and data: too),
// and one without a Location.
void tst_HttpClient::redirects_data()
{
    QTest::addColumn<Client>("client");
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<QString>("error");

    const auto elsewhere = [](const char *target) {
        return QStringLiteral(
                   "The reply redirected to \"%1\", another scheme than the request's; the redirect was "
                   "refused.")
            .arg(QLatin1String(target));
    };
    for (const Client client : {Client::Blocking, Client::Script, Client::Background}) {
        const char *name = nameOf(client);
        QTest::addRow("%s: same scheme is followed", name) << client << QByteArray("/page.html") << QString();
        QTest::addRow("%s: https", name) << client << QByteArray("https://127.0.0.1:1/page.html")
                                         << elsewhere("https://127.0.0.1:1/page.html");
        QTest::addRow("%s: file", name)
            << client << QByteArray("file:///etc/passwd") << elsewhere("file:///etc/passwd");
        QTest::addRow("%s: ftp", name)
            << client << QByteArray("ftp://127.0.0.1/x") << elsewhere("ftp://127.0.0.1/x");
        QTest::addRow("%s: data", name)
            << client << QByteArray("data:text/plain,hi") << elsewhere("data:text/plain,hi");
        QTest::addRow("%s: no Location", name)
            << client << QByteArray()
            << QStringLiteral("The reply was a redirect (HTTP status 302) without a Location to go to.");
    }
}

void tst_HttpClient::redirects()
{
    QFETCH(Client, client);
    QFETCH(QByteArray, location);
    QFETCH(QString, error);

    TestHttpServer::Page moved{302, "text/html", "moved", 0, {}};
    if (!location.isEmpty())
        moved.headers = {{"Location", location}};
    m_server->setPage(QStringLiteral("/old.html"), moved);
    const HttpResponse response = fetch(client, m_server->url(QStringLiteral("/old.html")), 10000);
    QCOMPARE(response.error, error);
    if (error.isEmpty()) {
        QCOMPARE(response.body, QByteArray("<html>hello</html>"));
        QCOMPARE(m_server->requests().size(), 2);
    } else {
        QCOMPARE(response.failure, HttpFailure::Redirect);
        QCOMPARE(response.status, 302);
        QCOMPARE(m_server->requests().size(), 1);
        // A script reads the body of a redirect that names nowhere, and none of one refused.
        if (client == Client::Script)
            QCOMPARE(response.body, location.isEmpty() ? QByteArray("moved") : QByteArray());
    }
}

void tst_HttpClient::syncGetFromWorkerThread()
{
    // The server answers on this thread, so the test keeps its event loop turning while the
    // worker, which has no event loop of its own, blocks in the GET.
    const QUrl url = m_server->url(QStringLiteral("/page.html"));
    HttpResponse response;
    std::atomic<bool> done{false};
    std::unique_ptr<QThread> worker(QThread::create([&] {
        response = HttpClient::get(url, Limit, {}, 10000);
        done = true;
    }));
    worker->start();
    QTRY_VERIFY_WITH_TIMEOUT(done.load(), 15000);
    worker->wait();
    QVERIFY2(response.ok(), qPrintable(response.error));
    QCOMPARE(response.body, QByteArray("<html>hello</html>"));
}

void tst_HttpClient::asyncProgressAndFinished()
{
    QByteArray big(300 * 1024, 'q');
    m_server->setPage(QStringLiteral("/big.bin"), 200, "application/octet-stream", big);

    HttpGet get;
    QSignalSpy progress(&get, &HttpGet::progress);
    QSignalSpy finished(&get, &HttpGet::finished);
    QSignalSpy error(&get, &HttpGet::error);
    get.start(m_server->url(QStringLiteral("/big.bin")), Limit);
    QVERIFY(get.isRunning());
    QVERIFY(finished.wait(15000));

    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toByteArray(), big);
    QCOMPARE(error.size(), 0);
    QVERIFY(!get.isRunning());
    QCOMPARE(get.status(), 200);
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.last().at(0).toLongLong(), big.size());
    QCOMPARE(progress.last().at(1).toLongLong(), big.size());
}

void tst_HttpClient::asyncError_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<int>("status");

    QTest::newRow("missing page") << "/nothing.html" << 0 << 404;
    QTest::newRow("time-out") << "/slow.html" << 300 << 0;
}

void tst_HttpClient::asyncError()
{
    QFETCH(QString, path);
    QFETCH(int, timeoutMs);
    QFETCH(int, status);

    HttpGet get;
    QSignalSpy finished(&get, &HttpGet::finished);
    QSignalSpy error(&get, &HttpGet::error);
    get.start(m_server->url(path), Limit, {}, timeoutMs);
    QVERIFY(error.wait(15000));
    QCOMPARE(error.size(), 1);
    QVERIFY(!error.first().first().toString().isEmpty());
    QCOMPARE(finished.size(), 0);
    QCOMPARE(get.status(), status);
}

void tst_HttpClient::asyncCancelReportsNothing()
{
    m_server->setPage(QStringLiteral("/slow.html"), 200, "text/html", "late", 500);
    HttpGet get;
    QSignalSpy finished(&get, &HttpGet::finished);
    QSignalSpy error(&get, &HttpGet::error);
    get.start(m_server->url(QStringLiteral("/slow.html")), Limit);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests().size(), 1, 15000);
    get.cancel();
    QVERIFY(!get.isRunning());

    // A later request outlasts the cancelled page's delay, so any late report would have come.
    m_server->setPage(QStringLiteral("/after.html"), 200, "text/html", "after", 1000);
    QVERIFY(HttpClient::get(m_server->url(QStringLiteral("/after.html")), Limit, {}, 10000).ok());
    QCoreApplication::processEvents();
    QCOMPARE(finished.size(), 0);
    QCOMPARE(error.size(), 0);
}

// A body past the request's limit ends the request with a TooLarge failure and no body:
// one that streams without end (256 MB here, more than the test could wait for if read) and
// one whose announced length is too large. The page just at the limit comes whole.
void tst_HttpClient::refusesABodyPastItsLimit_data()
{
    QTest::addColumn<bool>("blocking");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("refused");
    QTest::newRow("blocking, endless") << true << "/endless" << true;
    QTest::newRow("blocking, announced") << true << "/over" << true;
    QTest::newRow("blocking, at the limit") << true << "/at" << false;
    QTest::newRow("background, endless") << false << "/endless" << true;
    QTest::newRow("background, announced") << false << "/over" << true;
    QTest::newRow("background, at the limit") << false << "/at" << false;
}

void tst_HttpClient::refusesABodyPastItsLimit()
{
    QFETCH(bool, blocking);
    QFETCH(QString, path);
    QFETCH(bool, refused);
    TestHttpServer::Page endless;
    endless.streamed = 256 * 1024 * 1024;
    m_server->setPage(QStringLiteral("/endless"), endless);
    m_server->setPage(QStringLiteral("/over"), 200, "text/plain", QByteArray(Limit + 1, 'o'));
    m_server->setPage(QStringLiteral("/at"), 200, "text/plain", QByteArray(Limit, 'a'));
    const QString tooLarge = QStringLiteral(
        "The reply was larger than 1,048,576 bytes, more than this request takes; it was refused.");

    if (blocking) {
        const HttpResponse response = HttpClient::get(m_server->url(path), Limit, {}, 60000);
        QCOMPARE(response.failure, refused ? HttpFailure::TooLarge : HttpFailure::None);
        QCOMPARE(response.error, refused ? tooLarge : QString());
        QCOMPARE(response.body.size(), refused ? 0 : Limit);
        return;
    }
    HttpGet get;
    QSignalSpy finished(&get, &HttpGet::finished);
    QSignalSpy error(&get, &HttpGet::error);
    get.start(m_server->url(path), Limit, {}, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!get.isRunning(), 60000);
    if (refused) {
        QCOMPARE(error.size(), 1);
        QCOMPARE(error.first().first().toString(), tooLarge);
        QCOMPARE(get.failure(), HttpFailure::TooLarge);
        QCOMPARE(finished.size(), 0);
    } else {
        QCOMPARE(error.size(), 0);
        QCOMPARE(finished.first().first().toByteArray().size(), Limit);
    }
}

// A reply refused for its size ends its transfer: the network is read only a little ahead of
// what the request has taken, so even while the thread is held up (here for half a second) the
// server streaming without end sends little more than the limit, and it sees the connection
// closed soon after the refusal.
void tst_HttpClient::refusedBodyEndsItsTransfer_data()
{
    QTest::addColumn<bool>("blocking");
    QTest::newRow("blocking") << true;
    QTest::newRow("background") << false;
}

void tst_HttpClient::refusedBodyEndsItsTransfer()
{
    QFETCH(bool, blocking);
    // The server sends from a thread of its own, as fast as the connection takes it.
    std::atomic<TestHttpServer *> server{nullptr};
    QEventLoop *serverLoop = nullptr;
    std::unique_ptr<QThread> serving(QThread::create([&] {
        TestHttpServer own;
        TestHttpServer::Page endless;
        endless.streamed = qint64(64) * 1024 * 1024 * 1024;
        own.setPage(QStringLiteral("/endless"), endless);
        QEventLoop loop;
        serverLoop = &loop;
        server = &own;
        loop.exec();
    }));
    serving->start();
    QTRY_VERIFY(server.load());
    const QUrl url = server.load()->url(QStringLiteral("/endless"));
    QTimer::singleShot(1, [] { QThread::msleep(500); });
    if (blocking) {
        QCOMPARE(HttpClient::get(url, Limit, {}, 60000).failure, HttpFailure::TooLarge);
    } else {
        HttpGet get;
        get.start(url, Limit, {}, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!get.isRunning(), 60000);
        QCOMPARE(get.failure(), HttpFailure::TooLarge);
    }
    QTRY_COMPARE_WITH_TIMEOUT(server.load()->openStreams(), 0, 2000);
    const qint64 sent = server.load()->streamedBytes();
    QVERIFY2(sent < Limit + 16 * 1024 * 1024, qPrintable(QString::number(sent)));
    QMetaObject::invokeMethod(serverLoop, &QEventLoop::quit);
    QVERIFY(serving->wait(10000));
}

QTEST_GUILESS_MAIN(tst_HttpClient)
#include "tst_httpclient.moc"
