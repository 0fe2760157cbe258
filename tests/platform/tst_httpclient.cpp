/*
 * Checks the program's HTTP GETs against a local test server: the blocking call, with or without
 * user input taken while it waits, and the signal-driven background object. Each test sets up a
 * page, runs a GET and compares the failure kind, status, body, address and error text, often with
 * the requests the server counted. The server made for each test lives on the test's own thread,
 * so a GET called there gets an answer only if events are handled while it waits; two tests use a
 * second thread to separate the two sides. The table-driven tests pair a function of rows with the
 * function that runs each row.
 */
#include "platform/HttpClient.h"
#include "platform/HttpHeadLines.h"
#include "support/TestHttpServer.h"

#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

namespace {
// Above every page these tests serve, the largest 300 KiB.
constexpr qint64 Limit = 1024 * 1024;

// The GETs the program has: the blocking one, a script's (the same, taking the user's input
// while it waits), and the one in the background.
enum class Client { Blocking, Script, Background };

// Used only as a prefix in row names, so that a failing row tells which kind of GET failed.
const char *nameOf(Client client)
{
    return client == Client::Blocking ? "blocking" : client == Client::Script ? "script" : "background";
}

// The reply as `client` gives it.
HttpResponse fetch(Client client, const QUrl &url, int timeoutMs)
{
    if (client == Client::Blocking)
        return HttpClient::get(url, Limit, {}, timeoutMs);
    // The empty argument is the stop callback, which is not wanted here; it has to be passed to
    // reach the event flags after it.
    if (client == Client::Script)
        return HttpClient::get(url, Limit, {}, timeoutMs, {}, QEventLoop::AllEvents);
    // The background GET reports by signals, so its outcome is gathered into the same HttpResponse
    // the blocking call returns. Its error signal carries only text, so after a failure `body`
    // stays empty even where the blocking call would return one.
    HttpGet get;
    HttpResponse response;
    QObject::connect(&get, &HttpGet::finished, [&](const QByteArray &body) { response.body = body; });
    QObject::connect(&get, &HttpGet::error, [&](const QString &text) { response.error = text; });
    get.start(url, Limit, {}, timeoutMs);
    // Waiting turns the event loop that both the GET and the server need. The wait is 30 s longer
    // than the GET's own time-out, so a GET that keeps its time reports its own failure first;
    // 1500 ms, for example, gives a wait of 31.5 s.
    if (!QTest::qWaitFor([&] { return !get.isRunning(); }, timeoutMs + 30000))
        response.error = QStringLiteral("(the test gave up waiting)");
    // Read once the GET has ended, since status, failure and address come from the object and not
    // with its signals.
    response.status = get.status();
    response.failure = get.failure();
    response.url = get.url();
    return response;
}
} // namespace

// Qt Test finds the private slots through the meta-object and runs a slot's rows from the slot of
// the same name ending in _data. That _data slot runs before init(), so rows hold paths and pages
// but no server address: for the first test m_server is still null at that point.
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
    void hostileReplies_data();
    void hostileReplies();
    void stopEndsTheGetAtOnce();
    void refusesACertificateItCannotVerify();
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
    // Replaced before every test and every row, so a test that counts requests starts from none
    // and sees no pages left by another.
    std::unique_ptr<TestHttpServer> m_server;
};

// Runs before each test function and again before each row of a table. If the server is not
// listening, the failed check here keeps the test itself from running.
void tst_HttpClient::init()
{
    m_server = std::make_unique<TestHttpServer>();
    QVERIFY(m_server->isListening());
    m_server->setPage(QStringLiteral("/page.html"), 200, "text/html", "<html>hello</html>");
    // The 20,000 ms delay is far longer than the times the tests allow, so a GET of this page can
    // end only by its time-out or by being stopped.
    m_server->setPage(QStringLiteral("/slow.html"), 200, "text/html", "late", 20000);
}

void tst_HttpClient::syncGet_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("served page") << "/page.html" << 200 << true << QByteArray("<html>hello</html>");
    // A reply of another status is an error, yet the blocking GET still hands over its status and
    // body.
    QTest::newRow("missing page is an error") << "/nothing.html" << 404 << false << QByteArray("Not Found");
}

