#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// One start of the built program in a home folder of the test's own, its diagnostics of
// starting switched on so the test can read what it did.
class Copy
{
public:
    Copy(const QString &home, const QString &runtime)
    {
        QDir().mkpath(home);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("quorvane.start.info=true"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QStringLiteral(QV_PROGRAM), {});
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

const QString kListening = QStringLiteral("listening for later starts");
const QString kBrought = QStringLiteral("brought to the front: ");

} // namespace

class TestSingleStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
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

private:
    QString home(const QString &name) const { return m_dir->filePath(QStringLiteral("home-") + name); }
    QString runtime() const { return m_dir->filePath(QStringLiteral("runtime")); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TestSingleStart)
#include "tst_singlestart.moc"
