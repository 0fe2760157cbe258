#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <unistd.h>

namespace {

// Where one start runs: its home folder, its runtime folder (none: the variable is unset)
// and, for the starts that need a file system of their own, the command that prepares it.
struct Place
{
    QString home;
    QString runtime;
    QStringList wrapper;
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
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("quorvane.start.info=true"));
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

private:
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
};

QTEST_GUILESS_MAIN(TestSingleStart)
#include "tst_singlestart.moc"