void tst_HttpClient::syncGet()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(bool, ok);
    QFETCH(QByteArray, body);

    // The query is added to the path here and checked apart from it below, which shows that it
    // reaches the server unchanged and is not taken into the path.
    const HttpResponse response = HttpClient::get(m_server->url(path + QStringLiteral("?a=1&b=x")), Limit,
                                                  {{"X-Quorvane", "probe"}}, 10000);
    QCOMPARE(response.status, status);
    QCOMPARE(response.ok(), ok);
    QCOMPARE(response.error.isEmpty(), ok);
    QCOMPARE(response.body, body);

    // Exactly one request: a 404 is not tried again.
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
    // The bound is loose for slow machines but still half the page's 20 s delay, so passing it
    // shows that the GET gave up and did not wait for the page.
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
    // At 400 ms a byte, the 28 bytes would take over 11 s, so the 1500 ms allowed run out in the
    // middle of the body, after the head came whole; hence status 200 in its rows.
    slowBody.dripMs = 400;
    TestHttpServer::Page slowHead;
    // A raw page is sent as written, head included, so the drip slows the status line itself. In
    // 1500 ms only a few bytes of it arrive, and the status stays 0.
    slowHead.raw = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\nhello";
    slowHead.dripMs = 400;
    // Redirects, each answered after 400 ms: the server answered three times in the time.
    TestHttpServer::Page slowRedirects{302, "text/html", "moved", 400, {{"Location", "/drip.html"}}};
    for (const Client client : {Client::Blocking, Client::Script, Client::Background}) {
        QTest::addRow("%s: silent", nameOf(client)) << client << silent << int(HttpFailure::TimedOut) << 0;
        QTest::addRow("%s: slow body", nameOf(client))
            << client << slowBody << int(HttpFailure::SlowReply) << 200;
        QTest::addRow("%s: slow head", nameOf(client))
            << client << slowHead << int(HttpFailure::SlowReply) << 0;
        // The status is 0 although whole 302 heads came: those belong to redirects already
        // followed, and the request then open has no head yet.
        QTest::addRow("%s: slow redirects", nameOf(client))
            << client << slowRedirects << int(HttpFailure::SlowReply) << 0;
    }
}

void tst_HttpClient::slowReplyIsNoSilence()
{
    QFETCH(Client, client);
    QFETCH(TestHttpServer::Page, page);
    QFETCH(int, failure);
    QFETCH(int, status);
    // The path must be /drip.html, because the slow redirect names that address and so leads back
    // to itself until the time is up.
    m_server->setPage(QStringLiteral("/drip.html"), page);
    // With 1500 ms, redirects answered at about 400, 800 and 1200 ms fit and the fourth, due at
    // 1600 ms, does not. Changing this time or the pages' delays changes what the rows test.
    const HttpResponse response = fetch(client, m_server->url(QStringLiteral("/drip.html")), 1500);
    QVERIFY(!response.ok());
    QCOMPARE(int(response.failure), failure);
    QCOMPARE(response.status, status);
}

