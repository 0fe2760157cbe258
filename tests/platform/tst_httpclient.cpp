#include "platform/HttpClient.h"
#include "support/TestHttpServer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>
#include <QTest>

#include <atomic>
#include <memory>

class tst_HttpClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void syncGet_data();
    void syncGet();
    void syncTimeoutIsAnError();
    void redirects_data();
    void redirects();
    void syncGetFromWorkerThread();
    void asyncProgressAndFinished();
    void asyncError_data();
    void asyncError();
    void asyncCancelReportsNothing();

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

    const HttpResponse response =
        HttpClient::get(m_server->url(path + QStringLiteral("?a=1&b=x")), {{"X-Quorvane", "probe"}}, 10000);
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
    const HttpResponse response = HttpClient::get(m_server->url(QStringLiteral("/slow.html")), {}, 300);
    QVERIFY(clock.elapsed() < 10000);
    QVERIFY(!response.ok());
    QVERIFY2(response.error.contains(QLatin1String("timed out")), qPrintable(response.error));
    QCOMPARE(response.status, 0);
    QVERIFY(response.body.isEmpty());
}

void tst_HttpClient::redirects_data()
{
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<bool>("followed");

    QTest::newRow("same scheme is followed") << QByteArray("/page.html") << true;
    QTest::newRow("other scheme is refused") << QByteArray("https://127.0.0.1:1/page.html") << false;
}

void tst_HttpClient::redirects()
{
    QFETCH(QByteArray, location);
    QFETCH(bool, followed);

    m_server->setPage(QStringLiteral("/old.html"), {302, "text/html", "moved", 0, {{"Location", location}}});
    const HttpResponse response = HttpClient::get(m_server->url(QStringLiteral("/old.html")), {}, 10000);
    QCOMPARE(response.ok(), followed);
    if (followed) {
        QCOMPARE(response.body, QByteArray("<html>hello</html>"));
        QCOMPARE(m_server->requests().size(), 2);
    } else {
        QVERIFY2(response.error.contains(QLatin1String("redirect")), qPrintable(response.error));
        QCOMPARE(m_server->requests().size(), 1);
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
        response = HttpClient::get(url, {}, 10000);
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
    get.start(m_server->url(QStringLiteral("/big.bin")));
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
    get.start(m_server->url(path), {}, timeoutMs);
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
    get.start(m_server->url(QStringLiteral("/slow.html")));
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests().size(), 1, 15000);
    get.cancel();
    QVERIFY(!get.isRunning());

    // A later request outlasts the cancelled page's delay, so any late report would have come.
    m_server->setPage(QStringLiteral("/after.html"), 200, "text/html", "after", 1000);
    QVERIFY(HttpClient::get(m_server->url(QStringLiteral("/after.html")), {}, 10000).ok());
    QCoreApplication::processEvents();
    QCOMPARE(finished.size(), 0);
    QCOMPARE(error.size(), 0);
}

QTEST_GUILESS_MAIN(tst_HttpClient)
#include "tst_httpclient.moc"
