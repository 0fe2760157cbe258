/*
 * Runs an X session manager inside the test process and checks how the program answers a request
 * to save at the end of a session. The order in main matters: the manager puts its address in
 * SESSION_MANAGER before QApplication is built, because the application joins the session as it
 * starts. The manager's thread handles the ICE traffic, and its callbacks record the program's
 * replies in an Answer guarded by a mutex. The test thread passes a request over through m_pending
 * and a pipe, then keeps its event loop running until done is set.
 */
#include "ProgramWindows.h"
#include "core/ui/QuitRequests.h"
#include "main/ui/frmMain.h"
#include "support/XSession.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <poll.h>
#include <unistd.h>

namespace {

// A session manager of the test's own, on a thread of its own, which the application object
// connects to as it does to a desktop's (SESSION_MANAGER names it). It sends the request to
// save at the end of a session, grants the leave to ask the user, and notes what the program
// answered.
class SessionManager
{
public:
    // Reset by endSession, so the flags describe the latest request only.
    struct Answer
    {
        bool interacted = false;  // the program asked for, and got, the leave to ask
        bool cancelled = false;   // it cancelled the end of the session
        bool done = false;        // it said it is done saving
        bool success = false;
    };

    // Returns false with the reason in failure, which the test turns into a skip. The thread
    // starts last because it polls the listeners and the pipe made before it.
    bool start(QString *failure)
    {
        char error[256] = {};
        // A connection that breaks is closed, never the reason to end the process.
        IceSetIOErrorHandler([](IceConn) {});
        if (!SmsInitialize("quorvane-test", "1.0", &SessionManager::newClient, this, &SessionManager::anyHost,
                           sizeof error, error) ||
            !IceListenForConnections(&m_listenCount, &m_listens, sizeof error, error)) {
            *failure = QStringLiteral("no session manager could listen: ") + QString::fromLocal8Bit(error);
            return false;
        }
        // Admits a client by its host, so no authentication entry has to be set up for the test.
        for (int i = 0; i < m_listenCount; ++i)
            IceSetHostBasedAuthProc(m_listens[i], &SessionManager::anyHost);
        // The list is allocated by the ICE library and freed here; qputenv keeps its own copy.
        char *ids = IceComposeNetworkIdList(m_listenCount, m_listens);
        qputenv("SESSION_MANAGER", ids);
        std::free(ids);
        if (::pipe(m_wake) != 0) {
            *failure = QStringLiteral("no pipe for the session manager");
            return false;
        }
        m_thread = std::thread([this] { run(); });
        return true;
    }

    ~SessionManager() { stop(); }

    // Stops listening and answering; the connections stay open until the process ends.
    void stop()
    {
        // Makes a second call do nothing: main stops the manager and the destructor calls this
        // again. m_stopping is set before the wake, so the loop sees it as soon as poll returns.
        if (m_thread.joinable()) {
            m_stopping = true;
            wake();
            m_thread.join();
        }
    }

    // True once the client has registered with the session, which is later than the bare
    // connection.
    bool connected() const { return m_registered.load(); }

    // Sends the end of a session to the program: shutdown, both kinds of save, with or without
    // the leave to interact.
    void endSession(bool interaction)
    {
        {
            // Without the reset, done from the previous request would end the next wait at once.
            // The answer and the request change under one lock, before the thread is woken.
            std::lock_guard lock(m_mutex);
            m_answer = {};
            m_pending = interaction ? SmInteractStyleAny : SmInteractStyleNone;
        }
        wake();
    }

    Answer answer() const
    {
        // Copies the whole answer under the lock, so the caller gets flags that belong together.
        std::lock_guard lock(m_mutex);
        return m_answer;
    }

private:
    static Bool anyHost(char *) { return True; }

