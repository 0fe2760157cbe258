/*
 * Runs the update window and the network status window against a local HTTP server and checks what
 * they tell the user, whether they close, and which settings they change. Before each test and
 * each data row, init points the global hosts at that server and puts in a scripted prompter, a
 * fixed clock and a recording launcher; cleanup takes them out again. A test first sets the page
 * to serve, then builds the window, and in most cases lets check() press the button and wait for
 * the prompt. Results are read from the prompter, the launcher, the server's request list and the
 * global settings.
 */
#include "core/Dates.h"
#include "core/DataService.h"
#include "core/GlobalModule.h"
#include "core/WebSites.h"
#include "core/ui/SystemLauncher.h"
#include "info/OnlineServices.h"
#include "info/ui/frmCheckNetwork.h"
#include "info/ui/frmUpdate.h"
#include "support/FixedClock.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedPrompter.h"
#include "support/TestHttpServer.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

#include <memory>

using Kind = ScriptedPrompter::Kind;

namespace {

// A host:port at which nothing listens, so a GET fails at once with a refused connection.
QString deadHost()
{
    // With no port given, listen takes a free one from the system. The number is read before
    // close, because a closed server reports port 0.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("127.0.0.1:%1").arg(port);
}

// The tests' version records carry a letter on each side, as in "x8.2c", which the user sees as
// 8.2. A bulletin of "nil" adds nothing to the message.
QByteArray updateReply(const char *record, const char *bulletin)
{
    return QByteArray("<update><osx><v>") + record + "</v></osx><bulletin><t>" + bulletin +
           "</t></bulletin></update>";
}

const QString kUnreadable318 = QStringLiteral(
    "Error communicating with remote host. Please try again later (318).\n\nIf this problem persists, please "
    "contact Tessarine.");

} // namespace

class TestOnlineChecks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void update_data();
    void update();
    void updateYesOpensUpgradePage();
    void updateErrorThenMirror();
    void networkStatus_data();
    void networkStatus();
    void networkStatusTransportError();
    void cancelWhileChecking();
    void withoutAServiceNothingIsChecked();

private:
    // Opens `window`, presses Check and waits until the window closes or a prompt appears.
    void check(QWidget *window);

    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<ScopedPrompter> m_prompter;
    std::unique_ptr<FixedClock> m_clock;
    // Borrowed: the installed launcher is owned by SystemLauncher, so this pointer is good only
    // until cleanup puts the former one back.
    RecordingLauncher *m_launcher = nullptr;
    // The launcher that was in place before the test, kept here so that cleanup can return it.
    std::unique_ptr<LaunchBackend> m_systemLauncher;
};

// QtTest calls this before each test function and again before each data row, so requests, prompts
// and settings never carry over from one row to the next.
void TestOnlineChecks::init()
{
    m_server = std::make_unique<TestHttpServer>();
    QVERIFY(m_server->isListening());
    m_prompter = std::make_unique<ScopedPrompter>();
    // The fixed day is the one a counted check must store, which lets the tests compare with 1
    // March 2016.
    m_clock = std::make_unique<FixedClock>(QDateTime(QDate(2016, 3, 1), QTime(9, 0)));
    auto launcher = std::make_unique<RecordingLauncher>();
    // Taken before the move, since the unique_ptr is null afterwards.
    m_launcher = launcher.get();
    m_systemLauncher = SystemLauncher::install(std::move(launcher));
    GlobalModule::UpdatePrimaryHost = m_server->hostAndPort();
    // Nothing answers at the mirror, so a check that wrongly went there would show a communication
    // error.
    GlobalModule::UpdateMirrorHost = deadHost();
    // The version that replies are measured against: "x8.0c" is older, "x8.1c" equal and "x8.2c"
    // newer.
    GlobalModule::ProgramVersion = QStringLiteral("8.1");
    // A marker that differs from the day number of the fixed date. A test that still finds 7 knows
    // that the check was not stored.
    GlobalModule::settings.LastUpdateCheckDate = 7;
    GlobalModule::settings.iPathVal = 0;
    // Must follow the line above, because the data service address depends on iPathVal: 0 for the
    // primary host, 1 for the mirror.
    GlobalModule::SetIPath();
}

