/*
 * Runs the two playslip import commands by their feature names and checks what ends up in the
 * user's playslip folder and what the user is told. File choices and answers are queued on a
 * scripted prompter before a command is opened, because the command asks for them while it runs.
 * Most tests take a v8 flag that picks the command, so both go through the same steps. Folders are
 * set up afresh for each data row, and the last test calls the copy routine directly, without a
 * command or prompter.
 */
#include "core/Features.h"
#include "playslips/PlayslipDefinitionImport.h"
#include "playslips/PlayslipFile.h"
#include "playslips/ui/ImportPlayslipCommands.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The valid definition from which the tests derive their variants by replacing text. The v8 import
// looks at its first line, so edits below that line leave it acceptable.
const QByteArray kDefinition = "// QUORVANE V8 PLAYSLIP DEFINITION FILE\n// Jack's Lotto\n// 2024-01-02\t10:15\n"
                               "A0:0\t// UOM = mm\nA1:82.5\t// playslip horizontal width\n";
const QByteArray kShipped = "// QUORVANE V8 PLAYSLIP DEFINITION FILE\n// Shipped\n// 2020-01-01\t09:00\nA0:1\t// UOM = inches\n";

// Gives empty bytes both for an empty file and for one that cannot be opened. A test that expects
// an empty file must therefore prove in another way that it exists.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_ImportPlayslipCommands : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so that init() can build a new environment and cleanup() can destroy it
    // around each data row.
    std::unique_ptr<TempEnvironment> env;

    QString userFile(const QString &name) const { return PlayslipFiles::userFolder() + u'/' + name; }
    static QString command(bool v8) { return v8 ? u"ImportV8Playslip"_s : u"ImportPlayslip"_s; }