    // Called by the SM library when a client opens the session protocol; it fills in the
    // callbacks, and a nonzero return accepts the client. It runs on the manager's thread, as
    // sendPending does, so m_client needs no lock.
    static Status newClient(SmsConn connection, SmPointer data, unsigned long *mask, SmsCallbacks *callbacks,
                            char **)
    {
        auto *self = static_cast<SessionManager *>(data);
        self->m_client = connection;
        std::memset(callbacks, 0, sizeof *callbacks);
        callbacks->register_client.callback = [](SmsConn c, SmPointer d, char *) -> Status {
            static char id[] = "1quorvanetest000000000000000000000";
            auto *manager = static_cast<SessionManager *>(d);
            const Status replied = SmsRegisterClientReply(c, id);
            manager->m_registered = true;
            return replied;
        };
        callbacks->interact_request.callback = [](SmsConn c, SmPointer d, int) {
            auto *manager = static_cast<SessionManager *>(d);
            {
                std::lock_guard lock(manager->m_mutex);
                // Noted before the leave is granted, so the flag is already set when the program
                // starts to ask.
                manager->m_answer.interacted = true;
            }
            SmsInteract(c);
        };
        callbacks->interact_done.callback = [](SmsConn, SmPointer d, Bool cancel) {
            auto *manager = static_cast<SessionManager *>(d);
            std::lock_guard lock(manager->m_mutex);
            // A cancel sticks, even if a later interaction in the same save ends without one.
            manager->m_answer.cancelled = manager->m_answer.cancelled || cancel;
        };
        // A save requested by the client itself is ignored, but the callback is still supplied
        // because the mask below declares it.
        callbacks->save_yourself_request.callback = [](SmsConn, SmPointer, int, Bool, int, Bool, Bool) {};
        // Granted at once, as there are no other clients whose first phase must finish.
        callbacks->save_yourself_phase2_request.callback = [](SmsConn c, SmPointer) { SmsSaveYourselfPhase2(c); };
        callbacks->save_yourself_done.callback = [](SmsConn, SmPointer d, Bool success) {
            auto *manager = static_cast<SessionManager *>(d);
            std::lock_guard lock(manager->m_mutex);
            manager->m_answer.done = true;
            // Set under the same lock as done, so whoever sees done also sees the matching result.
            manager->m_answer.success = success;
        };
        callbacks->close_connection.callback = [](SmsConn c, SmPointer, int count, char **reasons) {
            SmFreeReasons(count, reasons);
            SmsCleanUp(c);
        };
        // The library hands the properties over to the callback. The test has no use for them, so
        // each one is freed and then the array.
        callbacks->set_properties.callback = [](SmsConn, SmPointer, int count, SmProp **properties) {
            for (int i = 0; i < count; ++i)
                SmFreeProperty(properties[i]);
            std::free(properties);
        };
        callbacks->delete_properties.callback = [](SmsConn, SmPointer, int count, char **names) {
            for (int i = 0; i < count; ++i)
                std::free(names[i]);
            std::free(names);
        };
        callbacks->get_properties.callback = [](SmsConn c, SmPointer) { SmsReturnProperties(c, 0, nullptr); };
        // The lambdas capture nothing, as C callbacks require, so each reaches the manager through
        // this pointer.
        for (auto *slot : {&callbacks->register_client.manager_data, &callbacks->interact_request.manager_data,
                           &callbacks->interact_done.manager_data, &callbacks->save_yourself_request.manager_data,
                           &callbacks->save_yourself_phase2_request.manager_data,
                           &callbacks->save_yourself_done.manager_data, &callbacks->close_connection.manager_data,
                           &callbacks->set_properties.manager_data, &callbacks->delete_properties.manager_data,
                           &callbacks->get_properties.manager_data})
            *slot = self;
        *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
                SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
                SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
                SmsGetPropertiesProcMask;
        return 1;
    }

    void wake() const
    {
        // The value is irrelevant; the byte only makes the pipe readable and so ends the poll.
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_wake[1], &byte, 1);
    }

    void run()
    {
        while (!m_stopping) {
            // Entry 0 is the pipe, followed by the listeners and then the connections: with two
            // listeners, the first connection is entry 3. The list is rebuilt on each pass because
            // connections come and go.
            std::vector<pollfd> watched{{m_wake[0], POLLIN, 0}};
            for (int i = 0; i < m_listenCount; ++i)
                watched.push_back({IceGetListenConnectionNumber(m_listens[i]), POLLIN, 0});
            for (IceConn connection : m_connections)
                watched.push_back({IceConnectionNumber(connection), POLLIN, 0});
            // A timeout or an interrupted poll just goes round again, which also rechecks
            // m_stopping at least once a second while idle.
            if (::poll(watched.data(), watched.size(), 1000) <= 0)
                continue;
            if (watched[0].revents) {
                // One read can take in several wakes. That loses nothing, since the request itself
                // is in m_pending, and a wake from stop finds none there.
                char bytes[16];
                [[maybe_unused]] const ssize_t read = ::read(m_wake[0], bytes, sizeof bytes);
                sendPending();
            }
            for (int i = 0; i < m_listenCount; ++i)
                if (watched[std::size_t(1 + i)].revents)
                    accept(m_listens[i]);
            // Broken connections are gathered first and removed afterwards, because erasing inside
            // the loop would shift the positions that pair them with their poll entries.
            std::vector<IceConn> gone;
            for (std::size_t i = 0; i < m_connections.size(); ++i)
                if (watched[std::size_t(1 + m_listenCount) + i].revents &&
                    IceProcessMessages(m_connections[i], nullptr, nullptr) != IceProcessMessagesSuccess)
                    gone.push_back(m_connections[i]);
            for (IceConn connection : gone) {
                std::erase(m_connections, connection);
                IceCloseConnection(connection);
            }
        }
    }

