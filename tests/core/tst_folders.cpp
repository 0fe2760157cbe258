/*
 * Checks which folder the DefaultFileLoc setting leads to and which help pages open, against real
 * files in a temporary environment. init builds a fresh environment and prompter for each row, and
 * cleanup drops them. For help pages a registered opener records HelpFile instead of showing a
 * window, so a test can compare that record, HelpFile itself and the prompter's messages. settings
 * and HelpFile are shared GlobalModule state, which the tests set before each call.
 */
#include "core/Features.h"
#include "core/Folders.h"
#include "core/GlobalModule.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QDir>
#include <QTest>

#include <memory>

using namespace GlobalModule;

class tst_Folders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void startFolders_data();
    void startFolders();
    void deletedCustomFolder();
    void helpPages_data();
    void helpPages();
    void helpPathsStayInsideHelp();

private:
    QString data(const QString &kind) const
    {
        return QDir(m_env->documents()).filePath(QStringLiteral("Quorvane v8 Files/") + kind);
    }

    // Members are destroyed in reverse order, so the prompter goes before the environment, the
    // same order cleanup uses.
    std::unique_ptr<TempEnvironment> m_env;
    std::unique_ptr<ScopedPrompter> m_prompter;
    QStringList m_viewerShowed; // HelpFile each time the help viewer was asked for
};

void tst_Folders::initTestCase()
{
    // Registered once for the whole run. The lambda reads HelpFile at the moment it is called, so
    // InvokeHelp has to set HelpFile before it asks for the viewer; otherwise the old page would
    // be recorded.
    Features::registerOpener(QStringLiteral("frmHelp"), [this] { m_viewerShowed << HelpFile; });
}

void tst_Folders::init()
{
    m_env = std::make_unique<TempEnvironment>();
    QVERIFY(m_env->isValid());
    m_prompter = std::make_unique<ScopedPrompter>();
    m_viewerShowed.clear();
    // A marker that no test page equals, so a refused page can be shown to leave HelpFile alone.
    HelpFile = QStringLiteral("previous page");
}

// Without this, the next init would build its new environment while the old one still stood, since
// make_unique finishes before the assignment frees the previous object.
void tst_Folders::cleanup()
{
    m_prompter.reset();
    m_env.reset();
}

void tst_Folders::startFolders_data()
{
    QTest::addColumn<QString>("setting"); // "custom" stands for an existing folder of the user's
    QTest::addColumn<bool>("useDefLoc");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected"); // "desktop", "custom" or a path below the data folder

    QTest::newRow("documents, DefLoc Reports") << "documents" << true << "Reports" << "Reports";
    QTest::newRow("documents, DefLoc empty kind is the data folder")
        << "documents" << true << "" << "";
    QTest::newRow("documents, GetDefFileLoc Export Files")
        << "documents" << false << "Export Files" << "Export Files";
    QTest::newRow("desktop, DefLoc") << "desktop" << true << "Reports" << "desktop";
    QTest::newRow("desktop, DefLoc empty kind") << "desktop" << true << "" << "desktop";
    QTest::newRow("desktop, GetDefFileLoc") << "desktop" << false << "Spreadsheets" << "desktop";
    QTest::newRow("custom, DefLoc ignores kind") << "custom" << true << "Wheels" << "custom";
    QTest::newRow("custom, GetDefFileLoc ignores kind")
        << "custom" << false << "SQL Files" << "custom";
}

void tst_Folders::startFolders()
{
    QFETCH(QString, setting);
    QFETCH(bool, useDefLoc);
    QFETCH(QString, kind);
    QFETCH(QString, expected);

    const QString custom = m_env->makeFolder(QStringLiteral("My Files"));
    // The real path is known only at run time, so the word custom in a row is exchanged for the
    // folder just made; documents and desktop go into the setting as they are.
    settings.DefaultFileLoc = setting == QLatin1String("custom") ? custom : setting;
    const QString before = settings.DefaultFileLoc;

    const QString folder = useDefLoc ? DefLoc(kind) : GetDefFileLoc(kind);
    // A word other than desktop or custom is taken as a path below the data folder, so an empty
    // one means the data folder itself.
    const QString want = expected == QLatin1String("desktop") ? m_env->desktop()
                         : expected == QLatin1String("custom") ? custom
                                                              : data(expected);
    // data() leaves a trailing slash for an empty kind, so both paths are cleaned before they are
    // compared.
    QCOMPARE(QDir::cleanPath(folder), QDir::cleanPath(want));
    // Looking up a folder that exists must not rewrite the user's setting.
    QCOMPARE(settings.DefaultFileLoc, before);
}

