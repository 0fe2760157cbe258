/*
 * Runs the folder check window through its Start button on folders in a temporary environment, and
 * reads the outcome from the scripted prompter. Before each test a new environment is made and the
 * listed folders are created in it, so that a failure comes from the probe a test hands in. The
 * window is expected to go away by itself after a completed check, with or without permission
 * errors, and to stay open after an I/O failure.
 */
#include "core/GlobalModule.h"
#include "info/FolderCheck.h"
#include "info/ui/frmCheckIO.h"
#include "platform/Locations.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using Kind = ScriptedPrompter::Kind;

namespace {

// Reports the data folder's "Preferences" folder as not writable, as a folder without
// permission is; everything else works.
class ReadOnlyPreferences final : public FolderProbe
{
public:
    bool isWritable(const QString &folder) override
    {
        // The match is on the end of the path, so the folder itself is refused; other folders get
        // the real answer.
        return !folder.endsWith(QLatin1String("/Preferences")) && FolderProbe::isWritable(folder);
    }
};

// Cannot create a file in the data folder's "Database" folder.
class BrokenDatabaseFolder final : public FolderProbe
{
public:
    bool writeLine(const QString &path, const QString &line) override
    {
        // The slash after the name limits the failure to files inside the folder.
        return !path.contains(QLatin1String("/Database/")) && FolderProbe::writeLine(path, line);
    }
};

} // namespace

class TestFrmCheckIO : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void allUsable();
    void errorsFound_data();
    void errorsFound();
    void ioFailureKeepsWindowOpen();

private:
    // Returns a guarded pointer that turns null when the window is deleted, which is how the tests
    // see that it has gone. Without a probe the window keeps its own.
    QPointer<frmCheckIO> start(std::unique_ptr<FolderProbe> probe = {});

    std::unique_ptr<TempEnvironment> m_env;
    QStringList m_folders;
};

void TestFrmCheckIO::init()
{
    m_env = std::make_unique<TempEnvironment>();
    // The user's configuration folder too lies in the test's own folder.
    qputenv("XDG_CONFIG_HOME", m_env->makeFolder(QStringLiteral("config")).toUtf8());
    // Asked for only after XDG_CONFIG_HOME is set, because the last folder in the list must be the
    // one that variable names.
    m_folders = FolderCheck::Folders();
    for (const QString &folder : std::as_const(m_folders))
        QVERIFY(QDir().mkpath(folder));
    QCOMPARE(m_folders.last(), QDir(m_env->root()).filePath(QStringLiteral("config")));
}

QPointer<frmCheckIO> TestFrmCheckIO::start(std::unique_ptr<FolderProbe> probe)
{
    QPointer<frmCheckIO> window = new frmCheckIO;
    // The probe has to be in place before the click, which runs the check.
    if (probe)
        window->setProbe(std::move(probe));
    window->show();
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnStart")), Qt::LeftButton);
    return window;
}

void TestFrmCheckIO::allUsable()
{
    ScopedPrompter prompter;
    QPointer<frmCheckIO> window = start();
    QCOMPARE(prompter->messages(), QStringList{QStringLiteral("All permissions seem to be set properly.")});
    QVERIFY(prompter->requestsOf(Kind::Ask).isEmpty());
    // The window may be deleted only once control is back in the event loop, so this waits instead
    // of testing at once.
    QTRY_VERIFY(window.isNull());
    // No file written during the check may remain in the folders.
    for (const QString &folder : std::as_const(m_folders))
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
}

void TestFrmCheckIO::errorsFound_data()
{
    QTest::addColumn<bool>("copy");
    QTest::newRow("Yes copies the message alone") << true;
    QTest::newRow("No leaves the clipboard") << false;
}

void TestFrmCheckIO::errorsFound()
{
    QFETCH(bool, copy);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    ScopedPrompter prompter;
    // "No" is the action button and "Yes" the alternate one, so copying needs the alternate
    // answer.
    prompter->queueAnswer(copy ? Answer::Alternate : Answer::Action);
    QPointer<frmCheckIO> window = start(std::make_unique<ReadOnlyPreferences>());

    const auto asked = prompter->requestsOf(Kind::Ask);
    QCOMPARE(asked.size(), 1);
    const Question &question = asked.first().question;
    const QString message = QStringLiteral("Errors found. Error code: \"800\" on permissions.");
    QCOMPARE(question.title, QStringLiteral("Errors Found"));
    QCOMPARE(question.message, message + QStringLiteral("\n\nCopy error message to System Clipboard?"));
    QCOMPARE(question.icon, PromptIcon::Caution);
    QCOMPARE(question.actionCaption, QStringLiteral("No")); // the default button
    QCOMPARE(QGuiApplication::clipboard()->text(), copy ? message : QStringLiteral("before"));
    QTRY_VERIFY(window.isNull());
}

void TestFrmCheckIO::ioFailureKeepsWindowOpen()
{
    ScopedPrompter prompter;
    QPointer<frmCheckIO> window = start(std::make_unique<BrokenDatabaseFolder>());
    QCOMPARE(prompter->messages(), QStringList{QStringLiteral("IO Errors found. Error code: \"0\" on permissions.")});
    QVERIFY(!window.isNull());
    QVERIFY(window->isVisible());
    for (const QString &folder : std::as_const(m_folders))
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
    // The window does not close itself after this failure, so the test closes it.
    window->close();
}

QTEST_MAIN(TestFrmCheckIO)
#include "tst_frmcheckio.moc"