// Every client follows a redirect within the scheme, and tells one it does not follow as a
// redirect (not as a reply that was no HTTP): to another scheme (file:, ftp: and data: too),
// to no valid address, one without a Location, and the eleventh. A redirect to a host that
// cannot be found or reached names that host, not the first.
void tst_HttpClient::redirects_data()
{
    QTest::addColumn<Client>("client");
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("requests");

    const int redirect = int(HttpFailure::Redirect);
    // The whole error text is compared, so the target must appear in it just as the Location
    // spelled it.
    const auto elsewhere = [](const char *target) {
        return QStringLiteral(
                   "The reply redirected to \"%1\", another scheme than the request's; the redirect was "
                   "refused.")
            .arg(QLatin1String(target));
    };
    for (const Client client : {Client::Blocking, Client::Script, Client::Background}) {
        const char *name = nameOf(client);
        // Two requests: the one answered with the redirect and the one for the page it names.
        QTest::addRow("%s: same scheme is followed", name)
            << client << QByteArray("/page.html") << int(HttpFailure::None) << QString() << 200 << 2;
        // A refused redirect keeps status 302 and a count of one request, the reply that
        // redirected being the last one received.
        QTest::addRow("%s: https", name) << client << QByteArray("https://127.0.0.1:1/page.html") << redirect
                                         << elsewhere("https://127.0.0.1:1/page.html") << 302 << 1;
        QTest::addRow("%s: file", name)
            << client << QByteArray("file:///etc/passwd") << redirect << elsewhere("file:///etc/passwd") << 302 << 1;
        QTest::addRow("%s: ftp", name)
            << client << QByteArray("ftp://127.0.0.1/x") << redirect << elsewhere("ftp://127.0.0.1/x") << 302 << 1;
        QTest::addRow("%s: data", name)
            << client << QByteArray("data:text/plain,hi") << redirect << elsewhere("data:text/plain,hi") << 302 << 1;
        // Port 99999 is above 65535, the highest there is, so the scheme matches but the address
        // is not valid.
        QTest::addRow("%s: no valid port", name)
            << client << QByteArray("http://127.0.0.1:99999/") << redirect
            << QStringLiteral("The reply redirected to \"http://127.0.0.1:99999/\", which is no address to go to; "
                              "the redirect was refused.")
            << 302 << 1;
        QTest::addRow("%s: no Location", name)
            << client << QByteArray() << redirect
            << QStringLiteral("The reply was a redirect (HTTP status 302) without a Location to go to.") << 302 << 1;
        // /old.html redirects to itself. The first request and ten followed redirects make 11
        // requests, and the redirect in the eleventh reply is the one refused.
        QTest::addRow("%s: one too many", name)
            << client << QByteArray("/old.html") << redirect
            << QStringLiteral("The reply redirected more than 10 times.") << 302 << 11;
        // The top-level name .invalid is reserved and does not resolve. Here the redirect was
        // followed, so status 302 is dropped for 0, but the server still counts only the first
        // request.
        QTest::addRow("%s: a host not found", name)
            << client << QByteArray("http://nowhere.quorvane.invalid/page.html") << int(HttpFailure::HostNotFound)
            << QStringLiteral("The host \"nowhere.quorvane.invalid\" could not be found.") << 0 << 1;
        // The first request goes to the test server, so the name localhost in the text can come
        // only from the redirect. The row relies on nothing listening on port 1.
        QTest::addRow("%s: a host that refuses", name)
            << client << QByteArray("http://localhost:1/page.html") << int(HttpFailure::Refused)
            << QStringLiteral("localhost refused the connection.") << 0 << 1;
    }
}

void tst_HttpClient::redirects()
{
    QFETCH(Client, client);
    QFETCH(QByteArray, location);
    QFETCH(int, failure);
    QFETCH(QString, error);
    QFETCH(int, status);
    QFETCH(int, requests);

    TestHttpServer::Page moved{302, "text/html", "moved", 0, {}};
    // An empty location stands for a reply with no Location header at all, not for a header with
    // an empty value.
    if (!location.isEmpty())
        moved.headers = {{"Location", location}};
    m_server->setPage(QStringLiteral("/old.html"), moved);
    const QUrl asked = m_server->url(QStringLiteral("/old.html"));
    const HttpResponse response = fetch(client, asked, 10000);
    QCOMPARE(response.error, error);
    QCOMPARE(int(response.failure), failure);
    QCOMPARE(response.status, status);
    QCOMPARE(m_server->requests().size(), requests);
    // The address asked last: where the reply came from, or the host that did not answer.
    const QUrl target = asked.resolved(QUrl::fromEncoded(location));
    // A refused redirect leaves the address at the page that sent it. One that was followed moves
    // the address on, even when the new host gives no answer. A relative location such as
    // /page.html is resolved against the asked address first, as the client has to do.
    QCOMPARE(response.url, failure == int(HttpFailure::Redirect) ? asked : target);
    if (error.isEmpty())
        QCOMPARE(response.body, QByteArray("<html>hello</html>"));
    // A script reads the body of a redirect that names nowhere, and none of one refused.
    else if (client != Client::Background)
        QCOMPARE(response.body, location.isEmpty() ? QByteArray("moved") : QByteArray());
}

