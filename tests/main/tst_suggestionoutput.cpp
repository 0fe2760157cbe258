/*
 * Drives the actions of SuggestionActions (print, copy, save, queue playslips, auto-save) with a
 * made-up lottery and compares the resulting files, PDF text, clipboard and messages with exact
 * expected values. Before a test function runs, and again for each of its data rows, init() builds
 * a fresh temporary environment, a clock fixed at one moment and known settings; cleanup() takes
 * the first two down again. A test puts a ScopedPrompter in place and queues the dialog answers
 * before it calls the action, then reads back what was asked and shown. File names and the page
 * footer depend on the fixed clock.
 */
#include "core/Dates.h"
#include "core/FeatureTitles.h"
#include "core/Features.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "core/GlobalModule.h"
#include "main/SuggestionContext.h"
#include "main/ui/SuggestionActions.h"
#include "platform/Locations.h"
#include "support/FixedClock.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TestLocale.h"

#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QTest>

#include <memory>

namespace {

// File names carry this moment down to the minute, as "2024-03-01, 1805". The 10 seconds leave
// room to move the clock on by up to 49 seconds without changing the name.
const QDateTime kMoment(QDate(2024, 3, 1), QTime(18, 5, 10));

// Gives the tests a common starting context, returned by value so that a test can change a field,
// such as GameID or GameName, without touching another test. The analysis has a line break inside
// but none at its end, which matters where a saved file is compared byte for byte.
SuggestionContext dailyLotto(const QStringList &suggestions)
{
    SuggestionContext context;
    context.game.GameName = QStringLiteral("Daily Lotto");
    context.game.GameID = QStringLiteral("L001");
    context.game.GameType = 1;
    context.game.GameNumbersPlayed = 7;
    context.suggestions = suggestions;
    context.analysis = QStringLiteral("Analysis of prior draws\n   2 numbers from Pool 1");
    context.nextDrawingDate = QStringLiteral("Saturday, March 2, 2024");
    return context;
}

// Makes rows that differ in their first number, padded to two digits: 1 gives "01-11-22-33-44-45
// BB:07" and 60 gives "60-11-22-33-44-45 BB:07". Up to 99 they have equal length and none contains
// another, so counting a row in a longer text is exact.
QStringList numbered(int count)
{
    QStringList rows;
    for (int i = 1; i <= count; ++i)
        rows << QStringLiteral("%1-11-22-33-44-45 BB:07").arg(i, 2, 10, QLatin1Char('0'));
    return rows;
}

// Joins the path without creating anything. The data folder is looked up on each call, so the
// result belongs to the environment in force at that time.
QString dataPath(const QString &relative)
{
    return QDir(Locations::dataFolder()).filePath(relative);
}

// A file that cannot be opened yields "<missing>", so a failed comparison tells it apart from a
// file that exists but is empty.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Returns full paths, hidden files included, in no guaranteed order; compare two results by
// content and not by position.
QStringList filesBelow(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

} // namespace

class TestSuggestionOutput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once, before the first test, while init() and cleanup() run around each
    // data row.
    void initTestCase() { useEnglishLocale(); }
    void init();
    void cleanup();

    void printSuggestions_data();
    void printSuggestions();
    void printCancelledAtPageSetup();
    void copySuggestions_data();
    void copySuggestions();
    void saveSuggestions_data();
    void saveSuggestions();
    void saveCancelled();
    void saveAnalysisAlwaysReplaces();
    void printQueue();
    void autoSaveTwiceInAMinute_data();
    void autoSaveTwiceInAMinute();
    void autoSaveKeepsHostileNameInItsFolder();

private:
    // Declared before the clock so that, even without cleanup(), the clock would be destroyed
    // first.
    std::unique_ptr<TempEnvironment> m_env;
    std::unique_ptr<FixedClock> m_clock;
};

void TestSuggestionOutput::init()
{
    m_env = std::make_unique<TempEnvironment>();
    m_clock = std::make_unique<FixedClock>(kMoment);
    // The tests overwrite these global settings, so they are set again here; a test that needs
    // another separator or conflict rule changes it after init().
    GlobalModule::settings.DefaultFileLoc = QStringLiteral("documents");
    GlobalModule::settings.SugNumSeparator = QStringLiteral("-");
    GlobalModule::settings.Conflict = QStringLiteral("OVERWRITE");
    // The save, auto-save and queue tests work with these folders. A failed QVERIFY here leaves
    // init() at once, and Qt Test then skips the test it was preparing.
    for (const char *folder : {"Suggestions", "Reports", "Temp Files"})
        QVERIFY(QDir().mkpath(dataPath(QString::fromLatin1(folder))));
}