private Q_SLOTS:
    // Once is enough for the whole run; it must come before Features::open() is given the command
    // names.
    void initTestCase() { ImportPlayslipCommands::Register(); }
    // Makes the folder that receives the imports and the one where the file dialog is expected to
    // start.
    void init()
    {
        env = std::make_unique<TempEnvironment>();
        env->makeFolder(u"Documents/Quorvane v8 Files/Playslip Files"_s);
        env->makeFolder(u"Documents/Quorvane v8 Files/Import Files"_s);
    }
    // Qt Test calls this after a failed row too, so files from one row do not reach the next.
    void cleanup() { env.reset(); }

    // Rows shared by the tests that differ only in the command. The _data ending keeps Qt Test
    // from running this as a test of its own.
    void bothCommands_data()
    {
        QTest::addColumn<bool>("v8");
        QTest::newRow("plain") << false;
        QTest::newRow("v8") << true;
    }

    // The menu names reach the commands; each asks for a file in its own words and filter,
    // copies a definition unchanged under its own name and says so; Cancel does nothing.
    void copiesADefinition_data() { bothCommands_data(); }
    void copiesADefinition()
    {
        QFETCH(bool, v8);
        ScopedPrompter prompter;
        // The cancelled round comes first, while the folder is still empty, so any file written by
        // mistake would be seen.
        prompter->queueFileCancel();
        Features::open(command(v8));
        QCOMPARE(prompter->requests().size(), 1);
        QVERIFY(QDir(PlayslipFiles::userFolder()).isEmpty());

        prompter->queueFile(env->makeFile(u"in/L001.dat"_s, kDefinition));
        Features::open(command(v8));
        QCOMPARE(fileBytes(userFile(u"L001.dat"_s)), kDefinition);
        // The list covers both rounds, so a single message also proves that the cancelled one said
        // nothing.
        QCOMPARE(prompter->messages(), QStringList{v8 ? u"Playslip file successfully imported."_s
                                                      : u"Playslip setup file has been successfully imported."_s});
        // Counts the cancelled dialog as well, hence two; the wording is checked on the later one.
        const auto dialogs = prompter->requestsOf(ScriptedPrompter::Kind::OpenFile);
        QCOMPARE(dialogs.size(), 2);
        const FileRequest &asked = dialogs.last().file;
        QCOMPARE(asked.title, v8 ? u"Import v8 Playslip Setup File"_s : u"Import Playslip Setup File"_s);
        QCOMPARE(asked.prompt, u"Select playslip setup file to import"_s);
        QCOMPARE(asked.actionCaption, u"Select"_s);
        QVERIFY(asked.initialFolder.endsWith(u"/Import Files"_s));
        QVERIFY(asked.filters.first().contains(u"*.dat"_s));
        // The plain import offers text files too, the v8 import does not.
        QCOMPARE(asked.filters.first().contains(u"*.txt"_s), !v8);
    }

    // Each command copies what it takes unchanged and under its own name: the plain import
    // any file, the v8 import a ".dat" file whose first line is the header in any letter case.
    void copiesUnderItsOwnName_data()
    {
        QTest::addColumn<bool>("v8");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("contents");
        // The whole file is in lower case, so this row checks two things: the header matches
        // whatever its case, and the copy keeps the bytes as they were instead of restoring the
        // usual capitals.
        QTest::newRow("v8: header in lower case") << true << u"L001.dat"_s << kDefinition.toLower();
        // The carriage return belongs to the line end and must not count as part of the header.
        QTest::newRow("v8: CRLF line ends")
            << true << u"L001.dat"_s << QByteArray(kDefinition).replace("\n", "\r\n");
        QTest::newRow("plain: notes") << false << u"notes.txt"_s << QByteArray("bring pencils\n");
        // The plain import does not look at the contents, so even a file of no bytes is copied.
        QTest::newRow("plain: empty file") << false << u"D001.DAT"_s << QByteArray();
        // The leading blank is part of the name and must not be trimmed from the copy.
        QTest::newRow("plain: blank in front") << false << u" D001.dat"_s << kDefinition;
    }
    void copiesUnderItsOwnName()
    {
        QFETCH(bool, v8);
        QFETCH(QString, fileName);
        QFETCH(QByteArray, contents);
        ScopedPrompter prompter;
        prompter->queueFile(env->makeFile(u"in/"_s + fileName, contents));
        Features::open(command(v8));
        // Exactly one entry with exactly this name rules out renamed copies and leftover files. It
        // is also what proves that the empty file arrived, since fileBytes() cannot tell it from a
        // missing one.
        QCOMPARE(QDir(PlayslipFiles::userFolder()).entryList(QDir::Files), QStringList{fileName});
        QCOMPARE(fileBytes(userFile(fileName)), contents);
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY2(prompter->messages().first().contains(u"successfully imported"_s),
                 qPrintable(prompter->messages().first()));
    }

    // The v8 import refuses a file whose first line is no header, and neither command takes a
    // name that cannot stand for a file in the folder: the user's folder is left as it was.
    void refusesWhatIsNoDefinition_data()
    {
        QTest::addColumn<bool>("v8");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("message");
        // The whole message for a bad header. The name rows below give just the start of theirs,
        // which is why the test compares with startsWith().
        const QString notValid = u"This does not appear to be a valid Quorvane V8 Playslip definition file."_s;
        QTest::newRow("v8: previous version's header")
            << true << u"D001.dat"_s << QByteArray("// QUORVANE V7 PLAYSLIP DEFINITION FILE\nA0:1\n")
            << notValid;
        QTest::newRow("v8: empty file") << true << u"D001.dat"_s << QByteArray() << notValid;
        // One blank before the line end is enough for a refusal, while a carriage return in that
        // place is accepted.
        QTest::newRow("v8: blank after the header")
            << true << u"D001.dat"_s << QByteArray(kDefinition).replace("FILE\n", "FILE \n") << notValid;
        // These rows carry a valid definition, so the name alone must cause the refusal, under
        // both commands.
        for (const bool v8 : {false, true}) {
            const char *tag = v8 ? "v8" : "plain";
            QTest::addRow("%s: backslash", tag)
                << v8 << u"a\\D001.dat"_s << kDefinition << u"\"a\\D001.dat\" cannot be the name of a file"_s;
            QTest::addRow("%s: control character", tag)
                << v8 << u"D\u0001001.dat"_s << kDefinition << u"\"D\u0001001.dat\" cannot be the name"_s;
            QTest::addRow("%s: two dots", tag)
                << v8 << u"D001..dat"_s << kDefinition << u"\"D001..dat\" cannot be the name"_s;
        }
    }
    void refusesWhatIsNoDefinition()
    {
        QFETCH(bool, v8);
        QFETCH(QString, fileName);
        QFETCH(QByteArray, contents);
        QFETCH(QString, message);
        ScopedPrompter prompter;
        // A shipped D001.dat lies in the application's folder. D001 must resolve to it before and
        // after the refused import.
        env->makeFile(u"App/Lottery Playslip Files/D001.dat"_s, kShipped);
        QCOMPARE(PlayslipFiles::find(u"D001"_s), PlayslipFiles::applicationPath(u"D001"_s));
        prompter->queueFile(env->makeFile(u"in/"_s + fileName, contents));
        Features::open(command(v8));
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY2(prompter->messages().first().startsWith(message), qPrintable(prompter->messages().first()));
        QVERIFY(QDir(PlayslipFiles::userFolder()).isEmpty());
        QCOMPARE(PlayslipFiles::find(u"D001"_s), PlayslipFiles::applicationPath(u"D001"_s));
    }

    // A definition of the same name is replaced only after the user agrees.
    void asksBeforeReplacing_data() { bothCommands_data(); }
    void asksBeforeReplacing()
    {
        QFETCH(bool, v8);
        ScopedPrompter prompter;
        // Differs from the new definition in its title alone, enough to tell which of the two is
        // in the folder.
        const QByteArray old = QByteArray(kDefinition).replace("Jack's Lotto", "Old");
        env->makeFile(u"Documents/Quorvane v8 Files/Playslip Files/L001.dat"_s, old);
        const QString chosen = env->makeFile(u"in/L001.dat"_s, kDefinition);

        // Two replies are queued because the command asks twice: which file to import, then
        // whether to replace.
        prompter->queueFile(chosen);
        prompter->queueAnswer(Answer::Cancel);
        Features::open(command(v8));
        // After Cancel the old bytes remain and no message appears, neither a success nor an
        // error.
        QCOMPARE(fileBytes(userFile(u"L001.dat"_s)), old);
        QCOMPARE(prompter->messages(), QStringList());
        const auto asked = prompter->requestsOf(ScriptedPrompter::Kind::Ask);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().question.message,
                 u"A playslip definition file named L001.dat is already in your Playslip Files folder."_s);
        QCOMPARE(asked.first().question.actionCaption, u"Replace"_s);

        prompter->queueFile(chosen);
        // Answer::Action stands for the button captioned "Replace".
        prompter->queueAnswer(Answer::Action);
        Features::open(command(v8));
        QCOMPARE(fileBytes(userFile(u"L001.dat"_s)), kDefinition);
        // The messages of both rounds are counted together, so the one found comes from the agreed
        // replacement.
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY(prompter->messages().first().contains(u"successfully imported"_s));
    }

    // A copy that cannot be made is said as such, never confirmed.
    void failedCopyIsNotReportedAsDone_data() { bothCommands_data(); }
    void failedCopyIsNotReportedAsDone()
    {
        QFETCH(bool, v8);
        ScopedPrompter prompter;
        // Takes away the folder that init() made, so the copy has nowhere to go although the
        // chosen file is valid.
        QVERIFY(QDir(PlayslipFiles::userFolder()).removeRecursively());
        prompter->queueFile(env->makeFile(u"in/L001.dat"_s, kDefinition));
        Features::open(command(v8));
        QCOMPARE(prompter->messages().size(), 1);
        // Only the start is compared, as the reason after the colon can differ between systems.
        QVERIFY2(prompter->messages().first().startsWith(
                     u"L001.dat could not be imported into your Playslip Files folder: "_s),
                 qPrintable(prompter->messages().first()));
        QVERIFY(!QFile::exists(userFile(u"L001.dat"_s)));
    }

    // A chosen path that cannot be read as a file is refused before anything is written.
    void unreadableFileIsRefused()
    {
        // A folder bearing a definition's name: the path exists, but it cannot be opened and read
        // as a file.
        const QString folder = env->makeFolder(u"in/L001.dat"_s);
        const PlayslipDefinitionImport::Result result =
            PlayslipDefinitionImport::copy(folder, PlayslipDefinitionImport::Content::Any, true);
        QCOMPARE(result.outcome, PlayslipDefinitionImport::Outcome::Unreadable);
        QVERIFY(!result.error.isEmpty());
        QVERIFY(QDir(PlayslipFiles::userFolder()).isEmpty());
    }
};

// A core application without a GUI is enough here, as the dialogs are answered by the scripted
// prompter.
QTEST_GUILESS_MAIN(tst_ImportPlayslipCommands)
#include "tst_importplayslipcommands.moc"