// What a hostile or broken server sends, as it sends it: a whole reply of status 200 is the
// only success, and each other is refused in the client's own words, with the status of the
// head that came whole and the body of a reply that came whole. Among them the replies that
// libcurl takes leniently (a lower-case status line, a space before a colon, two lengths or
// two Locations), which the client holds to HTTP/1.1's form.
void tst_HttpClient::hostileReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<int>("failure");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("error");

    // These are kinds of failure, not status codes: `status` here means that the reply was whole
    // but its code was not 200.
    const int none = int(HttpFailure::None), bad = int(HttpFailure::BadReply),
              status = int(HttpFailure::HttpStatus), tooLarge = int(HttpFailure::TooLarge);
    const QString notHttp = QStringLiteral("The server's answer was not an HTTP reply.");
    const QString cut = QStringLiteral("The connection closed before the reply was whole.");
    const QString chunks = QStringLiteral("The reply's chunks were malformed.");
    const QString malformed = QStringLiteral("The reply's head was malformed.");
    // Taken from the code under test, as are StatusText and TooLargeText below, so these rows
    // check which error is chosen and not its wording; the literal texts above pin the wording
    // too.
    const QString headTooLong = HttpHeadLines::HeadTooLongText();
    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    const QByteArray chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
    // A head of `bytes` bytes, its line ends and the empty line that ends it counted.
    const auto headOf = [&](qsizetype bytes) {
        // The start is 46 bytes and the closing line ends are 4, so a head of 65,536 bytes gets
        // 65,486 filler bytes. The body "ok" comes after the head and is not counted.
        const QByteArray start = ok + "Content-Length: 2\r\nX-Filler: ";
        return start + QByteArray(bytes - start.size() - 4, 'f') + "\r\n\r\nok";
    };
    // The limit comes last and defaults to Limit; the rows about size pass 100 so that a small
    // reply is enough to go past it.
    const auto row = [&](const char *name, const QByteArray &reply, int failure, int code, const QByteArray &body,
                         const QString &error, qint64 maxBytes = Limit) {
        QTest::newRow(name) << reply << maxBytes << failure << code << body << error;
    };

    // Only the 5 announced bytes are the body; what follows them is dropped without an error.
    row("a length", ok + "Content-Length: 5\r\n\r\nhello and more", none, 200, "hello", {});
    // The extension after the second chunk's size and the trailer field are both accepted, and
    // neither gets into the body.
    row("chunks with a trailer", chunked + "4\r\nWiki\r\n5;x=1\r\npedia\r\n0\r\nX-T: 1\r\n\r\n", none, 200,
        "Wikipedia", {});
    // With no length and no chunks the body runs until the connection closes. Lines that end in a
    // bare LF are accepted as well.
    row("up to the close", "HTTP/1.0 200 OK\n\nto the end", none, 200, "to the end", {});
    row("a head of 65,536 bytes", headOf(65536), none, 200, "ok", {});
    // The 100 reply is passed over, and status and body come from the reply after it.
    row("an interim answer first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone",
        status, 404, "gone", HttpClient::StatusText(404));
    // No body byte is sent, so the refusal must come from the announced length alone; a client
    // that waited for the body would report a broken connection instead.
    row("a length past the limit", ok + "Content-Length: 101\r\n\r\n", tooLarge, 200, {},
        HttpClient::TooLargeText(100), 100);
    row("a body past the limit up to the close", ok + "\r\n" + QByteArray(101, 'x'), tooLarge, 200, {},
        HttpClient::TooLargeText(100), 100);
    // Chunk sizes are hexadecimal: 40 is 64 bytes. The first chunk fits in 100 and the second
    // brings the total to 128, so the limit must hold for the sum and not for each chunk.
    row("chunks past the limit", chunked + "40\r\n" + QByteArray(64, 'x') + "\r\n40\r\n" + QByteArray(64, 'x') +
        "\r\n0\r\n\r\n", tooLarge, 200, {}, HttpClient::TooLargeText(100), 100);
    // Each line is 20 bytes, so 4000 of them are 80,000 bytes: no single line is long, and only
    // the total goes past the limit. The row of 70,000 bytes below does it with one line.
    row("a head without end", ok + QByteArray("X-Filler: 12345678\r\n").repeated(4000), bad, 0, {}, headTooLong);
    row("a head of 65,537 bytes", headOf(65537), bad, 0, {}, headTooLong);
    row("a header line of 70,000 bytes", ok + "X-Filler: " + QByteArray(70000, 'h') + "\r\n\r\n", bad, 0, {},
        headTooLong);
    // The digits are all zeros, so the size never grows too large as a number; it is the run of
    // digits without a line end that has to be refused.
    row("a chunk size without end", chunked + QByteArray(2000, '0'), bad, 200, {}, chunks);
    // 7e is 126, exactly the number of bytes that follow, so a number parser that accepts the
    // prefix would take this reply as whole. The +7e row does the same with a sign.
    row("a chunk size 0x7e", chunked + "0x7e\r\n" + QByteArray(126, '~') + "\r\n0\r\n\r\n", bad, 200, {}, chunks);
    row("a chunk size +7e", chunked + "+7e\r\n" + QByteArray(126, '~') + "\r\n0\r\n\r\n", bad, 200, {}, chunks);
    row("a trailer that is no field", chunked + "4\r\nWiki\r\n0\r\nno field\r\n\r\n", bad, 200, {}, chunks);
    // The head came whole, so the status is kept and the failure is BrokenOff. In the next row the
    // head itself is cut: the text is the same, but the failure is BadReply and the status 0.
    row("cut before its length", ok + "Content-Length: 9\r\n\r\nhalf", int(HttpFailure::BrokenOff), 200, {}, cut);
    row("a head that broke off", ok + "Content-Ty", bad, 0, {}, cut);
    row("no HTTP at all", "SSH-2.0-OpenSSH\r\n", bad, 0, {}, notHttp);
    row("a reply without a head (HTTP/0.9)", "<html><body>ok</body></html>", bad, 0, {}, notHttp);
    row("version 1.9", "HTTP/1.9 200 OK\r\nContent-Length: 5\r\n\r\nhello", bad, 0, {}, notHttp);
    row("status +200", "HTTP/1.1 +200 OK\r\nContent-Length: 5\r\n\r\nhello", bad, 0, {}, notHttp);
    row("status 0200", "HTTP/1.1 0200 OK\r\nContent-Length: 5\r\n\r\nhello", bad, 0, {}, notHttp);
    row("a status line in lower case", "http/1.1 404 Not Found\r\nContent-Length: 5\r\n\r\nhello", bad, 0, {}, notHttp);
    row("a space before the colon", ok + "Content-Length : 5\r\n\r\nhello and more", bad, 0, {}, malformed);
    row("a bare CR in a field", ok + "X-A: a\rb\r\nContent-Length: 5\r\n\r\nhello", bad, 0, {}, malformed);
    // The length 10 is given because a QByteArray made from the bare literal would end at the NUL
    // and lose the rest of the line.
    row("a NUL in a field", ok + QByteArray("X-A: a\0b\r\n", 10) + "Content-Length: 5\r\n\r\nhello", bad, 0, {},
        notHttp);
    row("two lengths", ok + "Content-Length: 5\r\nContent-Length: 6\r\n\r\nhello!", bad, 0, {},
        QStringLiteral("The reply's length was malformed."));
    row("a length of two values", ok + "Content-Length: 5, 6\r\n\r\nhello!", bad, 0, {},
        QStringLiteral("The reply's length was malformed."));
    row("two Locations", "HTTP/1.1 302 Found\r\nLocation: /a\r\nLocation: /b\r\nContent-Length: 0\r\n\r\n", bad, 0, {},
        QStringLiteral("The reply named more than one Location."));
    row("status 206", "HTTP/1.1 206 Partial Content\r\nContent-Length: 5\r\n\r\nhello", status, 206, "hello",
        HttpClient::StatusText(206));
    // A complete reply with an empty body is still an error, since 200 is the only status that
    // counts as success.
    row("status 204", "HTTP/1.1 204 No Content\r\n\r\n", status, 204, {}, HttpClient::StatusText(204));
    // /page.html exists on this server, so following the Location would give status 200 and a
    // second request. The 305 row works the same way.
    row("status 300 with a Location", "HTTP/1.1 300 Multiple Choices\r\nLocation: /page.html\r\n\r\n", status, 300,
        {}, HttpClient::StatusText(300));
    row("status 305 with a Location", "HTTP/1.1 305 Use Proxy\r\nLocation: /page.html\r\n\r\n", status, 305, {},
        HttpClient::StatusText(305));
    const QByteArray afterSwitch = ok + "Content-Length: 5\r\n\r\nhello";
    // Unlike 100, a 101 is final: the reply that follows it is not parsed but returned, head and
    // all, as the body.
    row("status 101", "HTTP/1.1 101 Switching Protocols\r\n\r\n" + afterSwitch, status, 101, afterSwitch,
        HttpClient::StatusText(101));
}