void TestOnlineChecks::cleanup()
{
    // Installing the former launcher releases the recording one, so m_launcher must not be used
    // from here on.
    SystemLauncher::install(std::move(m_systemLauncher));
    m_clock.reset();
    m_prompter.reset();
    m_server.reset();
    // The update window sets a wait cursor while it checks. This makes sure that, however the test
    // ended, none is left behind for the next one.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// Every caller must expect a prompt, since that is what ends the wait. The window may be destroyed
// by then, so callers keep a QPointer and ask that afterwards.
void TestOnlineChecks::check(QWidget *window)
{
    window->show();
    // One test may check several times with the same prompter, so the wait is for one request more
    // than there were before the click.
    const int asked = (*m_prompter)->requests().size();
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnCheck")), Qt::LeftButton);
    // Read straight after the click, with no wait: the advice text has to appear when the check
    // starts, not when the reply comes. The label must also be read before the wait, while the
    // window surely exists.
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("labAdvisor"))->text().isEmpty(), false);
    QTRY_VERIFY((*m_prompter)->requests().size() > asked);
}

void TestOnlineChecks::update_data()
{
    // The column shown is only the start of the message, so a row can stop early, as the HTTP
    // error row does after the status. A day is counted only in the rows whose reply could be read
    // in full.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("counted"); // the day of the check is stored

    const QString current = QStringLiteral("You are running the current version of Quorvane v8.");
    QTest::newRow("equal version") << 200 << updateReply("x8.1c", "nil") << current << true << true;
    // An older version on the server is treated like an equal one, and the bulletin follows after
    // a blank line.
    QTest::newRow("older version, bulletin shown")
        << 200 << updateReply("x8.0c", "Draw on Friday") << current + QStringLiteral("\n\nDraw on Friday") << true
        << true;
    QTest::newRow("empty reply") << 200 << QByteArray()
                                 << "The update service sent an empty reply. Please try again later (317)." << true
                                 << false;
    QTest::newRow("no bulletin") << 200 << QByteArray("<u><osx><v>x8.1c</v></osx></u>")
                                 << "The update service's reply holds no bulletin, so it could not be read. Please "
                                    "try again later (317)."
                                 << true << false;
    QTest::newRow("HTTP error") << 503 << updateReply("x8.1c", "nil")
                                << "The update service answered with HTTP status 503" << true << false;
    // This row and the next leave the window open; the other failures above close it after the
    // message.
    QTest::newRow("not well-formed stays open") << 200 << QByteArray("<u><osx>") << kUnreadable318 << false
                                                << false;
    QTest::newRow("text without inner element stays open")
        << 200 << QByteArray("<u><osx>x8.1c</osx><bulletin><t>nil</t></bulletin></u>")
        << "An exception of type '06' in module '318' has been trapped." << false << false;
}

void TestOnlineChecks::update()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, shown);
    QFETCH(bool, closes);
    QFETCH(bool, counted);

    // The page must be in place before the check starts; the path is the one the update window
    // asks for.
    m_server->setPage(QStringLiteral("/updates/QV8x.php"), status, "text/xml", body);
    QPointer<frmUpdate> window = new frmUpdate;
    check(window);

    const QStringList messages = (*m_prompter)->messages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(shown), qPrintable(messages.first()));
    // The pointer is null once the window has destroyed itself, which is how closing is told from
    // staying open.
    QCOMPARE(window.isNull(), closes);
    if (window) {
        // A window that stays open must have put its progress bar away again; the test then closes
        // it.
        QVERIFY(window->findChild<QProgressBar *>(QStringLiteral("ProgressBar1"))->isHidden());
        window->close();
    }
    QCOMPARE(GlobalModule::settings.LastUpdateCheckDate,
             counted ? GlobalModule::CalculateJulianDate(2016, 3, 1) : 7);
    // One request only, so a bad reply is not followed by another try or by a call to the other
    // host.
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(m_server->requests().first().headers.value("user-agent"), OnlineServices::UserAgent());
    QVERIFY(m_launcher->urls.isEmpty());
}

void TestOnlineChecks::updateYesOpensUpgradePage()
{
    m_server->setPage(QStringLiteral("/updates/QV8x.php"), 200, "text/xml", updateReply("x8.2c", "nil"));
    // The answer is queued before the check that will ask for it. Both rounds get the same
    // question, and the single URL at the end shows that just one of the two answers opens the
    // page.
    for (const Answer answer : {Answer::Alternate, Answer::Action}) {
        (*m_prompter)->queueAnswer(answer);
        QPointer<frmUpdate> window = new frmUpdate;
        check(window);
        QTRY_VERIFY(window.isNull());
    }
    const auto asked = (*m_prompter)->requestsOf(Kind::Ask);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.first().question.title, QStringLiteral("Update Available"));
    QVERIFY(asked.first().question.message.startsWith(QStringLiteral("There is a new version (8.2)")));
    // No leaves the page closed; Yes opens it.
    QCOMPARE(m_launcher->urls, QList<QUrl>{QUrl(GlobalModule::MakerWebSite + QStringLiteral("/QV/upgrade.html"))});
    QCOMPARE(GlobalModule::settings.LastUpdateCheckDate, GlobalModule::CalculateJulianDate(2016, 3, 1));
}

