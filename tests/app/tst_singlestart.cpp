#include "platform/Database.h"
#include "support/XSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where one start runs: its home folder, its runtime folder (none: the variable is unset)
// and, for the starts that need a file system of their own, the command that prepares it.
struct Place
{
    QString home;
    QString runtime;
    QStringList wrapper;
    bool onScreen = false; // on the test's X server, where its messages can be answered
    QString scaleFactor;   // the scale of its windows, where not the screen's own
};

// One start of the built program in a home folder of the test's own, its diagnostics of
// starting switched on so the test can read what it did.
class Copy
{
public:
    Copy(const QString &home, const QString &runtime) : Copy(Place{home, runtime, {}}) {}

    explicit Copy(const Place &place)
    {
        QDir().mkpath(place.home);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), place.home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), place.home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), place.home + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), place.home + QStringLiteral("/.cache"));
        if (place.runtime.isEmpty())
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        else
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), place.runtime);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), place.onScreen ? QStringLiteral("xcb") : QStringLiteral("offscreen"));
        if (!place.scaleFactor.isEmpty())
            env.insert(QStringLiteral("QT_SCALE_FACTOR"), place.scaleFactor);
        env.insert(QStringLiteral("QT_LOGGING_RULES"),
                   QStringLiteral("quorvane.start.info=true;quorvane.prompt.info=true"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        if (place.wrapper.isEmpty())
            m_process.start(QStringLiteral(QV_PROGRAM), {});
        else
            m_process.start(place.wrapper.first(), place.wrapper.mid(1) << QStringLiteral(QV_PROGRAM));
    }

    ~Copy()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    QProcess &process() { return m_process; }

    // Everything the copy has written to its error channel so far.
    QString log()
    {
        m_log += QString::fromUtf8(m_process.readAllStandardError());
        return m_log;
    }

    bool waitFor(const QString &line, int timeoutMs = 60000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!log().contains(line)) {
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return log().contains(line);
            m_process.waitForReadyRead(100);
        }
        return true;
    }

private:
    QProcess m_process;
    QString m_log;
};

// How a second start reaches the running copy's data.
enum class Way { LinkedDocuments, LinkedHome, OtherRuntime, NoRuntime, BoundHome, LinkedDatabase };

const QString kListening = QStringLiteral("listening for later starts");
const QString kBrought = QStringLiteral("brought to the front: ");
const QString kMessage = QStringLiteral("message: ");
const QString kDatabase = QStringLiteral("/Documents/Quorvane v8 Files/Database/QV8_DATABASE.rsd");
// The screen the starts on the test's X server show their messages on: a laptop's.
const QRect kScreen(0, 0, 1366, 768);

// What stands where a start's lock file belongs.
enum class StandIn { LinkToNotes, LinkToNothing, HardLinkToCopy, Pipe, Folder };

// How a later start reaches the running copy's database file by a name of its own, with a
// runtime folder of its own: nothing in either folder leads it to the running copy.
enum class OtherName { HardLink, BoundFile, LockFileDeleted };

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The command that runs a start in a mount namespace of its own after the shell line `setup`
// (which reads the folders in `args` as $0, $1, …), so a start can see a file system the
// others do not; empty where the system gives the test no namespace.
QStringList namespaced(const QString &setup, const QStringList &args)
{
    static const QStringList forms = [] {
        const QString probe = QDir::tempPath();
        for (const QStringList &form : {QStringList{QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                                                    QStringLiteral("--mount")},
                                        QStringList{QStringLiteral("--mount")}}) {
            QProcess unshare;
            unshare.start(QStringLiteral("unshare"), QStringList(form) << QStringLiteral("sh") << QStringLiteral("-c")
                                                                       << QStringLiteral("mount -t tmpfs tmpfs \"$0\"")
                                                                       << probe);
            if (unshare.waitForFinished(10000) && unshare.exitStatus() == QProcess::NormalExit &&
                unshare.exitCode() == 0)
                return QStringList(QStringLiteral("unshare")) << form;
        }
        return QStringList();
    }();
    if (forms.isEmpty())
        return {};
    return QStringList(forms) << QStringLiteral("sh") << QStringLiteral("-c")
                              << setup + QStringLiteral(" && exec \"$") + QString::number(args.size()) +
                                     QLatin1Char('"')
                              << args;
}

} // namespace

class TestSingleStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_tempFolder = qgetenv("TMPDIR"); }

    void init()
    {
        restoreTempFolder();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // What a start puts in the temporary folder (a runtime folder of its own where the
        // variable is unset, a socket where the runtime folder takes none) stays in the test's.
        QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("tmp"))));
        qputenv("TMPDIR", QFile::encodeName(m_dir->filePath(QStringLiteral("tmp"))));
        QDir().mkpath(runtime());
        QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A second start on the same data brings the running copy forward and ends at once,
    // without a window; a start on other data (another user's home) runs beside it.
    void secondStart_data()
    {
        QTest::addColumn<bool>("sameData");
        QTest::newRow("same data folder") << true;
        QTest::newRow("other data folder") << false;
    }

    void secondStart()
    {
        QFETCH(bool, sameData);
        Copy first(home(QStringLiteral("a")), runtime());
        QVERIFY2(first.waitFor(kListening), qPrintable(first.log()));

        Copy second(home(sameData ? QStringLiteral("a") : QStringLiteral("b")), runtime());
        if (sameData) {
            QVERIFY(second.process().waitForFinished(10000));
            QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
            QCOMPARE(second.process().exitCode(), 0);
            QVERIFY2(!second.log().contains(kListening), qPrintable(second.log()));
            QVERIFY2(first.waitFor(kBrought), qPrintable(first.log()));
            QVERIFY2(!first.log().contains(kBrought + QStringLiteral("nothing")), qPrintable(first.log()));
        } else {
            QVERIFY2(second.waitFor(kListening), qPrintable(second.log()));
            QVERIFY(!first.log().contains(kBrought));
        }
        QCOMPARE(first.process().state(), QProcess::Running);
    }

    // SIGTERM ends the program as Quit does, not at once: with nothing unsaved it asks nothing,
    // and the program ends normally, its preferences written and its database closed.
    void terminateEndsTheProgramAsQuitDoes()
    {
        Copy copy(home(QStringLiteral("a")), runtime());
        QVERIFY2(copy.waitFor(kListening), qPrintable(copy.log()));
        // From here on SIGTERM is the program's to answer.
        copy.waitFor(QStringLiteral("quit requests are answered"), 20000);
        const QString preferences = home(QStringLiteral("a")) +
                                    QStringLiteral("/Documents/Quorvane v8 Files/Preferences/quorvan8.prf");
        QFile::remove(preferences);
        copy.process().terminate();
        QVERIFY2(copy.process().waitForFinished(20000), qPrintable(copy.log()));
        QCOMPARE(copy.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(copy.process().exitCode(), 0);
        QVERIFY(QFileInfo::exists(preferences));
    }

    // A copy that crashed leaves its lock file and socket behind: the next start still runs.
    void startAfterCrash()
    {
        {
            Copy crashed(home(QStringLiteral("a")), runtime());
            QVERIFY2(crashed.waitFor(kListening), qPrintable(crashed.log()));
            crashed.process().kill();
            QVERIFY(crashed.process().waitForFinished(5000));
        }
        QVERIFY(!QDir(runtime()).entryList(QDir::Files | QDir::System | QDir::Hidden).isEmpty());
        Copy next(home(QStringLiteral("a")), runtime());
        QVERIFY2(next.waitFor(kListening), qPrintable(next.log()));
    }

    // However a second start reaches the running copy's database (a linked Documents folder
    // or home, another runtime folder or none, the home mounted a second time, a second name
    // of the file itself), it finds the running copy's lock, brings that copy forward and ends.
    void secondStartByAnotherWay_data()
    {
        QTest::addColumn<Way>("way");
        QTest::newRow("linked Documents") << Way::LinkedDocuments;
        QTest::newRow("linked home") << Way::LinkedHome;
        QTest::newRow("another runtime folder") << Way::OtherRuntime;
        QTest::newRow("runtime folder unset") << Way::NoRuntime;
        QTest::newRow("home mounted twice") << Way::BoundHome;
        QTest::newRow("database linked under a second name") << Way::LinkedDatabase;
    }

    void cleanupTestCase() { restoreTempFolder(); }

    void secondStartByAnotherWay()
    {
        QFETCH(Way, way);
        const QString first = home(QStringLiteral("a"));
        const QString other = home(QStringLiteral("b"));
        QVERIFY(QDir().mkpath(first + QStringLiteral("/Documents")));
        Place second{other, runtime(), {}};
        switch (way) {
        case Way::LinkedDocuments:
            QVERIFY(QDir().mkpath(other));
            QVERIFY(QFile::link(first + QStringLiteral("/Documents"), other + QStringLiteral("/Documents")));
            break;
        case Way::LinkedHome:
            QVERIFY(QFile::link(first, other));
            break;
        case Way::OtherRuntime:
            second = {first, m_dir->filePath(QStringLiteral("runtime-2")), {}};
            QVERIFY(QDir().mkpath(second.runtime));
            QVERIFY(QFile::setPermissions(second.runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            break;
        case Way::NoRuntime:
            second = {first, QString(), {}};
            break;
        case Way::LinkedDatabase: {
            // An empty file is a database the first start fills; the second start's data
            // folder holds a hard link to it.
            const QString database = QStringLiteral("/Documents/Quorvane v8 Files/Database/QV8_DATABASE.rsd");
            QVERIFY(QDir().mkpath(QFileInfo(first + database).path()));
            QVERIFY(QDir().mkpath(QFileInfo(other + database).path()));
            QFile empty(first + database);
            QVERIFY(empty.open(QIODevice::WriteOnly));
            empty.close();
            QCOMPARE(::link(QFile::encodeName(first + database).constData(),
                            QFile::encodeName(other + database).constData()),
                     0);
            break;
        }
        case Way::BoundHome:
            QVERIFY(QDir().mkpath(other));
            second.wrapper = namespaced(QStringLiteral("mount --bind \"$0\" \"$1\""), {first, other});
            if (second.wrapper.isEmpty())
                QSKIP("The system gives this test no mount namespace.");
            break;
        }
        Copy running(first, runtime());
        QVERIFY2(running.waitFor(kListening), qPrintable(running.log()));

        Copy later(second);
        QVERIFY2(!later.waitFor(kListening, 20000), qPrintable(later.log()));
        QTRY_COMPARE_WITH_TIMEOUT(later.process().state(), QProcess::NotRunning, 5000);
        QCOMPARE(later.process().exitStatus(), QProcess::NormalExit);
        QVERIFY2(later.process().exitCode() == 0, qPrintable(later.log()));
        QVERIFY2(running.waitFor(kBrought), qPrintable(running.log()));
        QCOMPARE(running.process().state(), QProcess::Running);
    }

    // A runtime folder on a file system that cannot be written holds neither lock nor
    // socket: the first start still runs on the lock beside the database, and a later start
    // with the same folder still reaches it.
    void startWithReadOnlyRuntimeFolder()
    {
        const QStringList wrapper =
            namespaced(QStringLiteral("mount -t tmpfs -o ro,mode=0700 tmpfs \"$0\""), {runtime()});
        if (wrapper.isEmpty())
            QSKIP("The system gives this test no mount namespace.");
        Copy running(Place{home(QStringLiteral("a")), runtime(), wrapper});
        QVERIFY2(running.waitFor(kListening), qPrintable(running.log()));

        Copy later(Place{home(QStringLiteral("a")), runtime(), wrapper});
        QVERIFY2(later.process().waitForFinished(20000), qPrintable(later.log()));
        QVERIFY2(later.process().exitCode() == 0, qPrintable(later.log()));
        QVERIFY2(running.waitFor(kBrought), qPrintable(running.log()));
    }

    // The box that refuses a start fits the screen at 1.5 times the scale, however long the path
    // it names, as every box of the running program does: the lock file is a link to a path of
    // almost 3,000 characters, a box taller than the screen where nothing places it.
    // It runs before the other tests on the screen: after a few boxes there, this one was at
    // times closed before it could be measured, on a machine without a terminal.
    void refusalBoxFitsTheScreen()
    {
        const QString home = this->home(QStringLiteral("a"));
        const QString lock = home + kDatabase + QStringLiteral(".lock");
        QVERIFY(QDir().mkpath(QFileInfo(lock).path()));
        QString target = m_dir->path();
        while (target.size() < 2897)
            target +=
                QStringLiteral("/folder-of-a-path-that-goes-on-and-on-") + QString::number(target.size());
        QVERIFY(QFile::link(target, lock));
        Place place = onScreen(home);
        place.scaleFactor = QStringLiteral("1.5");
        Copy start(place);
        if (!m_screenFailure.isEmpty())
            QSKIP(qPrintable(m_screenFailure));
        QVERIFY2(start.waitFor(kMessage, 15000), qPrintable(start.log()));
        // The window manager frames the box once it has shown it, and the box then moves within the
        // screen: on a machine busy with other work that may take seconds.
        QRect box = visibleWindowOf(start.process().processId());
        for (const QDeadlineTimer deadline(30000); !kScreen.contains(box) && !deadline.hasExpired();) {
            QTest::qWait(100);
            box = visibleWindowOf(start.process().processId());
        }
        QVERIFY2(kScreen.contains(box), qPrintable(QStringLiteral("box with its frame at (%1, %2) %3x%4")
                                                       .arg(box.x())
                                                       .arg(box.y())
                                                       .arg(box.width())
                                                       .arg(box.height())));
        endsWithMessage(start, QStringLiteral("a symbolic link to"));
    }

    // Whatever stands where the lock file belongs, a link to the user's file or to none, a
    // second name of a file, a pipe, a folder, the start leaves it as it is, tells what it
    // found, and ends within seconds once the message is answered.
    void lockFileStandIn_data()
    {
        QTest::addColumn<StandIn>("standIn");
        QTest::addColumn<QString>("told");
        QTest::newRow("link to the user's notes") << StandIn::LinkToNotes << QStringLiteral("a symbolic link to");
        QTest::newRow("link to a missing file") << StandIn::LinkToNothing << QStringLiteral("a symbolic link to");
        QTest::newRow("hard link to a copy of /etc/passwd")
            << StandIn::HardLinkToCopy << QStringLiteral("further names (hard links)");
        QTest::newRow("named pipe") << StandIn::Pipe << QStringLiteral("a named pipe (FIFO)");
        QTest::newRow("folder") << StandIn::Folder << QStringLiteral("a folder");
    }

    void lockFileStandIn()
    {
        QFETCH(StandIn, standIn);
        QFETCH(QString, told);
        const QString home = this->home(QStringLiteral("a"));
        const QString lock = home + kDatabase + QStringLiteral(".lock");
        QVERIFY(QDir().mkpath(QFileInfo(lock).path()));
        const QString target = m_dir->filePath(
            standIn == StandIn::LinkToNothing ? QStringLiteral("missing.txt") : QStringLiteral("notes.txt"));
        const QByteArray notes = standIn == StandIn::HardLinkToCopy ? contentOf(QStringLiteral("/etc/passwd"))
                                                                     : QByteArray("My numbers: 3 14 15 27 41\n");
        if (standIn != StandIn::LinkToNothing) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(notes) == notes.size());
        }
        switch (standIn) {
        case StandIn::LinkToNotes:
        case StandIn::LinkToNothing:
            QVERIFY(QFile::link(target, lock));
            break;
        case StandIn::HardLinkToCopy:
            QCOMPARE(::link(QFile::encodeName(target).constData(), QFile::encodeName(lock).constData()), 0);
            break;
        case StandIn::Pipe:
            QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0644), 0);
            break;
        case StandIn::Folder:
            QVERIFY(QDir().mkpath(lock));
            break;
        }
        Copy start(onScreen(home));
        endsWithMessage(start, told);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!start.log().contains(kListening), qPrintable(start.log()));
        const QString realLock =
            QFileInfo(QFileInfo(lock).path()).canonicalFilePath() + QLatin1Char('/') + QFileInfo(lock).fileName();
        QVERIFY2(start.log().contains(realLock), qPrintable(start.log()));
        if (standIn == StandIn::LinkToNothing)
            QVERIFY(!QFileInfo::exists(target));
        else
            QVERIFY(contentOf(target) == notes);
        QVERIFY(QFileInfo(lock).isSymLink() == (standIn == StandIn::LinkToNotes || standIn == StandIn::LinkToNothing));
    }

    // A running copy that is stopped (or stuck) takes a later start's request but never
    // answers it: the later start says so, rather than ending as if it had been brought forward.
    void stoppedCopyIsTold()
    {
        Copy running(home(QStringLiteral("a")), runtime());
        QVERIFY2(running.waitFor(kListening), qPrintable(running.log()));
        QCOMPARE(::kill(pid_t(running.process().processId()), SIGSTOP), 0);
        Copy later(onScreen(home(QStringLiteral("a"))));
        endsWithMessage(later, QStringLiteral("Quorvane is already running, but it does not answer."));
        QVERIFY2(!later.log().contains(kListening), qPrintable(later.log()));
        QCOMPARE(::kill(pid_t(running.process().processId()), SIGCONT), 0);
        QVERIFY2(running.waitFor(kBrought), qPrintable(running.log()));
    }

    // The socket a running copy's lock file names was replaced by a pipe: the later start opens
    // no pipe, and still finds the running copy.
    void socketReplacedByAPipe()
    {
        Copy running(home(QStringLiteral("a")), runtime());
        QVERIFY2(running.waitFor(kListening), qPrintable(running.log()));
        const QString named =
            QString::fromUtf8(contentOf(home(QStringLiteral("a")) + kDatabase + QStringLiteral(".lock"))).trimmed();
        QVERIFY2(named.startsWith(runtime()), qPrintable(named));
        QVERIFY(QFile::remove(named));
        QCOMPARE(::mkfifo(QFile::encodeName(named).constData(), 0600), 0);
        Copy later(home(QStringLiteral("a")), runtime());
        QVERIFY2(later.process().waitForFinished(15000), qPrintable(later.log()));
        QVERIFY2(later.process().exitCode() == 0, qPrintable(later.log()));
        QVERIFY2(running.waitFor(kBrought), qPrintable(running.log()));
    }

    // A later start on a second name of the database file that the running copy made, with a
    // runtime folder of its own, finds the running copy all the same, brings it forward and
    // ends, without a word of a copy that does not answer.
    void secondStartByAnotherNameOfTheFile_data()
    {
        QTest::addColumn<OtherName>("way");
        QTest::newRow("hard link") << OtherName::HardLink;
        QTest::newRow("bind-mounted file") << OtherName::BoundFile;
        QTest::newRow("lock file deleted") << OtherName::LockFileDeleted;
    }

    void secondStartByAnotherNameOfTheFile()
    {
        QFETCH(OtherName, way);
        const QString first = home(QStringLiteral("a"));
        Copy running(first, runtime());
        QVERIFY2(running.waitFor(kListening), qPrintable(running.log()));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(first + kDatabase), 20000); // the database the copy made

        const QString otherRuntime = m_dir->filePath(QStringLiteral("runtime-2"));
        QVERIFY(QDir().mkpath(otherRuntime));
        QVERIFY(QFile::setPermissions(otherRuntime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        Place second{home(QStringLiteral("b")), otherRuntime, {}};
        QVERIFY(QDir().mkpath(QFileInfo(second.home + kDatabase).path()));
        switch (way) {
        case OtherName::HardLink:
            QCOMPARE(::link(QFile::encodeName(first + kDatabase).constData(),
                            QFile::encodeName(second.home + kDatabase).constData()),
                     0);
            break;
        case OtherName::BoundFile: {
            QFile mountPoint(second.home + kDatabase);
            QVERIFY(mountPoint.open(QIODevice::WriteOnly));
            mountPoint.close();
            second.wrapper = namespaced(QStringLiteral("mount --bind \"$0\" \"$1\""),
                                        {first + kDatabase, second.home + kDatabase});
            if (second.wrapper.isEmpty())
                QSKIP("The system gives this test no mount namespace.");
            break;
        }
        case OtherName::LockFileDeleted:
            QVERIFY(QFile::remove(first + kDatabase + QStringLiteral(".lock")));
            second.home = first;
            break;
        }
        Copy later(second);
        QVERIFY2(later.process().waitForFinished(20000), qPrintable(later.log()));
        QCOMPARE(later.process().exitStatus(), QProcess::NormalExit);
        QVERIFY2(later.process().exitCode() == 0, qPrintable(later.log()));
        QVERIFY2(!later.log().contains(QLatin1String("does not answer")), qPrintable(later.log()));
        QVERIFY2(!later.log().contains(QLatin1String("QFSFileEngine")), qPrintable(later.log()));
        QVERIFY2(running.waitFor(kBrought), qPrintable(running.log()));
        QCOMPARE(running.process().state(), QProcess::Running);
    }

    // A start whose database lies on a full disk is told that the disk is full, not only that
    // the file could not be read or written. The disk is a small file system of its own,
    // filled up, in a mount namespace; the database was made before, elsewhere.
    void startOnAFullDisk()
    {
        const QString made = home(QStringLiteral("made"));
        QVERIFY(QDir().mkpath(QFileInfo(made + kDatabase).path()));
        {
            Database db;
            QVERIFY(db.Connect(made + kDatabase));
            QVERIFY(db.SQLExecute(QStringLiteral("create table T(x)")) && db.Commit());
        } // closed: no journal files are left beside it
        const QString full = home(QStringLiteral("full"));
        QVERIFY(QDir().mkpath(full));
        Place start = onScreen(full);
        start.wrapper = namespaced(QStringLiteral("mount -t tmpfs -o size=1m tmpfs \"$1\" && cp -a \"$0\"/. \"$1\"/ && "
                                                  "{ dd if=/dev/zero of=\"$1\"/filler bs=1k 2>/dev/null; true; }"),
                                   {made, full});
        if (start.wrapper.isEmpty())
            QSKIP("The system gives this test no mount namespace.");
        Copy copy(start);
        endsWithMessage(copy, QStringLiteral("The disk is full."));
    }

private:
    // A start in `home` on the test's X server, started once for the test case.
    Place onScreen(const QString &home)
    {
        if (!m_screen) {
            m_screen = std::make_unique<XSession>();
            if (!m_screen->start(kScreen.size()))
                m_screenFailure = m_screen->failure();
        }
        return {home, runtime(), {}, true};
    }

    // The start tells `text` within seconds, and ends once the message is answered.
    void endsWithMessage(Copy &start, const QString &text)
    {
        if (!m_screenFailure.isEmpty())
            QSKIP(qPrintable(m_screenFailure));
        QElapsedTimer clock;
        clock.start();
        QVERIFY2(start.waitFor(kMessage, 15000), qPrintable(start.log()));
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(start.log().contains(text), qPrintable(start.log()));
        // A window that comes up without a click of the user's gets no keyboard from the window
        // manager by itself: the test gives it the keyboard, as the user's click would.
        const QStringList answer{QStringLiteral("5"),         QStringLiteral("xdotool"),
                                 QStringLiteral("search"),    QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                 QString::number(start.process().processId()), QStringLiteral("--name"),
                                 QStringLiteral("Quorvane"),  QStringLiteral("windowfocus"),
                                 QStringLiteral("--sync"),    QStringLiteral("key"),
                                 QStringLiteral("Return")};
        const QDeadlineTimer deadline(10000);
        while (start.process().state() != QProcess::NotRunning && !deadline.hasExpired()) {
            QProcess xdotool; // what it says of a window that went meanwhile is dropped
            xdotool.start(QStringLiteral("timeout"), answer);
            // Until it ends (timeout ends it within 5 s): killing timeout would leave xdotool
            // running, and on a busy machine its Return then lands in the next test's window.
            xdotool.waitForFinished(-1);
            start.process().waitForFinished(500);
        }
        QCOMPARE(start.process().state(), QProcess::NotRunning);
        QCOMPARE(start.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(start.process().exitCode(), 1);
    }
    // Where the window that process `pid` shows lies on the screen with the frame the window
    // manager gave it; empty while it shows none, or where the X tools are missing.
    static QRect visibleWindowOf(qint64 pid)
    {
        const auto run = [](const QString &program, const QStringList &args) {
            QProcess tool;
            // Read in the tools' own words, whatever the locale of the run.
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
            tool.setProcessEnvironment(env);
            tool.start(QStringLiteral("timeout"), QStringList{QStringLiteral("5"), program} + args);
            return tool.waitForFinished(6000) ? QString::fromUtf8(tool.readAllStandardOutput()) : QString();
        };
        const QString window =
            run(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                 QString::number(pid), QStringLiteral("--name"), QStringLiteral("Quorvane")})
                .section(u'\n', 0, 0);
        if (window.isEmpty())
            return {};
        // What xwininfo tells of the window itself: "  Absolute upper-left X:  330", "  Width: 704".
        QMap<QString, int> told;
        for (const QString &line :
             run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window}).split(u'\n'))
            if (const qsizetype at = line.indexOf(u':'); at > 0)
                told.insert(line.left(at).trimmed(), line.mid(at + 1).trimmed().toInt());
        // "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 20, 1": left, right, top, bottom.
        const QStringList extents = run(QStringLiteral("xprop"),
                                        {QStringLiteral("-id"), window, QStringLiteral("_NET_FRAME_EXTENTS")})
                                        .section(u'=', 1)
                                        .split(u',');
        if (extents.size() != 4 || !told.contains(QStringLiteral("Width")))
            return {};
        const QRect client(told.value(QStringLiteral("Absolute upper-left X")),
                           told.value(QStringLiteral("Absolute upper-left Y")),
                           told.value(QStringLiteral("Width")), told.value(QStringLiteral("Height")));
        return client.adjusted(-extents.at(0).trimmed().toInt(), -extents.at(2).trimmed().toInt(),
                               extents.at(1).trimmed().toInt(), extents.at(3).trimmed().toInt());
    }

    void restoreTempFolder() const
    {
        if (m_tempFolder.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_tempFolder);
    }

    QString home(const QString &name) const { return m_dir->filePath(QStringLiteral("home-") + name); }
    QString runtime() const { return m_dir->filePath(QStringLiteral("runtime")); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_tempFolder;
    std::unique_ptr<XSession> m_screen;
    QString m_screenFailure;
};

QTEST_GUILESS_MAIN(TestSingleStart)
#include "tst_singlestart.moc"
