/*
 * Runs the splash screen's finalizing step in a temporary environment and checks which shipped
 * files reach the user's data folder. The first test lays out application and document folders,
 * calls Finalize and looks at the files, the status label and the messages. The second calls
 * DataFolders::CopyDefinitionFiles directly, with one file at a time, to settle which names count
 * as definition files. A TempEnvironment must stand before any path is asked for or any file made.
 */
#include "core/DataFolders.h"
#include "core/ui/frmSplash.h"
#include "platform/Locations.h"
#include "support/FakeMainWindow.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

namespace {

// Gives a marker for a file that cannot be opened, so that a comparison can tell it from a file
// that is empty.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

class TestSplashFinalize : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Mine.xml is on both sides with different contents: the user's copy must stay. The text file
    // and the CSV must stay behind, and Pick3.XML must come across under its own spelling.
    void copiesTheShippedDefinitionFiles()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        env.makeFile(QStringLiteral("App/Lottery Playslip Files/Lotto.xml"), "shipped slip");
        env.makeFile(QStringLiteral("App/Lottery Playslip Files/Pick3.XML"), "shipped pick");
        env.makeFile(QStringLiteral("App/Lottery Playslip Files/Mine.xml"), "shipped mine");
        env.makeFile(QStringLiteral("App/Lottery Playslip Files/notes.txt"), "not a definition");
        env.makeFile(QStringLiteral("App/Lottery Definition Files/LOTTERYDATA.CSV"), "catalogue");
        env.makeFile(QStringLiteral("App/Lottery Definition Files/US.xml"), "definition");
        const QDir data(Locations::dataFolder());
        env.makeFile(QStringLiteral("Documents/Quorvane v8 Files/Playslip Files/Mine.xml"), "the user's own");
        // This folder is there but empty, so whatever it holds afterwards was put there by
        // Finalize.
        env.makeFolder(QStringLiteral("Documents/Quorvane v8 Files/Definition Files"));

        // The splash keeps no ownership here: being declared later, it is destroyed before the
        // main window it was given.
        FakeMainWindow main;
        frmSplash splash(&main);
        splash.Finalize();

        const QDir slips(data.filePath(QStringLiteral("Playslip Files")));
        QCOMPARE(slips.entryList(QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("Lotto.xml"), QStringLiteral("Mine.xml"), QStringLiteral("Pick3.XML")}));
        QCOMPARE(contents(slips.filePath(QStringLiteral("Lotto.xml"))), QByteArray("shipped slip"));
        QCOMPARE(contents(slips.filePath(QStringLiteral("Mine.xml"))), QByteArray("the user's own"));
        const QDir definitions(data.filePath(QStringLiteral("Definition Files")));
        QCOMPARE(definitions.entryList(QDir::Files), QStringList{QStringLiteral("US.xml")});
        // The label still shows the last step's text, which tells that the definitions were copied
        // after the playslips.
        QCOMPARE(splash.findChild<QLabel *>(QStringLiteral("labStatus"))->text(),
                 QStringLiteral("Finalizing upgrade: copying Definitions files..."));
        QVERIFY(prompter->messages().isEmpty());
    }

    void onlyNamesEndingInXml_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("copied");
        QTest::newRow("plain") << "a.xml" << true;
        QTest::newRow("capitals") << "B.XmL" << true;
        // A name that is nothing but the ending does not count, so a test for the ending alone
        // would not be enough.
        QTest::newRow("nothing before the ending") << ".xml" << false;
        QTest::newRow("other ending") << "c.xml.bak" << false;
    }
    void onlyNamesEndingInXml()
    {
        QFETCH(QString, name);
        QFETCH(bool, copied);
        TempEnvironment env;
        env.makeFile(QStringLiteral("from/") + name, "x");
        const QString to = env.makeFolder(QStringLiteral("to"));
        // The source folder holds a single file, so the count returned is 1 or 0, and the file's
        // presence must agree with it.
        QCOMPARE(DataFolders::CopyDefinitionFiles(QDir(env.root()).filePath(QStringLiteral("from")), to), copied ? 1 : 0);
        QCOMPARE(QFileInfo::exists(QDir(to).filePath(name)), copied);
    }
};

QTEST_MAIN(TestSplashFinalize)
#include "tst_splashfinalize.moc"
