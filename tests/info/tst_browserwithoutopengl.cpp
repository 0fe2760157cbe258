#include "info/ui/browser/frmBrowser.h"
#include "support/ScriptedPrompter.h"
#include "support/TestHttpServer.h"
#include "support/XSession.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

// The browser window on a display without OpenGL, as over X forwarding or a VNC server without
// GLX: a real X server whose OpenGL the program is kept from (QT_XCB_GL_INTEGRATION=none).
// The web view used to crash the window at its first paint there; it now draws the page in
// software.
class TestBrowserWithoutOpenGL : public QObject
{
    Q_OBJECT

public:
    explicit TestBrowserWithoutOpenGL(const XSession &session) : m_session(session) {}

private Q_SLOTS:
    void initTestCase()
    {
        if (!m_session.failure().isEmpty())
            QSKIP(qPrintable(QStringLiteral("needs a real X server: ") + m_session.failure()));
    }
    void showsThePageInSoftware();

private:
    const XSession &m_session;
};

void TestBrowserWithoutOpenGL::showsThePageInSoftware()
{
    TestHttpServer server;
    server.setPage(QStringLiteral("/draws.html"), 200, "text/html",
                   "<html><head><title>Past draws</title></head>"
                   "<body style='background: rgb(200, 30, 40)'><p>3 14 15</p></body></html>");
    ScopedPrompter prompter;
    frmBrowser window;
    window.resize(600, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.view()->inherits("QWebEngineView"));
    QSignalSpy loaded(window.view(), SIGNAL(loadFinished(bool)));
    window.LoadURL(server.url(QStringLiteral("/draws.html")));
    QVERIFY(loaded.wait(30000));
    QCOMPARE(loaded.first().first().toBool(), true);
    QCOMPARE(window.view()->property("title").toString(), QStringLiteral("Past draws"));
    // The page is on the screen: the window paints it, its colour fills the view.
    const auto shown = [&] {
        const QImage picture = window.grab().toImage();
        const QPoint middle = window.view()->geometry().center();
        return picture.pixelColor(middle * picture.devicePixelRatio()) == QColor(200, 30, 40);
    };
    QTRY_VERIFY_WITH_TIMEOUT(shown(), 30000);
    QVERIFY(prompter->messages().isEmpty());
}

int main(int argc, char *argv[])
{
    // The server comes first: the application connects to the display it names.
    XSession session;
    session.start(QSize(1024, 768));
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication app(argc, argv);
    TestBrowserWithoutOpenGL test(session);
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_browserwithoutopengl.moc"