void TestSuggestionOutput::cleanup()
{
    // Taken down in the reverse order of their creation in init().
    m_clock.reset();
    m_env.reset();
}

void TestSuggestionOutput::printSuggestions_data()
{
    QTest::addColumn<int>("copies");
    QTest::newRow("one copy") << 1;
    QTest::newRow("two copies restart at page 1") << 2;
}

void TestSuggestionOutput::printSuggestions()
{
    QFETCH(int, copies);
    ScopedPrompter prompter;
    // The answers must be queued before the action runs: page setup is accepted first, then the
    // print dialog, which also supplies the number of copies.
    prompter->queuePageSetup(true);
    prompter->queuePrintDialog(true, {}, copies);
    // Separator and bonus part as the list shows them: the printout takes rows unchanged.
    GlobalModule::settings.SugNumSeparator = QStringLiteral(",");
    // Sixty rows are enough to run over onto a second page, and the checks below rely on exactly
    // two pages per copy.
    const QStringList rows = numbered(60);
    SuggestionActions::PrintSuggestions(nullptr, dailyLotto(rows));

    QCOMPARE(prompter->messages(), QStringList());
    const QString text = pdfText(prompter->printedPdf());
    // Form feeds separate the pages in the extracted text; skipping empty parts keeps one at the
    // end from counting as an extra page.
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 2 * copies);
    const QString footer = GlobalModule::LongDate(kMoment.date()) + QStringLiteral(", ") +
                           GlobalModule::LongTime(kMoment.time());
    // Pages come copy by copy: with two copies, indexes 0 and 1 are the first copy, 2 and 3 the
    // second. The page at index 3 must therefore say "Page 2" and not "Page 4".
    for (int copy = 0; copy < copies; ++copy) {
        const QString first = pages.at(2 * copy);
        const QString second = pages.at(2 * copy + 1);
        QVERIFY(first.trimmed().startsWith(QStringLiteral("Daily Lotto")));
        QVERIFY(
            first.contains(QStringLiteral("Suggested numbers for the drawing on Saturday, March 2, 2024:")));
        QVERIFY(first.contains(rows.first()));
        QVERIFY(!first.contains(QStringLiteral("Page ")));
        // The continuation page: the rest of the list, no title, the footer of the moment
        // the printout was asked for.
        QVERIFY(!second.contains(QStringLiteral("Daily Lotto")));
        QVERIFY(second.contains(rows.last()));
        QVERIFY(second.contains(footer));
        QVERIFY(second.contains(QStringLiteral("Page 2")));
    }
    // Counts over the whole document, so a row lost at the page break gives a count too low and
    // one repeated on both pages a count too high.
    for (const QString &row : rows)
        QCOMPARE(int(text.count(row)), copies);
}

void TestSuggestionOutput::printCancelledAtPageSetup()
{
    ScopedPrompter prompter;
    // Refusing page setup has to end the action: the print dialog is never requested and no
    // message appears.
    prompter->queuePageSetup(false);
    SuggestionActions::PrintSuggestions(nullptr, dailyLotto(numbered(3)));
    QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::PrintDialog).size(), 0);
    QCOMPARE(prompter->messages(), QStringList());
}

void TestSuggestionOutput::copySuggestions_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("hideAlerts");
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("comma") << QStringLiteral(",") << false
                           << QStringLiteral("01,05,12,23,34,45 BB:07\n02,06 B1:03 B2:04\n");
    // A null separator joins the numbers directly, so "02-06 B1:03 B2:04" becomes "0206 B1:03
    // B2:04"; the bonus parts keep their spaces and colons.
    QTest::newRow("nothing between numbers, alerts hidden")
        << QString() << true << QStringLiteral("010512233445 BB:07\n0206 B1:03 B2:04\n");
}

void TestSuggestionOutput::copySuggestions()
{
    QFETCH(QString, separator);
    QFETCH(bool, hideAlerts);
    QFETCH(QString, clipboard);
    ScopedPrompter prompter;
    GlobalModule::settings.SugNumSeparator = separator;
    GlobalModule::settings.HideAlerts = hideAlerts;
    SuggestionActions::CopySuggestions(
        dailyLotto({QStringLiteral("01-05-12-23-34-45 BB:07"), QStringLiteral("02-06 B1:03 B2:04")}));
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QCOMPARE(prompter->messages(),
             hideAlerts
                 ? QStringList()
                 : QStringList{QStringLiteral("The suggestions have been copied to the system clipboard.")});

    // The analysis goes to the clipboard exactly as it stands, with no line break added, and an
    // empty suggestion list does not prevent it.
    SuggestionActions::CopyAnalysis(dailyLotto({}));
    QCOMPARE(QGuiApplication::clipboard()->text(), dailyLotto({}).analysis);
}

