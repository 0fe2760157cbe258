#include "info/ui/browser/frmBrowser.h"
#include "support/ScriptedPrompter.h"
#include "support/TestHttpServer.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// The test links no Qt WebEngine, as the program does not: the window loads its web view
// from the plugin, and the test reaches the view through its signals and properties by name.
namespace {
QString title(const frmBrowser &window)
{
    return window.view()->property("title").toString();
}
QUrl url(const frmBrowser &window)
{
    return window.view()->property("url").toUrl();
}
} // namespace

class TestFrmBrowser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void goLoadsLocalPage();
    void onlyWebAddresses_data();
    void onlyWebAddresses();
    void linksToOtherSchemesStayUnopened();
};

void TestFrmBrowser::goLoadsLocalPage()
{
    TestHttpServer server;
    server.setPage(QStringLiteral("/draws.html"), 200, "text/html",
                   "<html><head><title>Past draws</title></head><body><p>3 14 15</p></body></html>");
    ScopedPrompter prompter;
    frmBrowser window;
    window.show();
    // The view is the engine's, from the plugin, not the stand-in that says it is missing.
    QVERIFY(window.view()->inherits("QWebEngineView"));
    auto *address = window.findChild<QLineEdit *>(QStringLiteral("txtURL"));
    QCOMPARE(address->text(), QStringLiteral("http://"));

    QSignalSpy loaded(window.view(), SIGNAL(loadFinished(bool)));
    address->setText(server.url(QStringLiteral("/draws.html")).toString());
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnGo")), Qt::LeftButton);
    QVERIFY(loaded.wait(30000));
    QCOMPARE(loaded.first().first().toBool(), true);
    QCOMPARE(title(window), QStringLiteral("Past draws"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Web Browser"));
    QVERIFY(prompter->messages().isEmpty());

    // Another window hands over an address: it shows in the field and loads.
    loaded.clear();
    const QUrl link = server.url(QStringLiteral("/draws.html?id=2"));
    QVERIFY(QMetaObject::invokeMethod(&window, "LoadURL", Q_ARG(QUrl, link)));
    QCOMPARE(address->text(), link.toString());
    QVERIFY(loaded.wait(30000));
    QVERIFY(std::any_of(server.requests().begin(), server.requests().end(),
                        [](const TestHttpServer::Request &r) { return r.query == QLatin1String("id=2"); }));
}

void TestFrmBrowser::onlyWebAddresses_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("local file") << "file:///etc/passwd";
    QTest::newRow("script") << "javascript:alert(1)";
    QTest::newRow("no scheme") << "example.org";
    QTest::newRow("other scheme") << "ftp://example.org/";
}

void TestFrmBrowser::onlyWebAddresses()
{
    QFETCH(QString, typed);
    ScopedPrompter prompter;
    frmBrowser window;
    window.show();
    QSignalSpy started(window.view(), SIGNAL(loadStarted()));
    window.findChild<QLineEdit *>(QStringLiteral("txtURL"))->setText(typed);
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnGo")), Qt::LeftButton);
    QCOMPARE(prompter->messages().size(), 1);
    QVERIFY(prompter->messages().first().contains(QStringLiteral("http:// or https://")));
    QCOMPARE(started.count(), 0);
    QVERIFY(url(window).isEmpty());
}

// A page's own link to a local file is not followed; its link to a web page is. The page
// clicks both itself once loaded, the local one first.
void TestFrmBrowser::linksToOtherSchemesStayUnopened()
{
    TestHttpServer server;
    server.setPage(
        QStringLiteral("/links.html"), 200, "text/html",
        "<html><body onload=\"document.getElementById('f').click(); setTimeout(function() { "
        "document.getElementById('w').click(); }, 50);\">"
        "<a id='f' href='file:///etc/hostname'>file</a><a id='w' href='/next.html'>next</a></body></html>");
    server.setPage(QStringLiteral("/next.html"), 200, "text/html",
                   "<html><head><title>Next</title></head><body>next</body></html>");
    ScopedPrompter prompter;
    frmBrowser window;
    window.show();
    QSignalSpy urls(window.view(), SIGNAL(urlChanged(QUrl)));
    window.LoadURL(server.url(QStringLiteral("/links.html")));
    QTRY_COMPARE_WITH_TIMEOUT(title(window), QStringLiteral("Next"), 30000);
    for (const QList<QVariant> &change : std::as_const(urls))
        QVERIFY(change.first().toUrl().scheme().startsWith(QLatin1String("http")));
    QCOMPARE(url(window), server.url(QStringLiteral("/next.html")));
}

QTEST_MAIN(TestFrmBrowser)
#include "tst_frmbrowser.moc"