    void accept(IceListenObj listen)
    {
        IceAcceptStatus status;
        IceConn connection = IceAcceptConnection(listen, &status);
        if (!connection)
            return;
        // A new connection stays pending until its handshake messages are processed, so they are
        // handled here until it is accepted or refused. After an I/O error the state is still
        // pending, and the connection is closed below.
        IceConnectStatus state = IceConnectPending;
        while (state == IceConnectPending) {
            if (IceProcessMessages(connection, nullptr, nullptr) == IceProcessMessagesIOError)
                break;
            state = IceConnectionStatus(connection);
        }
        if (state == IceConnectAccepted)
            m_connections.push_back(connection);
        else
            IceCloseConnection(connection);
    }

    void sendPending()
    {
        // The swap takes the request and leaves -1 behind, so it is sent once only.
        // SmInteractStyleNone is 0, which is why the test below is for >= 0. With no client yet
        // the request is dropped, so the tests first wait for connected().
        int style = -1;
        {
            std::lock_guard lock(m_mutex);
            std::swap(style, m_pending);
        }
        // The arguments ask for both kinds of save with shutdown True and fast False.
        if (style >= 0 && m_client)
            SmsSaveYourself(m_client, SmSaveBoth, True, style, False);
    }

    int m_listenCount = 0;
    IceListenObj *m_listens = nullptr;
    std::vector<IceConn> m_connections;
    SmsConn m_client = nullptr;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
    // The two atomic flags cross between the threads without the mutex; m_answer and m_pending are
    // reached under it.
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_registered{false};
    mutable std::mutex m_mutex;
    Answer m_answer;
    // An interact style waiting to be sent, or -1 for none.
    int m_pending = -1;
};

} // namespace