void TestSuggestionOutput::saveSuggestions_data()
{
    QTest::addColumn<QString>("conflict");
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("APPEND adds to the file")
        << QStringLiteral("APPEND") << QByteArray("old\n01;05 BB:07\n02;06\n");
    QTest::newRow("OVERWRITE replaces it")
        << QStringLiteral("OVERWRITE") << QByteArray("01;05 BB:07\n02;06\n");
}

void TestSuggestionOutput::saveSuggestions()
{
    QFETCH(QString, conflict);
    QFETCH(QByteArray, contents);
    GlobalModule::settings.Conflict = conflict;
    GlobalModule::settings.SugNumSeparator = QStringLiteral(";");
    // The file exists beforehand with one complete line, so the result shows whether the new rows
    // were added after it or took its place.
    const QString path = m_env->makeFile(QStringLiteral("chosen.txt"), "old\n");
    ScopedPrompter prompter;
    prompter->queueFile(path);
    SuggestionActions::SaveSuggestions(nullptr,
                                       dailyLotto({QStringLiteral("01-05 BB:07"), QStringLiteral("02-06")}));

    QCOMPARE(readFile(path), contents);
    QCOMPARE(prompter->messages(), QStringList{QStringLiteral("Suggestions saved.")});
    // value(0) returns a default-constructed request when none was recorded, so the comparisons
    // below fail normally instead of reading past the end of the list.
    const FileRequest request = prompter->requestsOf(ScriptedPrompter::Kind::SaveFile).value(0).file;
    QCOMPARE(request.title, QStringLiteral("Save Suggestions"));
    QCOMPARE(request.prompt, QStringLiteral("Save Suggestions As"));
    QCOMPARE(request.initialFolder, GlobalModule::DefLoc(QStringLiteral("Suggestions")));
    QCOMPARE(request.suggestedName, QStringLiteral("Daily Lotto (2024-03-01, 1805).txt"));
    QCOMPARE(request.filters, QStringList{QStringLiteral("Suggestions (*.txt)")});
}

void TestSuggestionOutput::saveCancelled()
{
    ScopedPrompter prompter;
    // One cancel for each of the two saves below.
    prompter->queueFileCancel();
    prompter->queueFileCancel();
    SuggestionActions::SaveSuggestions(nullptr, dailyLotto(numbered(2)));
    SuggestionActions::SaveAnalysis(nullptr, dailyLotto(numbered(2)));
    // The extra parentheses keep the comma between the two strings from being read by the
    // preprocessor as another macro argument.
    QCOMPARE(prompter->messages(), (QStringList{QStringLiteral("Save suggestions cancelled."),
                                                QStringLiteral("Save analysis cancelled.")}));
}

void TestSuggestionOutput::saveAnalysisAlwaysReplaces()
{
    // APPEND is set on purpose: the earlier text must still disappear, because saving an analysis
    // does not follow this setting. The saved file also ends with a line break that the analysis
    // itself lacks.
    GlobalModule::settings.Conflict = QStringLiteral("APPEND");
    const QString path = m_env->makeFile(QStringLiteral("analysis.txt"), "an earlier analysis\n");
    ScopedPrompter prompter;
    prompter->queueFile(path);
    SuggestionActions::SaveAnalysis(nullptr, dailyLotto({}));
    QCOMPARE(readFile(path), QByteArray("Analysis of prior draws\n   2 numbers from Pool 1\n"));
    QCOMPARE(prompter->messages(), QStringList{QStringLiteral("Analysis saved.")});
    const FileRequest request = prompter->requestsOf(ScriptedPrompter::Kind::SaveFile).value(0).file;
    QCOMPARE(request.initialFolder, GlobalModule::DefLoc(QStringLiteral("Reports")));
    QCOMPARE(request.suggestedName, QStringLiteral("Daily Lotto analysis (2024-03-01, 1805).txt"));
}