void tst_HttpClient::hostileReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(qint64, maxBytes);
    QFETCH(int, failure);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, error);
    TestHttpServer::Page page;
    page.raw = reply;
    m_server->setPage(QStringLiteral("/hostile"), page);
    const QUrl url = m_server->url(QStringLiteral("/hostile"));
    const HttpResponse response = HttpClient::get(url, maxBytes, {}, 10000);
    QCOMPARE(response.error, error);
    QCOMPARE(int(response.failure), failure);
    QCOMPARE(response.status, status);
    QCOMPARE(response.body, body);
    QCOMPARE(response.url, url);
    // Holds for every row, so a broken reply is not asked for again and none of these Locations is
    // followed.
    QCOMPARE(m_server->requests().size(), 1);
}

// A GET that its caller stops ends at once, however silent the server, and says so.
void tst_HttpClient::stopEndsTheGetAtOnce()
{
    QElapsedTimer clock;
    clock.start();
    // The callback starts to say stop after 200 ms, while the time-out is a minute and the page 20
    // s away. To end within 600 ms, the GET must ask the callback every few hundred milliseconds
    // at most, even while no data comes.
    const HttpResponse response = HttpClient::get(m_server->url(QStringLiteral("/slow.html")), Limit, {}, 60000,
                                                  [&] { return clock.elapsed() >= 200; });
    QVERIFY2(clock.elapsed() < 600, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(response.error, QStringLiteral("The request was stopped."));
    QCOMPARE(response.status, 0);
}

// A server whose certificate nothing vouches for is refused before anything is asked of it.
void tst_HttpClient::refusesACertificateItCannotVerify()
{
    QFile certificate(QStringLiteral(TEST_DATA_DIR "/untrusted-cert.pem"));
    QFile key(QStringLiteral(TEST_DATA_DIR "/untrusted-key.pem"));
    QVERIFY(certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(&certificate, QSsl::Pem));
    configuration.setPrivateKey(QSslKey(&key, QSsl::Rsa, QSsl::Pem));
    QSslServer server;
    server.setSslConfiguration(configuration);
    // Port 0 lets the system choose a free port, which the address below reads back from the
    // server.
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    const HttpResponse response = HttpClient::get(
        QUrl(QStringLiteral("https://127.0.0.1:%1/page.html").arg(server.serverPort())), Limit, {}, 10000);
    // A failed handshake has no failure kind of its own, so the text is what tells it apart. Only
    // its start and the word "certificate" are checked, as the rest is left open.
    QCOMPARE(response.failure, HttpFailure::Other);
    QCOMPARE(response.status, 0);
    QVERIFY2(response.error.startsWith(QLatin1String("No secure connection to 127.0.0.1 could be made: ")) &&
                 response.error.contains(QLatin1String("certificate")),
             qPrintable(response.error));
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
        // Set after the response is stored, so a test thread that sees it true may read the
        // response.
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
    // 307,200 bytes, too large to be expected in one read but below Limit.
    QByteArray big(300 * 1024, 'q');
    m_server->setPage(QStringLiteral("/big.bin"), 200, "application/octet-stream", big);

    HttpGet get;
    QSignalSpy progress(&get, &HttpGet::progress);
    QSignalSpy finished(&get, &HttpGet::finished);
    QSignalSpy error(&get, &HttpGet::error);
    get.start(m_server->url(QStringLiteral("/big.bin")), Limit);
    // The GET must still be running when start() returns. The spy's wait counts only signals that
    // come after it begins, so a report from inside start() would be missed.
    QVERIFY(get.isRunning());
    QVERIFY(finished.wait(15000));

    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toByteArray(), big);
    QCOMPARE(error.size(), 0);
    QVERIFY(!get.isRunning());
    QCOMPARE(get.status(), 200);
    QVERIFY(!progress.isEmpty());
    // The last progress report must give the whole size both as received and as total.
    QCOMPARE(progress.last().at(0).toLongLong(), big.size());
    QCOMPARE(progress.last().at(1).toLongLong(), big.size());
}

