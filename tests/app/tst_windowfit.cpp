#include "ProgramWindows.h"
#include "core/ui/WindowRegistry.h"
#include "main/ui/frmMain.h"
#include "support/XSession.h"

#include <QApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {

// The screen the test runs on, as QV_TEST_SCREEN gives it ("1024x768"), 1366x768 without it.
QSize testScreen()
{
    const QList<QByteArray> sides = qgetenv("QV_TEST_SCREEN").split('x');
    if (sides.size() == 2 && sides.at(0).toInt() > 0 && sides.at(1).toInt() > 0)
        return {sides.at(0).toInt(), sides.at(1).toInt()};
    return {1366, 768};
}

QString text(const QRect &r)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

// Every window opens inside the screen's free area, frame and title bar included, and can be
// made to fit it, on a small screen and on a laptop's at 1.5 times the scale (CTest runs it at
// both). The window manager is a real one: it gives each window the frame a user sees.
class TestWindowFit : public QObject
{
    Q_OBJECT

public:
    explicit TestWindowFit(const XSession &session) : m_session(session) {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void opensWithinTheScreen_data();
    void opensWithinTheScreen();

private:
    const XSession &m_session;
    std::unique_ptr<ProgramWindows> m_world;
};

void TestWindowFit::initTestCase()
{
    if (!m_session.failure().isEmpty())
        QSKIP(qPrintable(QStringLiteral("needs a real X server: ") + m_session.failure()));
    m_world = std::make_unique<ProgramWindows>();
    QVERIFY(m_world->setUp());
}

void TestWindowFit::cleanupTestCase()
{
    m_world.reset();
}

void TestWindowFit::opensWithinTheScreen_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("frmMain") << QStringLiteral("frmMain");
    for (const QString &name : WindowRegistry::names())
        QTest::newRow(qPrintable(name)) << name;
}

void TestWindowFit::opensWithinTheScreen()
{
    QFETCH(QString, name);
    const bool main = name == QLatin1String("frmMain");
    QPointer<QWidget> window = main ? frmMain::instance() : WindowRegistry::instance(name);
    QVERIFY(window);
    const auto closeAtEnd = qScopeGuard([&] {
        if (window && main)
            window->hide();
        else if (window)
            window->close();
    });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The window manager frames the window once it has mapped it, and the window moves within
    // the screen then (one without a frame waits the time out).
    const QRect available = window->screen()->availableGeometry();
    QTest::qWaitFor([&] {
        return !window || (window->frameGeometry() != window->geometry() && available.contains(window->frameGeometry()));
    }, 3000);
    // The playslip printing window closes itself at once when there is nothing to print.
    if (!window)
        QSKIP("the window closed itself as it opened");
    const QRect frame = window->frameGeometry();
    const QSize least = window->minimumSize() + (frame.size() - window->size());
    qInfo("%s %s on %s", qPrintable(name), qPrintable(text(frame)), qPrintable(text(available)));
    QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("frame %1 leaves %2").arg(text(frame), text(available))));
    QVERIFY2(least.boundedTo(available.size()) == least,
             qPrintable(QStringLiteral("least size %1x%2 with its frame is more than the screen")
                            .arg(least.width())
                            .arg(least.height())));
}

int main(int argc, char *argv[])
{
    // The server comes first: the application connects to the display it names.
    XSession session;
    session.start(testScreen());
    QApplication app(argc, argv);
    TestWindowFit test(session);
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowfit.moc"