// GetDefFileLoc falls back for the one call; DefLoc gives the folder up for good.
void tst_Folders::deletedCustomFolder()
{
    settings.DefaultFileLoc = m_env->makeFolder(QStringLiteral("Gone"));
    QVERIFY(QDir(settings.DefaultFileLoc).removeRecursively());
    // Kept aside because DefLoc is about to overwrite the setting.
    const QString gone = settings.DefaultFileLoc;

    // The order matters: GetDefFileLoc has to run while the setting still names the lost folder,
    // because DefLoc then replaces it with documents.
    QCOMPARE(GetDefFileLoc(QStringLiteral("Export Files")), data(QStringLiteral("Export Files")));
    QCOMPARE(settings.DefaultFileLoc, gone);

    QCOMPARE(DefLoc(QStringLiteral("Suggestions")), data(QStringLiteral("Suggestions")));
    QCOMPARE(settings.DefaultFileLoc, QStringLiteral("documents"));

    // Even if the folder comes back, neither function looks at it any more.
    QVERIFY(QDir().mkpath(gone));
    QCOMPARE(GetDefFileLoc(QStringLiteral("Reports")), data(QStringLiteral("Reports")));
    QCOMPARE(DefLoc(QStringLiteral("Charts")), data(QStringLiteral("Charts")));

    // Both fallbacks happen without telling the user.
    QVERIFY((*m_prompter)->requests().isEmpty());
}

void tst_Folders::helpPages_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("message"); // empty: the viewer opens

    const QString missing = QStringLiteral("Help file appears to be missing.");
    const QString absent = QStringLiteral("Help file does not exist.");
    QTest::newRow("one field") << "00-Program Overview.html" << QString();
    QTest::newRow("four fields")
        << "06-Utilities/06-Playslips/04-Playslip Setup Wizard/02-Page 1 - Playslip Properties.html"
        << QString();
    // Five fields is the deepest page that opens: a/b/c/d/e.html splits at its slashes into five,
    // and one level more is refused although the file exists.
    QTest::newRow("five fields") << "a/b/c/d/e.html" << QString();
    QTest::newRow("six fields, file exists") << "a/b/c/d/e/f.html" << missing;
    // An empty page gets the same message as one that is too deep, not the one for a page that was
    // looked for and not found.
    QTest::newRow("empty page") << "" << missing;
    QTest::newRow("missing page") << "99-Nowhere.html" << absent;
    QTest::newRow("missing folder on the way") << "99-Nowhere/00-Page.html" << absent;
    // The folder does exist, because helpPages puts a file into it; a page has to be a file.
    QTest::newRow("a folder is no page") << "02-Main Window" << absent;
}

void tst_Folders::helpPages()
{
    QFETCH(QString, page);
    QFETCH(QString, message);
    // Each row gets the same tree, so the rows differ in the page name alone.
    for (const QString &file :
         {QStringLiteral("00-Program Overview.html"),
          QStringLiteral("06-Utilities/06-Playslips/04-Playslip Setup Wizard/02-Page 1 - Playslip "
                         "Properties.html"),
          QStringLiteral("a/b/c/d/e.html"), QStringLiteral("a/b/c/d/e/f.html"),
          QStringLiteral("02-Main Window/06-Edit Suggestions.html")})
        m_env->makeFile(QStringLiteral("App/Help/") + file, "<html></html>");

    InvokeHelp(page);

    if (message.isEmpty()) {
        const QString location = m_env->appFolder() + QStringLiteral("/Help/") + page;
        // Comparing with a one-entry list also proves that the viewer was asked for just once.
        QCOMPARE(m_viewerShowed, QStringList{location});
        QCOMPARE(HelpFile, location);
        QVERIFY((*m_prompter)->messages().isEmpty());
    } else {
        QVERIFY(m_viewerShowed.isEmpty());
        QCOMPARE(HelpFile, QStringLiteral("previous page"));
        QCOMPARE((*m_prompter)->messages(), QStringList{message});
    }
}

// Page names come from the program, but a path that climbs out of the Help folder or names
// a file elsewhere is treated as missing, even when that file exists.
void tst_Folders::helpPathsStayInsideHelp()
{
    m_env->makeFile(QStringLiteral("App/Help/01-Intro/00-Page.html"));
    const QString outside = m_env->makeFile(QStringLiteral("App/secret.html"));
    // The first two climb out of Help and the last is an absolute path. The third is refused for
    // its dot field, even though it leads to an existing page inside Help.
    const QStringList pages = {QStringLiteral("../secret.html"),
                               QStringLiteral("01-Intro/../../secret.html"),
                               QStringLiteral("01-Intro/./00-Page.html"), outside};
    for (const QString &page : pages)
        InvokeHelp(page);

    QVERIFY(m_viewerShowed.isEmpty());
    QCOMPARE(HelpFile, QStringLiteral("previous page"));
    // One message for each page, so none of the four is refused silently.
    QCOMPARE((*m_prompter)->messages().size(), pages.size());
}

QTEST_GUILESS_MAIN(tst_Folders)
#include "tst_folders.moc"