// A failure to reach the host moves the next check to the other host, and the data service
// with it, as the message says.
void TestOnlineChecks::updateErrorThenMirror()
{
    // Runs in three legs: the primary host fails, the mirror then answers, and at last the mirror
    // fails too. Each leg needs a new window, as the one before it has closed.
    GlobalModule::UpdatePrimaryHost = deadHost();
    GlobalModule::UpdateMirrorHost = m_server->hostAndPort();
    m_server->setPage(QStringLiteral("/updates/QV8x.php"), 200, "text/xml", updateReply("x8.1c", "nil"));
    // The address for the primary host, kept to show that it changes with the first failure and
    // comes back with the last.
    const QString dataService = GlobalModule::iPath;

    QPointer<frmUpdate> window = new frmUpdate;
    check(window);
    QTRY_VERIFY(window.isNull());
    QCOMPARE((*m_prompter)->messages(),
             QStringList{QStringLiteral("There was a communication error with the website (095). Switching to Mirror "
                                        "database. Please try again.")});
    QCOMPARE((*m_prompter)->beeps(), 1);
    // The check did not succeed, so its day is not stored.
    QCOMPARE(GlobalModule::settings.LastUpdateCheckDate, 7);
    QCOMPARE(GlobalModule::settings.iPathVal, 1);
    QCOMPARE(GlobalModule::iPath, QStringLiteral("http://%1/remacc/").arg(GlobalModule::DataServiceMirrorHost));
    QVERIFY(GlobalModule::iPath != dataService);

    window = new frmUpdate;
    // The address is already there when the window has just been built, so the hosts and iPathVal
    // must be set before that. Here iPathVal is 1, which leads to the mirror and so to the test
    // server.
    QCOMPARE(window->UpdateURL.port(), m_server->port());
    check(window);
    QTRY_VERIFY(window.isNull());
    // The prompter keeps the messages of all three windows, hence last(). The whole text is
    // compared here, which also proves that a "nil" bulletin leaves no trace.
    QCOMPARE((*m_prompter)->messages().last(),
             QStringLiteral("You are running the current version of Quorvane v8."));

    // A failure on the mirror leads back to the first host.
    GlobalModule::UpdateMirrorHost = deadHost();
    window = new frmUpdate;
    check(window);
    QTRY_VERIFY(window.isNull());
    QVERIFY((*m_prompter)->messages().last().contains(QStringLiteral("Switching to Primary database.")));
    QCOMPARE(GlobalModule::settings.iPathVal, 0);
    QCOMPARE(GlobalModule::iPath, dataService);
}

void TestOnlineChecks::networkStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("closes");

    QTest::newRow("message and footnote")
        << 200 << QByteArray("<status><message>All services up.</message><footnote>9:00 GMT</footnote></status>")
        << "All services up.\n\n9:00 GMT" << true;
    // The blank line stays even when no footnote follows it.
    QTest::newRow("missing footnote") << 200 << QByteArray("<status><message>Up</message></status>")
                                      << "Up\n\n" << true;
    // Element names are matched without regard to capitals.
    QTest::newRow("capitals") << 200 << QByteArray("<Status><MESSAGE>Up</MESSAGE><FootNote>f</FootNote></Status>")
                              << "Up\n\nf" << true;
    QTest::newRow("empty body")
        << 200 << QByteArray()
        << "A connection error has occurred. Error: 'Too many connections'. Please try again later." << true;
    // A broken reply keeps the window open, while the empty one above closes it.
    QTest::newRow("not well-formed stays open")
        << 200 << QByteArray("<status>") << "Online data corruption has occurred. Please try again later (1C3)."
        << false;
    QTest::newRow("HTTP error") << 404 << QByteArray()
                                << "The network status could not be fetched: the server answered with HTTP status 404"
                                << true;
    // A reply past the page limit came with a status of success, but is no page.
    QTest::newRow("past the limit")
        << 200 << QByteArray(OnlineServices::PageMaxBytes + 1, ' ')
        << "There was a communication error with the website. Please try again later. "
           "(Error Code: The reply was larger than 1,000,000 bytes"
        << true;
}

