/*
 * Feeds short scripts to a script engine and compares what comes back from the built-ins for
 * files, dialogs, clipboard, speech, web pages and the output area. A test queues the user's
 * answers on a scripted prompter, joins script lines into a source and runs it through the free
 * run(), which returns the printed text, the failure codes and any uncaught error as one Outcome.
 * Side effects are then read from the headless host, the prompter's request list, the disk or a
 * local web server. Answers must be queued before the run that uses them. Tests that must stop the
 * engine or count its steps build their own Scripter and Engine on the same host, and the last one
 * puts a real laboratory window in the host's place.
 */
#include "core/GlobalModule.h"
#include "core/ui/ReportLineView.h"
#include "platform/Database.h"
#include "platform/LineEnd.h"
#include "platform/Locations.h"
#include "scripting/HeadlessHost.h"
#include "scripting/ScriptFolders.h"
#include "scripting/Scripter.h"
#include "scripting/engine/Engine.h"
#include "scripting/ui/frmScriptLab.h"
#include "support/RemoteHttpServer.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TestHttpServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QThread>

using scripting::HeadlessHost;
using Kind = ScriptedPrompter::Kind;

namespace {

// The two kinds of failure are kept apart. A built-in that is refused reports a code to the user
// and the script goes on, so it shows in codes, while an exception that no Catch takes ends the
// run and shows in runtimeError.
struct Outcome
{
    QString output;       // what the script printed, each print on a line of its own
    QStringList codes;    // the failure codes reported, in order
    // A compile error lands here too, as "compile error N on line L: ...", so a test that expects
    // this to be empty also proves that its script compiled.
    QString runtimeError; // the message of an uncaught run-time error
};

// Runs `source` on `host` with a fresh context, as the laboratory does, and collects what it
// printed and which failure codes reached the user. `memoryBudget` replaces the engine's own
// when above 0.
Outcome run(HeadlessHost &host, ScriptedPrompter &prompter, const QString &source, std::int64_t memoryBudget = 0)
{
    // The prompter keeps the messages of earlier runs in the same test. Remembering the count here
    // lets the code search below look at this run's messages alone, for instance in
    // clipboardAndSpeech(), which runs twice.
    const int before = int(prompter.messages().size());
    // The output belongs to the host and outlives a run, so without this the text collected below
    // would begin with the previous script's prints. It is also the one model reset that
    // outputArea() counts.
    host.output().clear();
    // Scripter and engine are local, so no script variable survives into the next run. What the
    // host holds, such as its clipboard, batch rows and colours, does carry over.
    scripting::Scripter scripter(host);
    script::Engine engine;
    engine.setContext(&scripter);
    engine.setSource(source);
    // A budget of 0 leaves the engine's own limit in place, which is what callers get when they
    // leave the argument out.
    if (memoryBudget > 0)
        engine.setMemoryBudget(memoryBudget);
    Outcome outcome;
    // Prints go through the scripter to the host's output, the same place that CLS and the colour
    // built-ins act on. The callbacks below hold references to locals of this function, which is
    // sound because the engine is one of those locals too.
    engine.onPrint = [&](const QString &text) { scripter.print(text); };
    engine.onCompileError = [&](int line, int number, const QString &message) {
        outcome.runtimeError =
            QStringLiteral("compile error %1 on line %2: %3").arg(number).arg(line).arg(message);
    };
    engine.onRuntimeError = [&](int, const script::RuntimeError &error) {
        outcome.runtimeError = error.message;
    };
    engine.run();
    outcome.output = host.output().text();
    // A code reaches the user in one of two wordings: after "in module" in quotes, as '46B', or in
    // brackets at the end of the message, as "(error code 418)". Just one of the two groups is
    // filled by a match, so the loop below takes the second when the first is empty.
    static const QRegularExpression code(QStringLiteral("in module '(\\w+)'|\\(error code (\\w+)\\)$"));
    const QStringList messages = prompter.messages().mid(before);
    for (const QString &message : messages) {
        const QRegularExpressionMatch match = code.match(message);
        // A message in neither wording, such as the "Hello" of Msg, adds nothing. Repeated codes
        // are kept, so a test comparing the list checks their number and order as well.
        if (match.hasMatch())
            outcome.codes << (match.captured(1).isEmpty() ? match.captured(2) : match.captured(1));
    }
    return outcome;
}

// Puts a line feed between the items and none after the last, so a list of statements becomes a
// script source with one statement per line.
QString lines(const QStringList &list)
{
    return list.join(u'\n');
}

// The output of prints of `printed`, each on its own line after the empty first line.
QString printed(const QStringList &texts)
{
    QString text;
    // The line end goes before each text, because that is how the output stores a print: "a" and
    // "b" become line end, a, line end, b. An empty text still adds its bare line end, which is
    // how a function that was refused and returned nothing shows up when printed.
    for (const QString &t : texts)
        text += PlatformLineEnd() + t;
    return text;
}

// Turns a value into a string literal of the script language. Nothing inside is escaped, so the
// text passed in must not hold a double quote itself.
QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

} // namespace

// The fixture of all tests here. Qt Test calls init() and cleanup() around each test function, and
// around each row of a data-driven one, so files, queued answers and batch rows made for one row
// are gone before the next.
class tst_DialogFileBuiltins : public QObject
{
    Q_OBJECT

private:
    // Declared first so that it would be destroyed last: members go in reverse order, and the
    // prompter and host should not outlast the folders they work in. cleanup() follows the same
    // order by hand.
    std::unique_ptr<TempEnvironment> m_env;
    std::unique_ptr<ScopedPrompter> m_prompter;
    std::unique_ptr<HeadlessHost> m_host;

    // Only builds the path below the data folder. Nothing is created or checked, so callers also
    // use it for files that are expected to be missing.
    QString dataFile(const QString &relative) const { return Locations::dataFolder() + u'/' + relative; }
    Outcome run(const QString &source, std::int64_t memoryBudget = 0)
    {
        // The leading :: is needed, as this member hides the free function of the same name and
        // the call would otherwise look for a matching overload in the class. The first star opens
        // the unique_ptr, the second the ScopedPrompter, giving the ScriptedPrompter itself.
        return ::run(*m_host, **m_prompter, source, memoryBudget);
    }
    ScriptedPrompter &prompter() { return **m_prompter; }

private Q_SLOTS:
    void init()
    {
        // The environment comes before the prompter and the host, so both start with the temporary
        // folders already in place.
        m_env = std::make_unique<TempEnvironment>();
        m_prompter = std::make_unique<ScopedPrompter>();
        m_host = std::make_unique<HeadlessHost>();
        // These two category folders must be made here because WriteFile makes none itself, as
        // writeMakesNoFolder() checks. A test that needs another folder creates it on its own.
        QDir().mkpath(dataFile(QStringLiteral("Scripts")));
        QDir().mkpath(dataFile(QStringLiteral("Reports")));
    }
    void cleanup()
    {
        // Takes things down in the reverse order of init(). Resetting an empty pointer does
        // nothing, so it does not matter that theWindowFollows() has already let the host go.
        m_host.reset();
        m_prompter.reset();
        m_env.reset();
    }