// The end of a desktop session goes through the quit that asks about unsaved work, as File >
// Quit does: the session manager's request to save reaches the application object, which
// asks once the session manager lets it. Cancel keeps the program and the work and cancels
// the end of the session; without the leave to ask, nothing is asked and nothing closes.
class TestSessionEnd : public QObject
{
    Q_OBJECT

public:
    TestSessionEnd(const XSession &screen, const SessionManager &manager, QString failure)
        : m_screen(screen), m_manager(const_cast<SessionManager &>(manager)), m_failure(std::move(failure))
    {
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void withoutLeaveToAskNothingCloses();
    void cancelKeepsTheNoteAndTheSession();
    void saveKeepsTheNoteAndLetsTheSessionEnd(); // last: the program ends

private:
    void typeNote(const QString &text);
    bool endSession(bool interaction);

    // Both objects belong to main, which declares them before the test, so they outlive these
    // references.
    const XSession &m_screen;
    SessionManager &m_manager;
    QString m_failure;
    std::unique_ptr<ProgramWindows> m_world;
    std::unique_ptr<QuitRequests> m_quitRequests;
};

void TestSessionEnd::initTestCase()
{
    // A skip here skips all the tests of the class, so a machine without a usable X server or
    // session manager reports no failures.
    if (!m_screen.failure().isEmpty())
        QSKIP(qPrintable(QStringLiteral("needs a real X server: ") + m_screen.failure()));
    if (!m_failure.isEmpty())
        QSKIP(qPrintable(m_failure));
    // The flag is raised on the manager's thread, so it is waited for instead of read once.
    QTRY_VERIFY2_WITH_TIMEOUT(m_manager.connected(), "the application did not join the session", 10000);
    m_world = std::make_unique<ProgramWindows>();
    QVERIFY(m_world->setUp());
    m_quitRequests = std::make_unique<QuitRequests>([] { return frmMain::instance()->quit(); });
    frmMain *main = frmMain::instance();
    main->show();
    main->showLottery(QStringLiteral("Lotto 6/49"));
    QVERIFY(QTest::qWaitForWindowExposed(main));
}

void TestSessionEnd::cleanupTestCase()
{
    m_quitRequests.reset();
    m_world.reset();
}

void TestSessionEnd::typeNote(const QString &text)
{
    auto *notes = frmMain::instance()->findChild<QPlainTextEdit *>(QStringLiteral("txtNotes"));
    notes->clear();
    // Typed key by key, because that marks the document as modified as a user's typing does;
    // setting the text would leave it unmodified, with nothing to ask about.
    QTest::keyClicks(notes, text);
}

bool TestSessionEnd::endSession(bool interaction)
{
    m_manager.endSession(interaction);
    // The wait runs the event loop, which the application needs in order to answer from this same
    // thread. False means that no answer came within 10 seconds.
    return QTest::qWaitFor([&] { return m_manager.answer().done; }, 10000);
}

void TestSessionEnd::withoutLeaveToAskNothingCloses()
{
    typeNote(QStringLiteral("typed, not saved"));
    // Counts requests of every kind, so the comparison below catches a plain message as well as a
    // question.
    const qsizetype asked = m_world->prompter->requests().size();
    QVERIFY(endSession(false));
    QCOMPARE(m_world->prompter->requests().size(), asked);
    QVERIFY(frmMain::instance()->isVisible());
    QVERIFY(!m_manager.answer().interacted);
}

void TestSessionEnd::cancelKeepsTheNoteAndTheSession()
{
    typeNote(QStringLiteral("typed, not saved"));
    // Queued before the request is sent, since the question comes up while endSession is still
    // waiting.
    m_world->prompter->queueAnswer(Answer::Cancel);
    QVERIFY(endSession(true));
    const SessionManager::Answer answer = m_manager.answer();
    QVERIFY(answer.interacted);
    QVERIFY(answer.cancelled);
    QVERIFY(!answer.success);
    const auto questions = m_world->prompter->requestsOf(ScriptedPrompter::Kind::Ask);
    QVERIFY(!questions.isEmpty());
    // The prompter keeps earlier questions too, so the last one is the one asked here.
    QCOMPARE(questions.last().question.title, QStringLiteral("Notes"));
    QVERIFY(frmMain::instance()->isVisible());
    QCOMPARE(frmMain::instance()->findChild<QPlainTextEdit *>(QStringLiteral("txtNotes"))->toPlainText(),
             QStringLiteral("typed, not saved"));
}

void TestSessionEnd::saveKeepsTheNoteAndLetsTheSessionEnd()
{
    typeNote(QStringLiteral("kept for the next session"));
    m_world->prompter->queueAnswer(Answer::Action);
    QVERIFY(endSession(true));
    const SessionManager::Answer answer = m_manager.answer();
    QVERIFY(answer.interacted);
    QVERIFY(!answer.cancelled);
    QVERIFY(answer.success);
    QVERIFY(!frmMain::instance()->isVisible());
    // The note's file is named after the lottery's table, L649, and not after its title "Lotto
    // 6/49".
    QFile note(m_world->env.documents() + QStringLiteral("/Quorvane v8 Files/Notes/L649.txt"));
    QVERIFY2(note.open(QIODevice::ReadOnly), qPrintable(note.fileName()));
    QCOMPARE(note.readAll(), QByteArray("kept for the next session"));
}

int main(int argc, char *argv[])
{
    // ICE is used from two threads here: the application's connection and the manager's.
    IceInitThreads();
    // The server comes first, then the session manager: the application connects to both.
    XSession screen;
    screen.start(QSize(1024, 768));
    SessionManager manager;
    QString failure;
    // The result is not tested here: a failure travels as text to initTestCase, which skips with
    // it as the reason.
    manager.start(&failure);
    QApplication app(argc, argv);
    TestSessionEnd test(screen, manager, failure);
    QTEST_SET_MAIN_SOURCE_PATH
    const int result = QTest::qExec(&test, argc, argv);
    // Before the application leaves the session, so that its leaving meets no one.
    manager.stop();
    return result;
}

#include "tst_sessionend.moc"