void TestSuggestionOutput::printQueue()
{
    GlobalModule::settings.SugNumSeparator = QStringLiteral(",");
    const QString queue = dataPath(QStringLiteral("Temp Files/printqueue.dat"));
    SuggestionContext context =
        dailyLotto({QStringLiteral("01-05-12-23-34-45 BB:07"), QStringLiteral("02-06-13-24-35-46 BB:08")});
    context.game.GameID = QStringLiteral("V002"); // a virtual lottery's own LOTID goes in unchanged
    // The queue holds the game ID on its first line, then one suggestion per line. The dashes stay
    // although the separator setting is a comma, so the display setting does not reach this file.
    const QByteArray written = "V002\n01-05-12-23-34-45 BB:07\n02-06-13-24-35-46 BB:08\n";
    {
        // Each block has its own prompter, so its messages are counted apart from those of the
        // other blocks.
        ScopedPrompter prompter;
        SuggestionActions::PrintPlayslips(nullptr, context);
        QCOMPARE(readFile(queue), written);
        QCOMPARE(prompter->messages(), QStringList{Features::notBuiltMessage(
                                           FeatureTitles::title(QStringLiteral("frmPrintPlayslip")))});
    }
    {
        // An empty list is refused and leaves the earlier queue alone.
        ScopedPrompter prompter;
        SuggestionActions::PrintPlayslips(nullptr, dailyLotto({}));
        QCOMPARE(readFile(queue), written);
        QCOMPARE(
            prompter->messages(),
            QStringList{QStringLiteral("There is nothing to print.\n\nEnter numbers to print in the box.")});
    }
    {
        // Without its folder the queue cannot be written: an error report, and the playslip
        // window is not asked for.
        QVERIFY(QDir(dataPath(QStringLiteral("Temp Files"))).removeRecursively());
        ScopedPrompter prompter;
        SuggestionActions::PrintPlayslips(nullptr, context);
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY(prompter->messages().first().contains(QStringLiteral("in module '28F'")));
    }
}

void TestSuggestionOutput::autoSaveTwiceInAMinute_data()
{
    QTest::addColumn<QString>("conflict");
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("APPEND keeps both runs once each")
        << QStringLiteral("APPEND") << QByteArray("01-02-03\n04-05-06\n07-08-09 BB:10\n");
    QTest::newRow("OVERWRITE keeps the second run")
        << QStringLiteral("OVERWRITE") << QByteArray("07-08-09 BB:10\n");
}

void TestSuggestionOutput::autoSaveTwiceInAMinute()
{
    QFETCH(QString, conflict);
    QFETCH(QByteArray, contents);
    GlobalModule::settings.Conflict = conflict;
    GlobalModule::settings.SugNumSeparator = QStringLiteral(","); // never applied here
    ScopedPrompter prompter;
    QVERIFY(
        SuggestionActions::AutoSave(dailyLotto({QStringLiteral("01-02-03"), QStringLiteral("04-05-06")})));
    // Moves the clock from 18:05:10 to 18:05:50, still the same minute, so both runs arrive at the
    // same file name and the conflict setting decides what is kept.
    m_clock->set(kMoment.addSecs(40));
    QVERIFY(SuggestionActions::AutoSave(dailyLotto({QStringLiteral("07-08-09 BB:10")})));

    const QString folder = dataPath(QStringLiteral("Suggestions"));
    QCOMPARE(QDir(folder).entryList(QDir::Files),
             QStringList{QStringLiteral("Daily Lotto (2024-03-01, 1805).txt")});
    QCOMPARE(readFile(QDir(folder).filePath(QStringLiteral("Daily Lotto (2024-03-01, 1805).txt"))), contents);
    // Auto-save must run without putting any request to the user.
    QCOMPARE(prompter->requests().size(), 0);
}

void TestSuggestionOutput::autoSaveKeepsHostileNameInItsFolder()
{
    ScopedPrompter prompter;
    // Taken before the save, over the whole temporary environment and not just the Suggestions
    // folder, so a file that lands elsewhere below the root is noticed too.
    const QStringList before = filesBelow(m_env->root());
    SuggestionContext context = dailyLotto({QStringLiteral("01-02-03")});
    // Mixes parent-folder steps, both kinds of slash, a colon and a control character. The slash
    // after \x01 also ends the hex escape, which would swallow a following hex digit.
    context.game.GameName = QStringLiteral("../../..\\evil:name\x01/..");
    QVERIFY(SuggestionActions::AutoSave(context));

    QStringList added = filesBelow(m_env->root());
    for (const QString &file : before)
        added.removeOne(file);
    // Exactly one new file may appear. A file written above the root would not be listed, and the
    // count would then be 0.
    QCOMPARE(added.size(), 1);
    const QFileInfo file(added.first());
    // Canonical paths resolve symbolic links and ".." steps, so the comparison is about the real
    // folder and not its spelling.
    QCOMPARE(file.dir().canonicalPath(), QDir(dataPath(QStringLiteral("Suggestions"))).canonicalPath());
    QVERIFY(file.fileName().endsWith(QStringLiteral(" (2024-03-01, 1805).txt")));
    QCOMPARE(readFile(file.filePath()), QByteArray("01-02-03\n"));
}

// Supplies main() and the Qt application object that the clipboard needs. The moc include below it
// is required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestSuggestionOutput)
#include "tst_suggestionoutput.moc"