    void nameRule_data()
    {
        // One rule serves for file names and folder names alike, so each row is tried in both
        // places by nameRule().
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("plain") << QStringLiteral("Trend.bas") << true;
        QTest::newRow("letters beyond ASCII") << QStringLiteral("Größe Liste.txt") << true;
        // Dots are refused only when they are the whole name, as "." and ".." below. A search for
        // ".." anywhere in the text would wrongly turn this name down.
        QTest::newRow("two dots inside a name") << QStringLiteral("a..b.txt") << true;
        QTest::newRow("hidden file") << QStringLiteral(".notes") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("the folder itself") << QStringLiteral(".") << false;
        QTest::newRow("the folder above") << QStringLiteral("..") << false;
        QTest::newRow("climbing path") << QStringLiteral("../Documents.txt") << false;
        QTest::newRow("absolute path") << QStringLiteral("/etc/passwd") << false;
        QTest::newRow("sub-folder") << QStringLiteral("Reports/a.txt") << false;
        QTest::newRow("backslash") << QStringLiteral("..\\a.txt") << false;
        QTest::newRow("drive name") << QStringLiteral("C:a.txt") << false;
        QTest::newRow("control character") << QStringLiteral("a\tb.txt") << false;
        // The line end stands at the very end on purpose: a pattern closed with a plain $ accepts
        // one trailing line feed, so this row catches a rule written that way.
        QTest::newRow("line end") << QStringLiteral("a.txt\n") << false;
        // These two rows fix the limit: 255 is the last length accepted and 256 the first refused.
        // The letter n takes one character and one byte, so the rows hold whichever of the two is
        // counted.
        QTest::newRow("longest name") << QString(255, u'n') << true;
        QTest::newRow("name past the longest") << QString(256, u'n') << false;
    }
    void nameRule()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        // The rule is checked at three levels that must agree: the yes-or-no test, the text that
        // explains a refusal (empty when there is none), and the path builder that the name is
        // handed to below.
        QCOMPARE(scripting::IsPlainFileName(name), plain);
        QCOMPARE(scripting::FileNameProblem(name).isEmpty(), plain);
        // A refused name gives an empty path, so a caller has nothing to open by mistake. Here the
        // name is the file, in the next line the folder.
        QCOMPARE(scripting::DataFilePath(QStringLiteral("Reports"), name).path.isEmpty(), !plain);
        // The accepted names are not folders that exist here, and still a path comes back. Whether
        // the folder is there is therefore not decided by this function but by the built-ins.
        QCOMPARE(scripting::DataFilePath(name, QStringLiteral("a.txt")).path.isEmpty(), !plain);
    }

    void chosenFiles_data()
    {
        // Acceptance means exactly one folder between the data folder and the file: "a.txt" has
        // none and "Reports/old/a.txt" has two, so both are refused.
        QTest::addColumn<QString>("path"); // below the data folder, unless it starts with "/"
        QTest::addColumn<bool>("accepted");
        QTest::newRow("in a category folder") << QStringLiteral("Reports/a.txt") << true;
        QTest::newRow("in the data folder itself") << QStringLiteral("a.txt") << false;
        QTest::newRow("in a sub-folder of a category") << QStringLiteral("Reports/old/a.txt") << false;
        // This path does lead to Reports/a.txt once it is resolved, yet it is refused, because a
        // chosen path has to be in its plain form already.
        QTest::newRow("climbing back in") << QStringLiteral("Reports/../Reports/a.txt") << false;
        QTest::newRow("elsewhere") << QStringLiteral("/tmp/a.txt") << false;
    }
    void chosenFiles()
    {
        QFETCH(QString, path);
        QFETCH(bool, accepted);
        // Rows that start with a slash are taken as whole paths, the others are placed below the
        // data folder, whose location is known only while the test runs.
        const QString full = path.startsWith(u'/') ? path : dataFile(path);
        const scripting::DataFile file = scripting::ChosenDataFile(full);
        QCOMPARE(file.problem.isEmpty(), accepted);
        // An accepted path comes back unchanged, a refused one as an empty path with the problem
        // filled in. Callers can thus go by either field.
        QCOMPARE(file.path, accepted ? full : QString());
        QVERIFY(!scripting::ChosenDataFile(QStringLiteral("Reports/a.txt")).problem.isEmpty()); // relative
    }

    // Every file built-in refuses a name that is not one plain name with its own code and a
    // message that says why, writes and removes nothing, and the script goes on.
    void fileBuiltinsRefuseOtherNames_data()
    {
        // The statement to run, its expected code and, for a function, what it returns when
        // refused. A call that starts with "Print" is treated by the test as a function whose
        // result appears in the output.
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("result");
        QTest::newRow("WriteFile, climbing file")
            << QStringLiteral("WriteFile(\"../escaped.txt\", \"Reports\", \"x\")") << "46B" << QString();
        QTest::newRow("WriteFile, absolute folder")
            << QStringLiteral("WriteFile(\"escaped.txt\", \"/tmp\", \"x\")") << "46B" << QString();
        QTest::newRow("ReadFile, path")
            << QStringLiteral("Print ReadFile(\"Reports/keep.txt\", \"Scripts\")") << "46C" << QString();
        QTest::newRow("ReadFile, parent folder")
            << QStringLiteral("Print ReadFile(\"keep.txt\", \"..\")") << "46C" << QString();
        QTest::newRow("DeleteFile, climbing")
            << QStringLiteral("DeleteFile(\"../Reports/keep.txt\", \"Scripts\")") << "46D" << QString();
        QTest::newRow("ListFiles, path")
            << QStringLiteral("Print ListFiles(\"Reports/..\", \"\")") << "46E" << QString();
        // An empty folder name is an error with a code, unlike a well-formed name of a folder that
        // does not exist, for which listFiles() expects an empty list and no code.
        QTest::newRow("ListFiles, empty folder name")
            << QStringLiteral("Print ListFiles(\"\", \"\")") << "46E" << QString();
        QTest::newRow("AppendBatchLine, path")
            << QStringLiteral("AppendBatchLine(\"../Scripts/a.bas\", 5)") << "470" << QString();
        // 252 letters and the four characters of ".bas" make 256, one past the 255 that
        // nameRule_data() gives as the longest name.
        QTest::newRow("AppendBatchLine, name past the longest")
            << QStringLiteral("AppendBatchLine(\"%1.bas\", 5)").arg(QString(252, u'n')) << "470" << QString();
    }
    void fileBuiltinsRefuseOtherNames()
    {
        QFETCH(QString, call);
        QFETCH(QString, code);
        QFETCH(QString, result);
        const QString keep = dataFile(QStringLiteral("Reports/keep.txt"));
        // makeFile() wants a path relative to the environment's root, hence the conversion. The
        // file is the bait: "Reports/keep.txt", "../Reports/keep.txt" and "keep.txt" in ".." all
        // aim near it, and it must still exist after the run.
        m_env->makeFile(QDir(m_env->root()).relativeFilePath(keep), "kept");

        // The second statement shows that a refusal does not end the script: its print has to
        // follow in the output whatever the call did.
        const Outcome outcome = run(lines({call, QStringLiteral("Print \"goes on\"")}));
        QCOMPARE(outcome.runtimeError, QString());
        QCOMPARE(outcome.codes, QStringList{code});
        // A printed function adds a line of its own even when refused, since it returns the empty
        // text. A statement such as DeleteFile prints nothing, so only "goes on" is expected.
        const QStringList expected = call.startsWith(QLatin1String("Print"))
                                         ? QStringList{result, QStringLiteral("goes on")}
                                         : QStringList{QStringLiteral("goes on")};
        QCOMPARE(outcome.output, printed(expected));
        const QString message = prompter().messages().constLast();
        // The user must be told the reason itself. The wording "has been trapped" would mean that
        // the refusal came out as a general error message instead.
        QVERIFY2(!message.contains(QLatin1String("has been trapped")), qPrintable(message));
        QVERIFY(QFile::exists(keep));
        QVERIFY(!QFile::exists(m_env->documents() + QStringLiteral("/escaped.txt")));
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/escaped.txt")));
        // Checked for all rows, though it matters for the AppendBatchLine ones: a refused name
        // must not leave a row in the batch list.
        QVERIFY(m_host->batchRows.isEmpty());
    }

    // A name or address holding Chr(0) is a run-time error that says so, the call doing
    // nothing: the system would take the text to end at the NUL and reach another file or host
    // (a write that went nowhere, a read of "", a page of 127.0.0.1 for an address of another
    // host). The message shows no NUL of its own, so it is read whole.
    void nulInANameOrAddress_data()
    {
        QTest::addColumn<QString>("call");
        // Script text that closes one literal, adds the NUL and opens the next. In a row it yields
        // "keep.txt" & Chr(0) & "x", so the NUL arises when the script runs and is never part of
        // its source.
        const QString nul = QStringLiteral(" & Chr(0) & ");
        QTest::newRow("WriteFile, file name")
            << QStringLiteral("WriteFile(\"keep.txt\"%1\".bas\", \"Reports\", \"x\")").arg(nul);
        QTest::newRow("WriteFile, folder name")
            << QStringLiteral("WriteFile(\"keep.txt\", \"Reports\"%1\"x\", \"x\")").arg(nul);
        QTest::newRow("ReadFile, file name")
            << QStringLiteral("Print ReadFile(\"keep.txt\"%1\"x\", \"Reports\")").arg(nul);
        QTest::newRow("ReadFile, folder name")
            << QStringLiteral("Print ReadFile(\"keep.txt\", \"Reports\"%1\"\")").arg(nul);
        QTest::newRow("DeleteFile, file name")
            << QStringLiteral("DeleteFile(\"keep.txt\"%1\"x\", \"Reports\")").arg(nul);
        QTest::newRow("DeleteFile, folder name")
            << QStringLiteral("DeleteFile(\"keep.txt\", \"Reports\"%1\"x\")").arg(nul);
        QTest::newRow("ListFiles, folder name")
            << QStringLiteral("Print ListFiles(\"Reports\"%1\"x\", \"\")").arg(nul);
        QTest::newRow("AppendBatchLine") << QStringLiteral("AppendBatchLine(\"a.bas\"%1\"x\", 5)").arg(nul);
        QTest::newRow("Launch") << QStringLiteral("Launch(\"Help\"%1\"x\")").arg(nul);
        // arg() fills the lowest marker, so only %1 is replaced here and %2 stays in the text. The
        // test puts the server's address there, because no server is running yet when the rows are
        // built.
        QTest::newRow("GetHTTP")
            << QStringLiteral("Print GetHTTP(\"http://%2\"%1\".evil.example/page\")").arg(nul);
    }
    void nulInANameOrAddress()
    {
        QFETCH(QString, call);
        TestHttpServer server;
        QVERIFY(server.isListening());
        // Gives the server a page to hand out, so that a request sent by mistake would succeed and
        // be seen in the count of requests further down.
        server.setPage(QStringLiteral("/page"), 200, "text/plain", "fetched");
        call.replace(QLatin1String("%2"), server.hostAndPort());
        const QString keep = dataFile(QStringLiteral("Reports/keep.txt"));
        // Where a name is cut at the NUL, "keep.txt" in "Reports" is what remains. A write would
        // replace this file and a delete would remove it, so its contents are compared at the end.
        m_env->makeFile(QDir(m_env->root()).relativeFilePath(keep), "kept");

        // The error is caught in the script, because both its number and its message are of
        // interest and the run must be seen to go on after End Try.
        const Outcome outcome =
            run(lines({QStringLiteral("Try"), call, QStringLiteral("Catch e"),
                       QStringLiteral("Print e.ErrorNumber"), QStringLiteral("Print e.Message"),
                       QStringLiteral("End Try"), QStringLiteral("Print \"goes on\"")}));
        QCOMPARE(outcome.runtimeError, QString());
        // No code is expected, in contrast to the refusals in fileBuiltinsRefuseOtherNames(): a
        // NUL is reported to the script as an exception, not to the user as a message.
        QCOMPARE(outcome.codes, QStringList());
        const QStringList shown = outcome.output.split(PlatformLineEnd());
        // The output starts with a line end, so the split gives an empty first item, then the
        // number, the message and "goes on". A fifth item would mean that the call itself had
        // printed something.
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown.at(1), QStringLiteral("4"));
        QVERIFY2(shown.at(2).contains(QLatin1String("holds the character Chr(0)")) &&
                     !shown.at(2).contains(QChar(0)),
                 qPrintable(shown.at(2)));
        QCOMPARE(shown.at(3), QStringLiteral("goes on"));
        QCOMPARE(server.requests().size(), 0);
        QFile kept(keep);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("kept"));
        QVERIFY(m_host->batchRows.isEmpty());
        QCOMPARE(m_host->opened, QStringList());
    }

    // A symbolic link never leads a file built-in out of its folder: not a file that is a link
    // (to a file elsewhere, or to nothing yet), not a category folder that is a link. Each
    // escape is refused with the built-in's code and the file outside stays as it was; a link
    // to a file of the same folder still reads.
    void linksLeadingOutRefused_data()
    {
        QTest::addColumn<QString>("call");
        // An empty code marks the one row that must succeed, and the test takes its other
        // expectations from that too.
        QTest::addColumn<QString>("code");
        QTest::newRow("ReadFile, file link") << "Print ReadFile(\"secret.txt\", \"Scripts\")" << "46C";
        QTest::newRow("ReadFile, folder link") << "Print ReadFile(\"secret.txt\", \"Linked\")" << "46C";
        QTest::newRow("WriteFile, file link") << "WriteFile(\"secret.txt\", \"Scripts\", \"gone\")" << "46B";
        QTest::newRow("WriteFile, link to nothing") << "WriteFile(\"dangling.txt\", \"Scripts\", \"x\")" << "46B";
        QTest::newRow("WriteFile, folder link") << "WriteFile(\"made.txt\", \"Linked\", \"x\")" << "46B";
        QTest::newRow("DeleteFile, file link") << "DeleteFile(\"secret.txt\", \"Scripts\")" << "46D";
        QTest::newRow("DeleteFile, folder link") << "DeleteFile(\"secret.txt\", \"Linked\")" << "46D";
        QTest::newRow("ListFiles, folder link") << "Print ListFiles(\"Linked\", \"\")" << "46E";
        // GetFile takes its file from the dialog, so the path to the link is queued in the test.
        // The queue is filled for all rows, but this is the only one that opens a dialog.
        QTest::newRow("GetFile, file link") << "Print GetFile()" << "3EA";
        QTest::newRow("link inside the folder") << "Print ReadFile(\"alias.txt\", \"Scripts\")" << "";
    }
    void linksLeadingOutRefused()
    {
        QFETCH(QString, call);
        QFETCH(QString, code);
        // A folder beside the data folders but still inside the temporary environment, so that
        // whatever slips through a link can be seen and is removed with the rest.
        const QString outside = m_env->root() + QStringLiteral("/outside");
        const QString secret = m_env->makeFile(QStringLiteral("outside/secret.txt"), "secret");
        // QFile::link() takes the target first and the link's own path second. All link names used
        // here are plain ones, so the name rule lets them pass and only a look at the disk can
        // tell them apart.
        QVERIFY(QFile::link(secret, dataFile(QStringLiteral("Scripts/secret.txt"))));
        // The target does not exist. Opening such a link for writing would create the file at the
        // far end, which is why a test for an existing target is not enough to catch it.
        QVERIFY(QFile::link(outside + QStringLiteral("/dangling.txt"), dataFile(QStringLiteral("Scripts/dangling.txt"))));
        QVERIFY(QFile::link(outside, dataFile(QStringLiteral("Linked"))));
        m_env->makeFile(QDir(m_env->root()).relativeFilePath(dataFile(QStringLiteral("Scripts/real.txt"))), "inside");
        // Both ends lie in Scripts, so this link leads nowhere it should not. It guards against
        // refusing links altogether.
        QVERIFY(QFile::link(dataFile(QStringLiteral("Scripts/real.txt")), dataFile(QStringLiteral("Scripts/alias.txt"))));
        prompter().queueFile(dataFile(QStringLiteral("Scripts/secret.txt")));

        const Outcome outcome = run(lines({call, QStringLiteral("Print \"goes on\"")}));
        QCOMPARE(outcome.runtimeError, QString());
        // Exactly one code per refused call: the list would differ if a built-in reported the same
        // refusal twice or went on to a second failure.
        QCOMPARE(outcome.codes, code.isEmpty() ? QStringList() : QStringList{code});
        const QString shown = code.isEmpty() ? QStringLiteral("inside") : QString();
        QCOMPARE(outcome.output, call.startsWith(QLatin1String("Print"))
                                     ? printed({shown, QStringLiteral("goes on")})
                                     : printed({QStringLiteral("goes on")}));
        if (!code.isEmpty())
            QVERIFY(prompter().messages().constLast().contains(QLatin1String("through a link")));
        QFile kept(secret);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("secret"));
        // secret.txt must be alone in the outer folder. A dangling.txt here would come from
        // writing through the file link, a made.txt from writing through the folder link.
        QCOMPARE(QDir(outside).entryList(QDir::Files), QStringList{QStringLiteral("secret.txt")});
    }

    // A script never writes, replaces or deletes the program's own files: the database and its
    // journals, the preferences (their folders are read only for scripts), nor the file of the
    // database the program has open wherever it lies. Each call is refused with its code and
    // a message that names the file, and the file stays as it was.
    void programsOwnFilesKept_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("code");
        // Path below the data folder of the file that must be left alone. The test looks for it in
        // the message and compares its contents, and for SaveFile it is also the file chosen in
        // the dialog.
        QTest::addColumn<QString>("file");
        QTest::newRow("the database replaced") << "WriteFile(\"QV8_DATABASE.rsd\", \"Database\", \"x\")"
                                               << "46B"
                                               << "Database/QV8_DATABASE.rsd";
        QTest::newRow("its journal deleted") << "DeleteFile(\"QV8_DATABASE.rsd-wal\", \"Database\")"
                                             << "46D"
                                             << "Database/QV8_DATABASE.rsd-wal";
        QTest::newRow("its shared memory deleted") << "DeleteFile(\"QV8_DATABASE.rsd-shm\", \"Database\")"
                                                   << "46D"
                                                   << "Database/QV8_DATABASE.rsd-shm";
        QTest::newRow("the preferences replaced") << "WriteFile(\"quorvan8.prf\", \"Preferences\", \"x\")"
                                                  << "46B"
                                                  << "Preferences/quorvan8.prf";
        // The name is not that of an existing file, so this refusal has to come from the folder,
        // not from a list of protected files.
        QTest::newRow("a file added to the preferences") << "WriteFile(\"more.prf\", \"Preferences\", \"x\")"
                                                         << "46B"
                                                         << "Preferences/more.prf";
        QTest::newRow("the database chosen in the save dialog") << "SaveFile(\"x\")"
                                                                << "405"
                                                                << "Database/QV8_DATABASE.rsd";
        QTest::newRow("the open database, in another folder") << "WriteFile(\"open.rsd\", \"Sandbox\", \"x\")"
                                                              << "46B"
                                                              << "Sandbox/open.rsd";
        // Nothing by this name exists when the call is made, so the refusal cannot depend on
        // finding the file. It has to follow from the name of the open database and the ending.
        QTest::newRow("the open database's journal, not there yet")
            << "WriteFile(\"open.rsd-journal\", \"Sandbox\", \"x\")"
            << "46B"
            << "Sandbox/open.rsd-journal";
    }
    void programsOwnFilesKept()
    {
        QFETCH(QString, call);
        QFETCH(QString, code);
        QFETCH(QString, file);
        // These are plain files holding "kept", not real databases, so a refusal can only rest on
        // where they lie and what they are called.
        for (const char *name : {"Database/QV8_DATABASE.rsd", "Database/QV8_DATABASE.rsd-wal",
                                 "Database/QV8_DATABASE.rsd-shm", "Preferences/quorvan8.prf"})
            m_env->makeFile(QDir(m_env->root()).relativeFilePath(dataFile(QString::fromLatin1(name))),
                            "kept");
        QDir().mkpath(dataFile(QStringLiteral("Sandbox")));
        // Sandbox is an ordinary folder that scripts may write to, as the last check of this test
        // shows. The one thing that protects open.rsd is that the program has it open.
        auto open = std::make_unique<Database>();
        QVERIFY(open->Connect(dataFile(QStringLiteral("Sandbox/open.rsd"))));
        // Creating and committing a table puts real contents in the file, and gives the query
        // after the run something to find.
        QVERIFY(open->SQLExecute(QStringLiteral("create table T (A)")) && open->Commit());
        // Ownership passes to GlobalModule, and the local pointer is empty from here on. Later use
        // has to go through GlobalModule::db().
        GlobalModule::setDb(std::move(open));
        if (call.startsWith(QLatin1String("SaveFile")))
            prompter().queueFile(dataFile(file));
        const QString path = dataFile(file);
        // Opens the file anew at each call, so it reads what is on disk at that moment. A file
        // that cannot be opened gives empty bytes, which is why existence is recorded separately
        // in existed.
        const auto contents = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray before = contents();
        const bool existed = QFileInfo::exists(path);

        const Outcome outcome = run(lines({call, QStringLiteral("Print \"goes on\"")}));
        QCOMPARE(outcome.runtimeError, QString());
        QCOMPARE(outcome.codes, QStringList{code});
        QCOMPARE(outcome.output, printed({QStringLiteral("goes on")}));
        QVERIFY2(prompter().messages().constLast().contains(QDir::toNativeSeparators(path)),
                 qPrintable(prompter().messages().constLast()));
        QCOMPARE(QFileInfo::exists(path), existed);
        if (existed)
            QCOMPARE(contents(), before);
        // Unchanged bytes alone would not show that the connection survived, so the open database
        // must still answer a query on the table made above.
        QVERIFY(GlobalModule::db()->SQLSelect(QStringLiteral("select count(*) from T")));
        // The database is program-wide and would otherwise stay set for later tests, pointing into
        // a folder that cleanup() is about to drop.
        GlobalModule::setDb(nullptr);
        // What scripts may write still takes a file beside the open database.
        QCOMPARE(run(QStringLiteral("WriteFile(\"notes.txt\", \"Sandbox\", \"x\")")).codes, QStringList());
    }

    void writeReadAndDelete()
    {
        const QString text = QStringLiteral("first line\r\nzweite Zeile, Größe\n");
        m_host->output().clear();
        // The first text mixes CR LF with a lone LF, so any conversion of line ends would make the
        // comparison False. "short" then replaces a longer text, and the brackets would show any
        // tail left over. Deleting twice is no failure, and reading a missing file or folder
        // returns a sentence instead of raising a code.
        const Outcome outcome = run(lines({
            QStringLiteral(
                "Dim t As String = \"first line\" & Chr(13) & Chr(10) & \"zweite Zeile, Größe\" & Chr(10)"),
            QStringLiteral("WriteFile(\"notes.txt\", \"Reports\", t)"),
            QStringLiteral("Print ReadFile(\"notes.txt\", \"Reports\") = t"),
            QStringLiteral("WriteFile(\"notes.txt\", \"Reports\", \"short\")"),
            QStringLiteral("Print \"[\" & ReadFile(\"notes.txt\", \"Reports\") & \"]\""),
            QStringLiteral("DeleteFile(\"notes.txt\", \"Reports\")"),
            QStringLiteral("DeleteFile(\"notes.txt\", \"Reports\")"),
            QStringLiteral("Print ReadFile(\"notes.txt\", \"Reports\")"),
            QStringLiteral("Print ReadFile(\"notes.txt\", \"No Such Folder\")"),
        }));
        QCOMPARE(outcome.runtimeError, QString());
        QCOMPARE(outcome.codes, QStringList());
        QCOMPARE(outcome.output, printed({QStringLiteral("True"), QStringLiteral("[short]"),
                                          QStringLiteral("Error: File does not exist."),
                                          QStringLiteral("Error: File does not exist.")}));
        QVERIFY(!QFile::exists(dataFile(QStringLiteral("Reports/notes.txt"))));
        // None of these calls may ask or tell the user anything, not even the second DeleteFile or
        // the failed reads.
        QCOMPARE(prompter().requests().size(), 0);

        // The bytes on disk are the text as UTF-8, with no line end added.
        run(QStringLiteral("WriteFile(\"notes.txt\", \"Reports\", \"%1\")").arg(QStringLiteral("Größe")));
        QFile file(dataFile(QStringLiteral("Reports/notes.txt")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // "Größe" has five characters and seven bytes in UTF-8, two each for ö and ß, so bytes in
        // any one-byte encoding would fail here. The comparison takes in the whole file, which
        // rules out an added line end or byte order mark.
        QCOMPARE(file.readAll(), QStringLiteral("Größe").toUtf8());
        Q_UNUSED(text);
    }

    // A file whose text would pass a text's length fails the call with run-time error 5: one
    // that cannot fit by its size is refused unread, another once the text it gives is too long.
    void readFileKeepsToTheTextLength_data()
    {
        QTest::addColumn<qint64>("size");
        // Valid UTF-8 spends at most three bytes on one UTF-16 unit. 200 Mi bytes thus give at
        // least 66.6 Mi units, while 70 Mi bytes might give as few as 23.3 Mi. The size settles
        // the matter for the first row only, and the second file has to be read.
        QTest::newRow("too big to look at") << qint64(200) * 1024 * 1024;
        QTest::newRow("too long once read") << qint64(70) * 1024 * 1024;
    }
    void readFileKeepsToTheTextLength()
    {
        QFETCH(qint64, size);
        QFile file(dataFile(QStringLiteral("Scripts/big.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Zero bytes decode to one character each, so the 70 Mi row really does produce a text of
        // 70 Mi characters.
        QVERIFY(file.resize(size)); // a file of zero bytes that takes no room on disk
        file.close();
        const Outcome outcome = run(lines({QStringLiteral("Try"),
                                           QStringLiteral("Print Len(ReadFile(\"big.txt\", \"Scripts\"))"),
                                           QStringLiteral("Catch e"), QStringLiteral("Print e.ErrorNumber"),
                                           QStringLiteral("Print e.Message"), QStringLiteral("End Try")}));
        QCOMPARE(outcome.runtimeError, QString());
        // Compares only the start, as the message follows on the next line. If the read had
        // succeeded, the length would be printed here in place of the error number.
        QVERIFY2(outcome.output.startsWith(printed({QStringLiteral("5")})), qPrintable(outcome.output));
        QVERIFY2(outcome.output.contains(QLatin1String("big.txt\" is too long to read")), qPrintable(outcome.output));
    }

    // A long text is written a slice at a time, the run yielding between slices; Stop on the
    // way leaves the file as it was and nothing beside it.
    void stoppedWriteLeavesTheFile()
    {
        const QString path = dataFile(QStringLiteral("Scripts/kept.txt"));
        QFile before(path);
        QVERIFY(before.open(QIODevice::WriteOnly) && before.write("before") == 6);
        before.close();
        // Built by hand instead of through run(), which keeps its engine to itself and so offers
        // no way to stop it.
        scripting::Scripter scripter(*m_host);
        script::Engine engine;
        engine.setContext(&scripter);
        // Doubling "x" 25 times gives 2 to the power of 25, or 33,554,432 characters. The Print
        // after the loop is the signal that the next statement is the write.
        engine.setSource(lines({QStringLiteral("Dim s As String = \"x\""), QStringLiteral("For i As Integer = 1 To 25"),
                                QStringLiteral("s = s & s"), QStringLiteral("Next"), QStringLiteral("Print 1"),
                                QStringLiteral("WriteFile(\"kept.txt\", \"Scripts\", s)")}));
        const QDir scripts(dataFile(QStringLiteral("Scripts")));
        bool writing = false, stoppedWhileWriting = false;
        // The run yields at most every 40 ms, and a fast machine writes the whole text sooner:
        // waiting past that here makes the write's first slice yield, whatever the machine.
        engine.onPrint = [&](const QString &) {
            writing = true;
            QThread::msleep(60);
        };
        engine.onYield = [&] {
            // Yields during the doubling loop are passed over, since writing is not set until the
            // Print. The second flag makes sure that the engine is stopped once, however often it
            // yields.
            if (writing && !stoppedWhileWriting) {
                stoppedWhileWriting = true;
                engine.stop();
            }
        };
        engine.run();
        // Without this the test could pass on a run where the write was finished before any yield,
        // and nothing had been shown about stopping.
        QVERIFY(stoppedWhileWriting);
        QCOMPARE(engine.state(), script::Engine::Aborted);
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), QByteArray("before"));
        // The pattern with its star, together with Hidden, also finds a temporary file named after
        // the target, so a half-written one left behind would make the list longer.
        QCOMPARE(scripts.entryList({QStringLiteral("kept.txt*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("kept.txt")});
    }

    void writeMakesNoFolder()
    {
        // "Invented" is a plain name and passes the name rule, so what is refused is the missing
        // folder. Code and message go to the user, and the script carries on.
        const Outcome outcome = run(lines(
            {QStringLiteral("WriteFile(\"a.txt\", \"Invented\", \"x\")"), QStringLiteral("Print \"on\"")}));
        QCOMPARE(outcome.codes, QStringList{QStringLiteral("46B")});
        QCOMPARE(outcome.output, printed({QStringLiteral("on")}));
        QVERIFY(!QFileInfo::exists(dataFile(QStringLiteral("Invented"))));
        QVERIFY(prompter().messages().constLast().contains(QLatin1String("\"Invented\"")));
    }

    void listFiles_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QStringList>("names");
        // Everything the test puts into Scripts. The last entry is a folder in spite of its
        // ending, and ListFiles is expected to name it like the files.
        const QStringList all = {QStringLiteral("a.bas"), QStringLiteral("B.Bas"), QStringLiteral("c.txt"),
                                 QStringLiteral("old.bas")};
        // The ending is compared without regard to case in either direction: ".BAS" finds both
        // "a.bas" and "B.Bas".
        QTest::newRow("ending in capitals")
            << "Scripts"
            << ".BAS"
            << QStringList{QStringLiteral("a.bas"), QStringLiteral("B.Bas"), QStringLiteral("old.bas")};
        QTest::newRow("empty ending lists sub-folders too") << "Scripts"
                                                            << "" << all;
        // "a.bas" ends in ".bas" but not in ".ebas", so the ending must match as a whole, with its
        // dot.
        QTest::newRow("no match") << "Scripts"
                                  << ".ebas" << QStringList();
        QTest::newRow("empty folder") << "Reports"
                                      << "" << QStringList();
        QTest::newRow("missing folder") << "Missing"
                                        << "" << QStringList();
    }
    void listFiles()
    {
        QFETCH(QString, folder);
        QFETCH(QString, ending);
        QFETCH(QStringList, names);
        // Opening for writing creates the file, and the temporary QFile closes it at the end of
        // the statement, leaving an empty file behind.
        for (const char *name : {"a.bas", "B.Bas", "c.txt"})
            QVERIFY(
                QFile(dataFile(QStringLiteral("Scripts/") + QLatin1String(name))).open(QIODevice::WriteOnly));
        QDir().mkpath(dataFile(QStringLiteral("Scripts/old.bas")));

        const Outcome outcome = run(QStringLiteral("Dim s As String = ListFiles(%1, %2)\nPrint s")
                                        .arg(quoted(folder), quoted(ending)));
        QCOMPARE(outcome.codes, QStringList());
        // Print puts a line end before the text even if the list is empty. It is cut off here so
        // that the rest is exactly what ListFiles returned.
        QVERIFY(outcome.output.startsWith(PlatformLineEnd()));
        const QString list = outcome.output.mid(PlatformLineEnd().size());
        // Each name is followed by a TAB, the last one too; the order is the file system's.
        QVERIFY(list.isEmpty() || list.endsWith(u'\t'));
        // The TAB after the last name would give an empty item at the end, which SkipEmptyParts
        // drops. Both lists are then sorted, since the order on disk is not fixed.
        QStringList got = list.split(u'\t', Qt::SkipEmptyParts);
        got.sort();
        names.sort();
        QCOMPARE(got, names);
    }

    void appendBatchLine()
    {
        run(lines({QStringLiteral("AppendBatchLine(\"Trend.bas\", 7)"),
                   QStringLiteral("AppendBatchLine(\"Night.bat\", -3)")}));
        // A row holds three texts: its number, the file name and the value as passed, where a
        // negative one is taken too. The numbers start at 1.
        QCOMPARE(m_host->batchRows,
                 (QList<scriptfiles::BatchRow>{
                     {QStringLiteral("1"), QStringLiteral("Trend.bas"), QStringLiteral("7")},
                     {QStringLiteral("2"), QStringLiteral("Night.bat"), QStringLiteral("-3")}}));
        // Numbered after the count of rows, whatever numbers the rows show.
        m_host->batchRows = {{QStringLiteral("9"), QStringLiteral("a.bas"), QStringLiteral("5")},
                             {QStringLiteral("9"), QStringLiteral("b.bas"), QStringLiteral("5")},
                             {QStringLiteral("1"), QStringLiteral("c.bas"), QStringLiteral("5")}};
        // With three rows there, the new one gets 4, not 10 (one past the highest number) nor 2
        // (one past the last). The file named need not exist for the row to be added.
        run(QStringLiteral("AppendBatchLine(\"Missing.ebas\", 60)"));
        QCOMPARE(m_host->batchRows.constLast(),
                 (scriptfiles::BatchRow{QStringLiteral("4"), QStringLiteral("Missing.ebas"),
                                        QStringLiteral("60")}));
    }

    void fileDialogs()
    {
        const QString report = dataFile(QStringLiteral("Reports/picked.txt"));
        m_env->makeFile(QDir(m_env->root()).relativeFilePath(report), "line one\nline two");
        // Answers are used up in the order of the script's calls: a file for the first GetFile,
        // Cancel for the second, then the same pair for SaveFile.
        prompter().queueFile(report);
        prompter().queueFileCancel();
        prompter().queueFile(dataFile(QStringLiteral("Reports/saved.txt")));
        prompter().queueFileCancel();
        const Outcome outcome = run(lines({
            QStringLiteral("Print GetFile()"),
            QStringLiteral("Print \"[\" & GetFile() & \"]\""),
            QStringLiteral("SaveFile(\"no line end\")"),
            QStringLiteral("SaveFile(\"cancelled\")"),
        }));
        QCOMPARE(outcome.codes, QStringList());
        // A cancelled GetFile returns the empty text and reports no code, so a script cannot tell
        // it from an empty file. The line feed inside the file comes through unchanged.
        QCOMPARE(outcome.output, printed({QStringLiteral("line one\nline two"), QStringLiteral("[]")}));
        QFile saved(dataFile(QStringLiteral("Reports/saved.txt")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("no line end"));

        const auto opens = prompter().requestsOf(Kind::OpenFile);
        // The cancelled dialog counts as well, as the prompter records what was asked and not how
        // it was answered.
        QCOMPARE(opens.size(), 2);
        QCOMPARE(opens[0].file.title, QStringLiteral("Load File"));
        QCOMPARE(opens[0].file.prompt, QStringLiteral("Select file to load"));
        QCOMPARE(opens[0].file.actionCaption, QStringLiteral("Select"));
        QVERIFY(opens[0].file.filters.constFirst().startsWith(QLatin1String("text/plain")));
        const auto saves = prompter().requestsOf(Kind::SaveFile);
        QCOMPARE(saves.size(), 2);
        QCOMPARE(saves[0].file.title, QStringLiteral("Save File"));
        QCOMPARE(saves[0].file.prompt, QStringLiteral("Select file to save"));
        // The save dialog offers neither a type filter nor a name, so both must be empty rather
        // than carried over from the load dialog.
        QVERIFY(saves[0].file.filters.isEmpty());
        QVERIFY(saves[0].file.suggestedName.isEmpty());
    }

    void fileDialogsKeepToTheDataFolders()
    {
        const QString outside = m_env->makeFile(QStringLiteral("Desktop/secret.txt"), "secret");
        // The dialog itself lets the user pick any place, so the check has to come after the
        // choice: once for an existing file to load, once for a new one to save.
        prompter().queueFile(outside);
        prompter().queueFile(m_env->desktop() + QStringLiteral("/written.txt"));
        const Outcome outcome =
            run(lines({QStringLiteral("Print \"[\" & GetFile() & \"]\""), QStringLiteral("SaveFile(\"x\")"),
                       QStringLiteral("Print \"on\"")}));
        QCOMPARE(outcome.codes, (QStringList{QStringLiteral("3EA"), QStringLiteral("405")}));
        QCOMPARE(outcome.output, printed({QStringLiteral("[]"), QStringLiteral("on")}));
        QVERIFY(!QFile::exists(m_env->desktop() + QStringLiteral("/written.txt")));
    }

    void iMessage_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("answer");          // Answer
        QTest::addColumn<QStringList>("buttons"); // action, alternate, cancel captions
        QTest::addColumn<int>("icon");            // PromptIcon
        QTest::addColumn<int>("result");
        // The code is a sum: the button set in the low part, the icon in steps of 16 and the
        // default button in steps of 256. So 36 is 32 + 4, Question with Yes and No, and 276 is
        // 256 + 16 + 4, Stop with the same buttons and the second one as default.
        const auto yes = QStringLiteral("Yes"), no = QStringLiteral("No"), ok = QStringLiteral("OK"),
                   cancel = QStringLiteral("Cancel");
        QTest::newRow("36, Yes") << 36 << int(Answer::Action) << QStringList{yes, no, {}}
                                 << int(PromptIcon::Question) << 6;
        QTest::newRow("36, No") << 36 << int(Answer::Alternate) << QStringList{yes, no, {}}
                                << int(PromptIcon::Question) << 7;
        // There is no Cancel button to report here, so closing the dialog counts as No and gives
        // 7.
        QTest::newRow("36, closed") << 36 << int(Answer::Cancel) << QStringList{yes, no, {}}
                                    << int(PromptIcon::Question) << 7;
        // The default button always takes the action place in these rows. With the second one as
        // default, No and Yes swap places, and an Action answer therefore gives 7 and not 6. The
        // result follows the caption, not the position.
        QTest::newRow("276, No is the default")
            << 276 << int(Answer::Action) << QStringList{no, yes, {}} << int(PromptIcon::Stop) << 7;
        QTest::newRow("308, Yes") << 308 << int(Answer::Alternate) << QStringList{no, yes, {}}
                                  << int(PromptIcon::Caution) << 6;
        QTest::newRow("0, OK") << 0 << int(Answer::Action) << QStringList{ok, {}, {}} << int(PromptIcon::None)
                               << 1;
        QTest::newRow("65, Cancel") << 65 << int(Answer::Cancel) << QStringList{ok, {}, cancel}
                                    << int(PromptIcon::Note) << 2;
        QTest::newRow("3, Cancel") << 3 << int(Answer::Cancel) << QStringList{yes, no, cancel}
                                   << int(PromptIcon::None) << 2;
        // 514 is 512 + 2: Abort, Retry and Ignore with the third as default. Ignore moves to the
        // action place, and Abort and Retry keep their order in the two that are left.
        QTest::newRow("514, Ignore is the default")
            << 514 << int(Answer::Action)
            << QStringList{QStringLiteral("Ignore"), QStringLiteral("Abort"), QStringLiteral("Retry")}
            << int(PromptIcon::None) << 5;
        QTest::newRow("5, Retry") << 5 << int(Answer::Action)
                                  << QStringList{QStringLiteral("Retry"), {}, cancel} << int(PromptIcon::None)
                                  << 4;
    }
    void iMessage()
    {
        QFETCH(int, code);
        QFETCH(int, answer);
        QFETCH(QStringList, buttons);
        QFETCH(int, icon);
        QFETCH(int, result);
        // The enums travel through the test table as plain int, which needs no registration with
        // Qt's meta-type system, and are cast back here.
        prompter().queueAnswer(Answer(answer));
        const Outcome outcome = run(QStringLiteral("Print IMessage(\"Go on?\", %1)").arg(code));
        QCOMPARE(outcome.output, printed({QString::number(result)}));
        const auto asked = prompter().requestsOf(Kind::Ask);
        QCOMPARE(asked.size(), 1);
        const Question &q = asked[0].question;
        QCOMPARE(q.message, QStringLiteral("Go on?"));
        QCOMPARE(q.title, QString());
        // The captions are compared as one list in the order action, alternate, cancel. An empty
        // caption stands for a button that is not shown.
        QCOMPARE((QStringList{q.actionCaption, q.alternateCaption, q.cancelCaption}), buttons);
        QCOMPARE(int(q.icon), icon);
    }

    void msgDialog_data()
    {
        QTest::addColumn<int>("iconKind");
        QTest::addColumn<QString>("alternate");
        QTest::addColumn<bool>("showCancel");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("result");
        // The results are by place, not by caption as in IMessage: 0 for the action button, 1 for
        // the alternate and 2 for Cancel.
        QTest::newRow("action") << 2 << QString() << true << int(Answer::Action) << int(PromptIcon::Caution)
                                << 0;
        QTest::newRow("cancel") << 3 << QString() << true << int(Answer::Cancel) << int(PromptIcon::Stop)
                                << 2;
        QTest::newRow("alternate") << 4 << QStringLiteral("Later") << false << int(Answer::Alternate)
                                   << int(PromptIcon::Question) << 1;
        // Closing a dialog that has no Cancel button gives 0, the same as the action button, so a
        // script cannot tell the two apart.
        QTest::newRow("closed without Cancel")
            << 0 << QStringLiteral("Later") << false << int(Answer::Cancel) << int(PromptIcon::None) << 0;
        // 9 is not a known icon kind and must leave the icon of a default-made Question. The
        // expected value is read from there, so the row holds even if that default changes.
        QTest::newRow("unknown icon keeps the default")
            << 9 << QString() << false << int(Answer::Action) << int(Question().icon) << 0;
    }
    void msgDialog()
    {
        QFETCH(int, iconKind);
        QFETCH(QString, alternate);
        QFETCH(bool, showCancel);
        QFETCH(int, answer);
        QFETCH(int, icon);
        QFETCH(int, result);
        prompter().queueAnswer(Answer(answer));
        // The first arg() fills %1 with the number and the second fills %2 and %3 together. The
        // alternate text goes in as a quoted literal, so an empty one becomes "" and means no such
        // button.
        const Outcome outcome =
            run(QStringLiteral("Print MsgDialog(\"Title\", %1, \"Main\", \"Small\", \"Do it\", %2, %3)")
                    .arg(iconKind)
                    .arg(quoted(alternate), showCancel ? QStringLiteral("True") : QStringLiteral("False")));
        QCOMPARE(outcome.output, printed({QString::number(result)}));
        const Question q = prompter().requestsOf(Kind::Ask).constFirst().question;
        QCOMPARE(q.title, QStringLiteral("Title"));
        QCOMPARE(q.message, QStringLiteral("Main"));
        QCOMPARE(q.explanation, QStringLiteral("Small"));
        QCOMPARE(q.actionCaption, QStringLiteral("Do it"));
        QCOMPARE(q.alternateCaption, alternate);
        QCOMPARE(q.cancelCaption, showCancel ? QStringLiteral("Cancel") : QString());
        QCOMPARE(int(q.icon), icon);
    }

    void inputAndChoice()
    {
        prompter().queueText(QStringLiteral("42"));
        // An empty answer and a cancelled dialog both print "[]". In the cancelled call the
        // default is "x", which must not be returned in place of what the user gave up.
        prompter().queueText(QString());
        prompter().queueTextCancel();
        // The prompter counts choices from 0, GetDropDown from 1: choice 3 is "d" and comes back
        // as 4, which leaves 0 free to mean cancelled.
        prompter().queueChoice(3);
        prompter().queueChoiceCancel();
        const Outcome outcome = run(lines({
            QStringLiteral("Print GetInput(\"How many?\", \"6\", 6, \"######\", \"Count\")"),
            QStringLiteral("Print \"[\" & GetInput(\"Name?\", \"\", 0, \"\", \"Name\") & \"]\""),
            QStringLiteral("Print \"[\" & GetInput(\"Name?\", \"x\", 0, \"\", \"Name\") & \"]\""),
            QStringLiteral("Print GetDropDown(\"Pick\", \"One of them\", \"Take\", \"a,b,,d\")"),
            QStringLiteral("Print GetDropDown(\"Pick\", \"One of them\", \"Take\", \"a,b,,d\")"),
        }));
        QCOMPARE(outcome.output, printed({QStringLiteral("42"), QStringLiteral("[]"), QStringLiteral("[]"),
                                          QStringLiteral("4"), QStringLiteral("0")}));
        const TextInput input = prompter().requestsOf(Kind::InputText).constFirst().input;
        QCOMPARE(input.title, QStringLiteral("Count"));
        QCOMPARE(input.prompt, QStringLiteral("How many?"));
        QCOMPARE(input.defaultValue, QStringLiteral("6"));
        QCOMPARE(input.maxLength, 6);
        QCOMPARE(input.mask, QStringLiteral("######"));
        const ChoiceInput choice = prompter().requestsOf(Kind::Choose).constFirst().choice;
        QCOMPARE(choice.title, QStringLiteral("Pick"));
        QCOMPARE(choice.buttonCaption, QStringLiteral("Take"));
        // The empty item between the two commas keeps its place. If it were dropped, "d" would be
        // third and the number returned would point to the wrong entry.
        QCOMPARE(choice.choices,
                 (QStringList{QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("d")}));
    }

    void messagesAndSounds()
    {
        const Outcome outcome = run(lines({QStringLiteral("Msg(\"Hello\")"), QStringLiteral("ShowVer"),
                                           QStringLiteral("Ring"), QStringLiteral("Print Len(GetEOL())")}));
        // Msg, ShowVer and Ring leave the output alone, so the printed length is all there is. It
        // is compared with the platform's own line end, as the length differs between systems.
        QCOMPARE(outcome.output, printed({QString::number(PlatformLineEnd().size())}));
        QCOMPARE(prompter().messages(),
                 (QStringList{QStringLiteral("Hello"), QStringLiteral("QV Script version 1.0.0")}));
        QCOMPARE(prompter().beeps(), 1);
    }

    void clipboardAndSpeech()
    {
        // Set on the host before the run, as if another program had filled the clipboard. The
        // second read must then give back what the script itself has stored.
        m_host->clipboard = QStringLiteral("from outside");
        Outcome outcome =
            run(lines({QStringLiteral("Print GetClipboard()"), QStringLiteral("SetClipboard(\"mine\")"),
                       QStringLiteral("Print GetClipboard()"), QStringLiteral("Say(\"one\")"),
                       QStringLiteral("Say(\"two\")")}));
        QCOMPARE(outcome.output, printed({QStringLiteral("from outside"), QStringLiteral("mine")}));
        QCOMPARE(m_host->spoken, (QStringList{QStringLiteral("one"), QStringLiteral("two")}));

        // Without a voice, Say tells why in plain words with its code, and the script goes on.
        m_host->speechFailure = QStringLiteral("No speech engine is installed on this computer.");
        // speechFailure makes the host turn down what is spoken. The message asserted below ends
        // in the bracketed form of the code, the second wording that run() looks for.
        outcome = run(lines({QStringLiteral("Say(\"three\")"), QStringLiteral("Print \"on\"")}));
        QCOMPARE(outcome.codes, QStringList{QStringLiteral("418")});
        QCOMPARE(prompter().messages().constLast(),
                 QStringLiteral("No speech engine is installed on this computer. (error code 418)"));
        QCOMPARE(outcome.output, printed({QStringLiteral("on")}));
    }

    void launch()
    {
        const QString app = m_env->makeFile(QStringLiteral("App/Help/index.html"), "<html/>");
        const QString doc = m_env->makeFile(QStringLiteral("Documents/letter.txt"), "x");
        // A relative name is looked up below the program's own folder, a full path is opened as it
        // stands. Unlike the file built-ins, Launch therefore accepts names with a slash.
        Outcome outcome = run(lines({QStringLiteral("Launch(\"Help/index.html\")"),
                                     QStringLiteral("Launch(%1)").arg(quoted(doc)),
                                     QStringLiteral("Launch(\"Help/missing.html\")")}));
        QCOMPARE(m_host->opened, (QStringList{app, doc}));
        QCOMPARE(outcome.codes, QStringList());
        // A missing file is reported with its full native path but without a code, whereas a file
        // that exists but cannot be opened gives code 417 in the second run below.
        QCOMPARE(
            prompter().messages(),
            QStringList{QDir::toNativeSeparators(m_env->appFolder() + QStringLiteral("/Help/missing.html")) +
                        QStringLiteral(" does not exist.")});

        m_host->openSucceeds = false;
        outcome = run(QStringLiteral("Launch(%1)").arg(quoted(doc)));
        QCOMPARE(outcome.codes, QStringList{QStringLiteral("417")});
    }

    void getHttp()
    {
        TestHttpServer server;
        QVERIFY(server.isListening());
        server.setPage(QStringLiteral("/page"), 200, "text/html", "<p>Grüße</p>");
        server.setPage(QStringLiteral("/gone"), 404, "text/plain", "not here");
        const QString refused = QStringLiteral("http://127.0.0.1:1/");
        // The reply's text is returned whatever its status, so the 404 page prints "not here". A
        // refused connection, a file address and a text that is no address all give the empty
        // text, with no code and no dialog.
        const Outcome outcome = run(lines({
            QStringLiteral("Print GetHTTP(%1)").arg(quoted(server.url(QStringLiteral("/page")).toString())),
            QStringLiteral("Print GetHTTP(%1)").arg(quoted(server.url(QStringLiteral("/gone")).toString())),
            QStringLiteral("Print \"[\" & GetHTTP(%1) & \"]\"").arg(quoted(refused)),
            QStringLiteral("Print \"[\" & GetHTTP(\"file:///etc/hostname\") & \"]\""),
            QStringLiteral("Print \"[\" & GetHTTP(\"not an address\") & \"]\""),
        }));
        QCOMPARE(outcome.codes, QStringList());
        QCOMPARE(outcome.output, printed({QStringLiteral("<p>Grüße</p>"), QStringLiteral("not here"),
                                          QStringLiteral("[]"), QStringLiteral("[]"), QStringLiteral("[]")}));
        QCOMPARE(prompter().requests().size(), 0);
        // Only the first two calls may reach the server, and each of them once.
        QCOMPARE(server.requests().size(), 2);
        QCOMPARE(server.requests()[0].method, QByteArray("GET"));
        QVERIFY(server.requests()[0].headers.value("user-agent").startsWith("Mozilla/5.0 (Macintosh;"));
    }

    // A big page is decoded a slice at a time with its work charged (each UTF-8 character
    // whole, however the slices fall), so the run polls all through it.
    void getHttpDecodesABigPageInSlices()
    {
        TestHttpServer server;
        // One repeat is 18 bytes and holds characters of one, two, three and four bytes, so slice
        // ends can fall inside a character. 300,000 repeats make 5,400,000 bytes.
        const QByteArray body = QByteArray("Grüße € \xf0\x9d\x84\x9e; ").repeated(300000);
        server.setPage(QStringLiteral("/big"), 200, "text/plain", body);
        const QString url = quoted(server.url(QStringLiteral("/big")).toString());
        QCOMPARE(run(QStringLiteral("Print GetHTTP(%1)").arg(url)).output,
                 printed({QString::fromUtf8(body)}));

        // The page is fetched a second time with an engine at hand, because run() does not give
        // out the step count.
        scripting::Scripter scripter(*m_host);
        script::Engine engine;
        engine.setContext(&scripter);
        engine.setSource(QStringLiteral("Dim t As String = GetHTTP(%1)").arg(url));
        engine.run();
        QCOMPARE(engine.state(), script::Engine::Completed);
        // At least one step for every 256 bytes, here 21,093. Without a charge for the decoding, a
        // script of one statement would come nowhere near that.
        QVERIFY2(engine.stepsOfLastRun() >= std::uint64_t(body.size() / 256),
                 qPrintable(QString::number(engine.stepsOfLastRun())));
    }

    // A server that sends slowly never holds the run: while GetHTTP waits the engine keeps
    // yielding, and a stop there ends the run at once, the reply left unread.
    void getHttpYieldsWhileItWaits()
    {
        TestHttpServer server;
        TestHttpServer::Page slow;
        slow.body = QByteArray(200, 'x');
        slow.dripMs = 100;
        server.setPage(QStringLiteral("/slow"), slow);
        scripting::Scripter scripter(*m_host);
        script::Engine engine;
        engine.setContext(&scripter);
        engine.setSource(QStringLiteral("Print Len(GetHTTP(%1))\nPrint \"after\"")
                             .arg(quoted(server.url(QStringLiteral("/slow")).toString())));
        // Hides the helper printed() inside this function, so expectations below are written as
        // plain lists.
        QStringList printed;
        engine.onPrint = [&](const QString &text) { printed << text; };
        int yields = 0;
        engine.onYield = [&] {
            // Stops on the fifth yield. Comparing the count with 5 afterwards shows that the
            // engine did not yield again once it had been told to stop.
            if (++yields == 5)
                engine.stop();
        };
        engine.run();
        QCOMPARE(engine.state(), script::Engine::Aborted);
        QCOMPARE(yields, 5);
        // Neither line may be printed: the first was still waiting for its page, and the second
        // must not run after a stop.
        QCOMPARE(printed, QStringList());
        QCOMPARE(server.requests().size(), 1);
    }

    // Whatever a server sends, GetHTTP keeps its bounds: a head without end is refused once it
    // passes its bound (the call gives the empty text and the run goes on), and a stop while
    // one byte comes every half second ends the run within a second, the reply left unread.
    void getHttpKeepsItsBounds()
    {
        scripting::Scripter scripter(*m_host);
        script::Engine engine;
        engine.setContext(&scripter);
        QStringList printed;
        engine.onPrint = [&](const QString &text) { printed << text; };

        RemoteHttpServer heads(RemoteHttpServer::Reply::EndlessHead);
        // The same engine serves both halves of this test, so the second one only sets a new
        // source and empties the list of prints.
        engine.setSource(QStringLiteral("Print \"[\" & GetHTTP(\"%1\") & \"]\"")
                             .arg(heads.url(QStringLiteral("/heads")).toString()));
        QElapsedTimer clock;
        clock.start();
        engine.run();
        QCOMPARE(engine.state(), script::Engine::Completed);
        QCOMPARE(printed, QStringList(QStringLiteral("[]")));
        // The head has no end, so without a bound the call would not return by itself. The time
        // limit turns a slow refusal into a failure.
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));

        printed.clear();
        RemoteHttpServer drip(RemoteHttpServer::Reply::Drip);
        engine.setSource(QStringLiteral("Print Len(GetHTTP(\"%1\"))\nPrint \"after\"")
                             .arg(drip.url(QStringLiteral("/slow")).toString()));
        QElapsedTimer sinceStop;
        engine.onYield = [&] {
            // Stops once the server has sent something, so that the stop falls in the middle of a
            // reply and not before the connection. The timer is invalid until started, which keeps
            // later yields from starting it again.
            if (drip.sentBytes() > 0 && !sinceStop.isValid()) {
                sinceStop.start();
                engine.stop();
            }
        };
        engine.run();
        QCOMPARE(engine.state(), script::Engine::Aborted);
        // Shows that the stop did come from the yield above. The time that follows would mean
        // nothing on a timer that was never started.
        QVERIFY(sinceStop.isValid());
        QVERIFY2(sinceStop.elapsed() < 1000, qPrintable(QString::number(sinceStop.elapsed())));
        QCOMPARE(printed, QStringList());
    }

    void outputArea()
    {
        // The spies are attached before the run, so the clearing at its start is recorded too and
        // accounts for the single reset expected below.
        QSignalSpy inserted(m_host->output().lineModel(), &QAbstractItemModel::rowsInserted);
        QSignalSpy replaced(m_host->output().lineModel(), &QAbstractItemModel::modelReset);
        Outcome outcome =
            run(lines({QStringLiteral("Print \"a\""), QStringLiteral("Print \"b\""),
                       QStringLiteral("SetBackground(0, 0, 128)"),
                       QStringLiteral("SetForeground(255, 255, 0)"), QStringLiteral("SetFontSize(14)")}));
        QCOMPARE(outcome.output, printed({QStringLiteral("a"), QStringLiteral("b")}));
        // The prints reach a view together, in one notice, when the host shows them (the
        // laboratory does at each yield); only the run's own clearing replaced the lines.
        QCOMPARE(inserted.size(), 0);
        m_host->output().showPrinted();
        QCOMPARE(inserted.size(), 1);
        // Two prints give three rows, because the output begins with an empty line. That is why
        // "b" is at index 2.
        QCOMPARE(m_host->output().lineModel()->rowCount(), 3);
        QCOMPARE(m_host->output().lineModel()->index(2).data().toString(), QStringLiteral("b"));
        QCOMPARE(replaced.size(), 1);
        QCOMPARE(m_host->output().background(), QColor(0, 0, 128));
        QCOMPARE(m_host->output().foreground(), QColor(255, 255, 0));
        QCOMPARE(m_host->output().fontSize(), 14);

        // CLS removes what was printed before it, so only "after" remains. A font size of 0 is
        // accepted, while outputAreaFailuresReachTheScript() expects a negative one to fail.
        outcome = run(lines({QStringLiteral("Print \"gone\""), QStringLiteral("CLS"),
                             QStringLiteral("Print \"after\""), QStringLiteral("SetFontSize(0)")}));
        QCOMPARE(outcome.output, printed({QStringLiteral("after")}));
        QCOMPARE(m_host->output().fontSize(), 0);
        QCOMPARE(m_host->output().background(), QColor(0, 0, 128)); // the look outlasts the run
    }

    // What the output keeps of a run's prints counts against the run's memory budget (past it
    // the run ends with error 5), and CLS gives it back; a print that would take the output
    // past the length of a script's text is not kept, and a line says so.
    void outputCountsAgainstTheBudget_data()
    {
        QTest::addColumn<QString>("eachTurn");
        QTest::addColumn<int>("turns");
        QTest::addColumn<int>("budgetMB"); // 0: the engine's own
        // An empty error means that the run must come to its end. Only then is the expected number
        // of lines looked at.
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("lines");
        // Each print adds 1 Mi characters, so even at one byte for each of them 20 prints need 20
        // Mi and cannot fit in 16.
        QTest::newRow("20 prints of 1 Mi past a budget of 16 MB")
            << QStringLiteral("Print s") << 20 << 16 << QStringLiteral("more memory than a run may use") << 0;
        // The same 20 prints under the same budget, but each CLS releases the one before. What is
        // left at the end is the empty first line and the last print.
        QTest::newRow("CLS before each print") << QStringLiteral("CLS\nPrint s") << 20 << 16 << QString() << 2;
        // 65 is the empty first line, 63 prints and the closing note. 64 prints of 1 Mi would fill
        // 64 Mi exactly, but each brings its line end along, so the 64th goes past the bound and
        // is left out.
        QTest::newRow("400 prints of 1 Mi into a full output")
            << QStringLiteral("Print s") << 400 << 0 << QString() << 65;
    }
    void outputCountsAgainstTheBudget()
    {
        QFETCH(QString, eachTurn);
        QFETCH(int, turns);
        QFETCH(int, budgetMB);
        QFETCH(QString, error);
        // This name hides the helper lines() here, so the script below is written as one literal
        // with its line feeds in place.
        QFETCH(int, lines);
        const std::int64_t budget = std::int64_t(budgetMB) * 1024 * 1024;
        // The first loop doubles "x" 20 times, giving 2 to the power of 20, or 1,048,576
        // characters. The second loop repeats the row's statements.
        const Outcome outcome = run(QStringLiteral("Dim s As String = \"x\"\nFor i As Integer = 1 To 20\n"
                                                   "s = s & s\nNext\nFor i As Integer = 1 To %1\n%2\nNext")
                                        .arg(turns)
                                        .arg(eachTurn),
                                    budget);
        // contains() holds for an empty error, so rows without one are decided by the line counts
        // below. The actual message is shown if the check fails.
        QVERIFY2(outcome.runtimeError.contains(error), qPrintable(outcome.runtimeError));
        if (!error.isEmpty())
            return;
        const ReportLines &kept = m_host->output().lines();
        QCOMPARE(kept.lineCount(), qsizetype(lines));
        QCOMPARE(kept.line(1).size(), qsizetype(1) << 20);
        // Only the row that fills the output expects more than two lines, and only there does the
        // last line hold the note. The bound covers the whole text, note and line ends included.
        if (lines > 2) {
            QCOMPARE(kept.line(lines - 1), scripting::ScriptOutput::FullNote());
            QVERIFY(kept.utf8().size() <= 64 * 1024 * 1024);
        }
    }

    // The output area's built-ins have no code: a bad value fails the call as an exception the
    // script may catch.
    void outputAreaFailuresReachTheScript_data()
    {
        QTest::addColumn<QString>("call");
        // One value just past each end of the colour range, 256 and -1, and a negative font size.
        QTest::newRow("background above 255") << QStringLiteral("SetBackground(0, 256, 0)");
        QTest::newRow("foreground below 0") << QStringLiteral("SetForeground(-1, 0, 0)");
        QTest::newRow("negative size") << QStringLiteral("SetFontSize(-2)");
    }
    void outputAreaFailuresReachTheScript()
    {
        QFETCH(QString, call);
        const Outcome outcome = run(lines({QStringLiteral("Try"), call, QStringLiteral("Catch e"),
                                           QStringLiteral("Print \"caught\""), QStringLiteral("End Try")}));
        QCOMPARE(outcome.codes, QStringList());
        QCOMPARE(outcome.output, printed({QStringLiteral("caught")}));
        // A colour that was not set is an invalid QColor, so this shows that the failed call
        // changed nothing before it gave up.
        QCOMPARE(m_host->output().background(), QColor());
        QCOMPARE(m_host->output().fontSize(), 0);
        // The same call without Try must end the run with an error, so the failure is not
        // swallowed when the script does not catch it.
        QVERIFY(!run(call).runtimeError.isEmpty());
    }

    // In the laboratory the built-ins reach the window: its Output area takes the prints, the
    // colours and the size, CLS empties it, and a batch row lands in the Batch tab's list.
    void theWindowFollows()
    {
        // Two hosts are not wanted at once, and none of the checks below may be met by the
        // headless one. The prompter and the environment stay in use.
        m_host.reset(); // the window is the host here
        frmScriptLab window;
        window.show();
        window.txtSource->setPlainText(lines({
            QStringLiteral("Print \"gone\""),
            QStringLiteral("CLS"),
            QStringLiteral("SetBackground(0, 0, 128)"),
            QStringLiteral("SetForeground(255, 255, 0)"),
            QStringLiteral("SetFontSize(20)"),
            QStringLiteral("AppendBatchLine(\"Trend.bas\", 7)"),
            QStringLiteral("For i As Integer = 1 To 3"),
            QStringLiteral("Print \"line \" & i"),
            QStringLiteral("Next"),
        }));
        // The checks follow without any wait, so they rely on the click not returning before the
        // script has run to its end.
        QTest::mouseClick(window.btnRun, Qt::LeftButton);
        // "gone" is missing because of the CLS, and the first print after it again starts with a
        // line end, which gives the empty first line.
        QCOMPARE(window.output().text(), QStringLiteral("\nline 1\nline 2\nline 3"));
        QCOMPARE(window.txtOutput->palette().color(QPalette::Base), QColor(0, 0, 128));
        QCOMPARE(window.txtOutput->palette().color(QPalette::Text), QColor(255, 255, 0));
        QCOMPARE(window.txtOutput->font().pointSize(), 20);
        QCOMPARE(window.listBatch->rowCount(), 1);
        QCOMPARE(window.listBatch->item(0, 0)->text(), QStringLiteral("1"));
        QCOMPARE(window.listBatch->item(0, 1)->text(), QStringLiteral("Trend.bas"));
        QCOMPARE(window.listBatch->item(0, 2)->text(), QStringLiteral("7"));
        QCOMPARE(prompter().unanswered(), 0);
        // Off in a normal run: when the variable is set, its value is the path to which a picture
        // of the window is saved, after switching to the tab with index 1.
        if (!qEnvironmentVariableIsEmpty("QV_SHOT")) {
            window.showTab(1);
            window.grab().save(qEnvironmentVariable("QV_SHOT"));
        }
    }
};

// Supplies main(), which creates the application object that the window test needs. The .moc file
// has to be included after the class, because a Q_OBJECT class defined in a source file gets its
// generated code that way.
QTEST_MAIN(tst_DialogFileBuiltins)
#include "tst_dialogfilebuiltins.moc"