void tst_HttpClient::asyncError_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<int>("status");

    // The time-out of 0 does not end the GET at once: the row expects the server's 404, not a
    // time-out.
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
    // Only the presence of a text is checked here; the status tells the two rows apart, 404 for a
    // reply and 0 for none.
    QVERIFY(!error.first().first().toString().isEmpty());
    QCOMPARE(finished.size(), 0);
    QCOMPARE(get.status(), status);
}

void tst_HttpClient::asyncCancelReportsNothing()
{
    // Replaces the page from init(): its 20 s delay would outlast the test, and a late report
    // could not be noticed.
    m_server->setPage(QStringLiteral("/slow.html"), 200, "text/html", "late", 500);
    HttpGet get;
    QSignalSpy finished(&get, &HttpGet::finished);
    QSignalSpy error(&get, &HttpGet::error);
    get.start(m_server->url(QStringLiteral("/slow.html")), Limit);
    // Waits until the server has the request, so that cancel() meets a GET in progress and not one
    // that has yet to connect.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests().size(), 1, 15000);
    get.cancel();
    QVERIFY(!get.isRunning());

    // A later request outlasts the cancelled page's delay, so any late report would have come.
    m_server->setPage(QStringLiteral("/after.html"), 200, "text/html", "after", 1000);
    QVERIFY(HttpClient::get(m_server->url(QStringLiteral("/after.html")), Limit, {}, 10000).ok());
    // Delivers signals that may still be queued before the spies are counted.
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
    // One byte over and exactly the limit, 1,048,577 and 1,048,576 bytes, pin the comparison: a
    // body equal to the limit is accepted.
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
    // Waits for the end of the GET and not for one signal, as the rows differ in which signal they
    // expect.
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
    // The server is made inside the thread function so that its sockets belong to that thread and
    // are served by the loop run there. The test thread can then be held up without stopping the
    // sender.
    std::unique_ptr<QThread> serving(QThread::create([&] {
        TestHttpServer own;
        TestHttpServer::Page endless;
        endless.streamed = qint64(64) * 1024 * 1024 * 1024;
        own.setPage(QStringLiteral("/endless"), endless);
        QEventLoop loop;
        serverLoop = &loop;
        // Stored last: the test thread waits for this atomic pointer, and once it sees it, the
        // page is set and the plain pointer `serverLoop` may be read too.
        server = &own;
        loop.exec();
    }));
    serving->start();
    QTRY_VERIFY(server.load());
    const QUrl url = server.load()->url(QStringLiteral("/endless"));
    // Fires when this thread next handles events, which is inside the GET below, and blocks it for
    // 500 ms while the server goes on sending.
    QTimer::singleShot(1, [] { QThread::msleep(500); });
    if (blocking) {
        QCOMPARE(HttpClient::get(url, Limit, {}, 60000).failure, HttpFailure::TooLarge);
    } else {
        HttpGet get;
        get.start(url, Limit, {}, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!get.isRunning(), 60000);
        QCOMPARE(get.failure(), HttpFailure::TooLarge);
    }
    // Comes before the byte count, because the count is final only once the stream has closed.
    QTRY_COMPARE_WITH_TIMEOUT(server.load()->openStreams(), 0, 2000);
    const qint64 sent = server.load()->streamedBytes();
    // 17 MiB in all, out of the 64 GiB on offer. The 16 MiB above the limit leave room for data
    // buffered between the two ends.
    QVERIFY2(sent < Limit + 16 * 1024 * 1024, qPrintable(QString::number(sent)));
    // The loop belongs to the other thread, so the quit is queued and runs inside that loop. The
    // server is destroyed when the thread function returns, so `server` must not be used after
    // this.
    QMetaObject::invokeMethod(serverLoop, &QEventLoop::quit);
    QVERIFY(serving->wait(10000));
}

// Makes a QCoreApplication without any GUI, which is enough for the event loops and sockets used
// here.
QTEST_GUILESS_MAIN(tst_HttpClient)
#include "tst_httpclient.moc"