void TestOnlineChecks::networkStatus()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, shown);
    QFETCH(bool, closes);

    // The status always comes from the primary host, whichever host the update check uses.
    GlobalModule::settings.iPathVal = 1;
    // init leaves nothing listening at the mirror, so a request that followed iPathVal would never
    // reach this page and the row would fail.
    m_server->setPage(QStringLiteral("/netstatus/quorvane.xml"), status, "text/xml", body);
    QPointer<frmCheckNetwork> window = new frmCheckNetwork;
    check(window);

    const QStringList messages = (*m_prompter)->messages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(shown), qPrintable(messages.first()));
    QCOMPARE(window.isNull(), closes);
    if (window)
        window->close();
    QCOMPARE(m_server->requests().first().headers.value("user-agent"), OnlineServices::UserAgent());
}

void TestOnlineChecks::networkStatusTransportError()
{
    GlobalModule::UpdatePrimaryHost = deadHost();
    QPointer<frmCheckNetwork> window = new frmCheckNetwork;
    check(window);
    QTRY_VERIFY(window.isNull());
    const QString message = (*m_prompter)->messages().value(0);
    QVERIFY2(message.startsWith(QStringLiteral("There was a communication error with the website. Please try again "
                                               "later. (Error Code: ")),
             qPrintable(message));
    // Only the start and the end are compared, because the error text between them comes from the
    // network layer and may vary.
    QVERIFY(message.endsWith(QLatin1Char(')')));
    QCOMPARE((*m_prompter)->beeps(), 1);
    // Unlike a failed update check, a failure here does not switch to the other host.
    QCOMPARE(GlobalModule::settings.iPathVal, 0);
}

void TestOnlineChecks::cancelWhileChecking()
{
    // The reply is held back for three seconds, so the request is still open when Escape is
    // pressed. check() is not used, because it waits for a prompt and cancelling must show none.
    TestHttpServer::Page slow;
    slow.body = updateReply("x8.1c", "nil");
    slow.delayMs = 3000;
    m_server->setPage(QStringLiteral("/updates/QV8x.php"), slow);
    QPointer<frmUpdate> window = new frmUpdate;
    window->show();
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnCheck")), Qt::LeftButton);
    // The wait cursor and the progress bar are tested right after the click, so they must be set
    // before control returns to the event loop.
    QVERIFY(QGuiApplication::overrideCursor());
    QVERIFY(window->findChild<QProgressBar *>(QStringLiteral("ProgressBar1"))->isVisible());
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(window.isNull());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE((*m_prompter)->requests().size(), 0);
    // A cancelled check does not count, so the marker from init is still there.
    QCOMPARE(GlobalModule::settings.LastUpdateCheckDate, 7);
}

// With the maker's hosts left as placeholders, both windows say plainly that there is nothing
// to check, and Check (by click or Return) asks nothing.
void TestOnlineChecks::withoutAServiceNothingIsChecked()
{
    // The ending .invalid is reserved for names that never resolve. Both hosts are set before the
    // windows are built.
    GlobalModule::UpdatePrimaryHost = QStringLiteral("www.quorvane.invalid");
    GlobalModule::UpdateMirrorHost = QStringLiteral("www2.quorvane.invalid");
    // These windows are not expected to close by themselves, so the test owns them and destroys
    // them at its end.
    const std::unique_ptr<QWidget> windows[] = {std::make_unique<frmUpdate>(),
                                                std::make_unique<frmCheckNetwork>()};
    for (const std::unique_ptr<QWidget> &window : windows) {
        window->show();
        const QString text = window->findChild<QLabel *>(QStringLiteral("StaticText2"))->text();
        QVERIFY2(text.startsWith(QLatin1String("This copy of Quorvane has no ")), qPrintable(text));
        auto *checkButton = window->findChild<QPushButton *>(QStringLiteral("btnCheck"));
        QVERIFY(!checkButton->isEnabled());
        // Sent to the window, not to the button, to try the keyboard's way into a check. The
        // advice label, which fills as soon as a check starts, must stay empty.
        QTest::keyClick(window.get(), Qt::Key_Return);
        QVERIFY(window->findChild<QLabel *>(QStringLiteral("labAdvisor"))->text().isEmpty());
        QCOMPARE(window->findChild<QPushButton *>(QStringLiteral("btnCancel"))->text(),
                 QStringLiteral("Close"));
    }
    // A request or prompt started by mistake would arrive through the event loop, so it gets 50
    // milliseconds to show up before the test says there was none.
    QTest::qWait(50);
    QVERIFY(m_server->requests().isEmpty());
    QCOMPARE((*m_prompter)->requests().size(), 0);
}

QTEST_MAIN(TestOnlineChecks)
#include "tst_onlinechecks.moc"
