/*
 * Drives the main window through whole suggestion runs on a fixture database and reads back the
 * pages, the messages and the files written. Start is handled within the click, but a run ends
 * through a poll timer that collects what the generator thread has made, and so needs the event
 * loop. Tests therefore look at the locked window straight after start() and at the results after
 * finish(). The temporary environment, the scripted prompter and the database have to exist before
 * choose(), which makes the shared window read the lotteries from them.
 */
#include "core/GlobalModule.h"
#include "core/RunLog.h"
#include "core/WheelFiles.h"
#include "core/ui/BusyWheel.h"
#include "core/ui/DateControl.h"
#include "engine/GenSuggestions.h"
#include "main/SuggestionContext.h"
#include "main/SuggestionListModel.h"
#include "main/ui/AnalysisPage.h"
#include "main/ui/ProjectionParametersPage.h"
#include "main/ui/ResultsPage.h"
#include "main/ui/frmEditSuggestions.h"
#include "main/ui/frmMain.h"
#include "main/ui/frmSetCalc.h"
#include "main/ui/frmSetRejectors.h"
#include "main/ui/frmSuggestionStats.h"
#include "platform/Database.h"
#include "platform/Locations.h"
#include "playslips/PrintQueue.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTextEdit>
#include <QTest>

namespace {

// Milliseconds. This is an upper limit for a run on a slow machine; the waits in finish return as
// soon as their condition holds.
constexpr int kRunTimeout = 60000;

// Covers what most tests need. Those that depend on another pool or on bonus ranges change the
// returned object before they pass it to addLottery.
FixtureDatabase::Lottery lottery(const QString &name, const QString &table, int type = 0, int drawn = 6)
{
    FixtureDatabase::Lottery l;
    l.name = name;
    l.table = table;
    l.lotteryType = type;
    l.numbersDrawn = drawn;
    return l;
}

// `count` daily drawings from `first` on, varied enough for every pool to fill: drawing i
// holds 1 + (7i + 8k) mod `pool` for k = 0 to drawn - 1.
bool addDrawings(FixtureDatabase &db, const QString &table, const QDate &first, int count, int drawn = 6,
                 int pool = 49)
{
    for (int i = 0; i < count; ++i) {
        QList<int> numbers;
        // Steps of 8 keep the numbers of one drawing distinct in the pools used here. With six
        // numbers from 49, drawing 0 is 1 9 17 25 33 41, and a seventh number adds 48, still below
        // 49. A new pool size needs the same check, since 8k must not repeat modulo the pool. The
        // numbers are not sorted: drawing 3 is 22 30 38 46 5 13.
        for (int k = 0; k < drawn; ++k)
            numbers << 1 + (7 * i + 8 * k) % pool;
        if (!db.addDrawing(table, first.addDays(i).toString(Qt::ISODate), QStringLiteral("2100"), numbers))
            return false;
    }
    return true;
}

// Box i becomes bit i, the form in which a run stores its switches: boxes 0 and 12 ticked give 1 +
// 4096 = 4097.
template <std::size_t N> int mask(const std::array<QCheckBox *, N> &boxes)
{
    int result = 0;
    for (std::size_t i = 0; i < N; ++i)
        result |= boxes[i]->isChecked() ? 1 << i : 0;
    return result;
}

// The reverse of mask. Boxes whose bit is clear are unticked, so nothing is left over from an
// earlier state. setChecked also works on a disabled box, which lets a test tick combinations that
// the page would not offer to a user.
template <std::size_t N> void tick(const std::array<QCheckBox *, N> &boxes, int bits)
{
    for (std::size_t i = 0; i < N; ++i)
        boxes[i]->setChecked((bits >> i) & 1);
}

QStringList fileLines(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty list, the same as an empty file. Check the list
    // before taking its first line where the file may be absent.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The folder is looked up at each call, so the path is right only while the test's TempEnvironment
// exists.
QString dataFile(const QString &relative)
{
    return QDir(Locations::dataFolder()).filePath(relative);
}

// These six buttons act on the listed suggestions, and the tests expect them to be enabled and
// disabled together.
QList<QPushButton *> outputs(const ResultsPage *page)
{
    return {page->btnPrint, page->btnPrintPlayslips, page->btnEdit,
            page->btnCopy,  page->btnSave,           page->btnExport};
}

// Closed windows can still be among the top-level widgets until they are deleted, hence the test
// for visibility. The result is null when no such window is open, so check it before use.
template <typename T> T *shownWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<T *>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

} // namespace

// Holds the pointer to the main window that choose() fetches; it is null until then. Because
// frmMain::instance() hands out one window for the whole program, a test has to choose its own
// lottery first and cannot count on a fresh page.
class TestRunControl : public QObject
{
    Q_OBJECT

    frmMain *w = nullptr;

    // The window with the lottery `name` chosen.
    void choose(const QString &name)
    {
        w = frmMain::instance();
        // The list is rebuilt here because the window may have been made for an earlier test's
        // database. A name that is not found gives index -1, and the comparison below reports it.
        // A failed comparison ends this helper, not the calling test.
        w->PopulatePopUp();
        w->selectLottery(w->popSelectLottery->findText(name));
        QCOMPARE(w->popSelectLottery->currentText(), name);
    }

    // The click runs its handler before it returns. No timer event is handled in between, so the
    // state of a run just started can be checked without a race against its end.
    void start() { w->resultsPage->btnStart->click(); }

    // Waits for the run to end and for its generator to be done with the database.
    void finish()
    {
        // Both waits are needed, in this order. The window stops being busy when the poll timer
        // has taken over the results, but the thread may still be finishing. The test's database
        // is destroyed on return, so the thread must have ended by then. The macros keep the event
        // loop going, without which the timer would never fire.
        QTRY_VERIFY_WITH_TIMEOUT(!w->isRunBusy(), kRunTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!w->tGenSug->isRunning(), kRunTimeout);
    }

private Q_SLOTS:
    // The count that a run uses when a test picks none. That is why depthCheck and
    // runKeepsItsLottery expect five rows.
    void init() { GlobalModule::Suggestions = 5; }

    // The busy wheel beside Start turns while it is on screen, and rests when hidden.
    void busyWheelTurnsWhileShown()
    {
        BusyWheel wheel;
        wheel.show();
        // The wheel turns by itself once it is on screen, so the first phase is read after the
        // window is exposed. The wait that follows runs the event loop until the phase has
        // changed.
        QVERIFY(QTest::qWaitForWindowExposed(&wheel));
        const int first = wheel.phase();
        QTRY_VERIFY(wheel.phase() != first);
        wheel.hide();
        const int resting = wheel.phase();
        // Unlike a bare comparison, this gives a timer left running the time to turn the wheel, so
        // that it would be noticed.
        QTest::qWait(200);
        QCOMPARE(wheel.phase(), resting);
    }

    // Start reads the page, locks the chooser and starts the generator; the poll timer
    // lists the run's suggestions with their count, shows the analysis, rings, saves them
    // by itself and closes the run log.
    void startListsTheSuggestions()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.addLottery(lottery(QStringLiteral("Lotto"), QStringLiteral("L001"))));
        QVERIFY(addDrawings(db, QStringLiteral("L001"), QDate(2020, 1, 1), 80));
        env.makeFolder(QStringLiteral("Documents/Quorvane v8 Files/Suggestions"));
        GlobalModule::settings.ThreadPriority = 5;
        GlobalModule::settings.IUUpdating = 10;
        GlobalModule::settings.Logging = 1;
        GlobalModule::settings.Ring = true;
        GlobalModule::settings.AutoSave = true;
        GlobalModule::settings.Conflict = QStringLiteral("OVERWRITE");

        choose(QStringLiteral("Lotto"));
        ProjectionParametersPage *p = w->parametersPage;
        ResultsPage *r = w->resultsPage;
        // Checks the model's consistency at each change it signals during the run, and reports a
        // breach as a test failure.
        QAbstractItemModelTester tester(r->suggestionModel,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The list starts at one suggestion, so index 4 asks for five. Index 25, after the 25
        // fixed counts, is the entry that asks for a number.
        p->popNumberOfSuggestions->setCurrentIndex(4);
        p->chkFilters[0]->setChecked(true);
        p->popEngine->setCurrentIndex(1);
        start();

        // Checked before any event is handled: the results cannot be in yet, and these are the
        // states that hold during a run.
        QVERIFY(w->isRunBusy());
        QVERIFY(!r->btnStart->isEnabled());
        QVERIFY(!w->popSelectLottery->isEnabled());
        QVERIFY(!r->progWheelMain->isHidden());
        QVERIFY(r->labSuggestionCount->isHidden());
        for (QPushButton *button : outputs(r))
            QVERIFY(!button->isEnabled());
        QCOMPARE(w->RequestedSuggestions, QStringLiteral("5 Discrete Suggestions"));
        QCOMPARE(w->NumberOfRequestedSuggestions, 5);
        QVERIFY(!w->UsingWheels);
        finish();

        QCOMPARE(r->suggestionModel->rowCount(), 5);
        const QRegularExpression numberSet(QStringLiteral("^\\d\\d(-\\d\\d){5}$"));
        for (const QString &suggestion : r->suggestionModel->suggestions())
            QVERIFY2(numberSet.match(suggestion).hasMatch(), qPrintable(suggestion));
        // The window's own list keeps an empty entry at index 0, so that suggestion n is at index
        // n. Five suggestions make six entries, while the model that the view shows has five.
        QCOMPARE(w->SUGGESTION_LIST.size(), 6);
        QVERIFY(w->SUGGESTION_LIST.constFirst().isEmpty());
        QCOMPARE(r->labSuggestionCount->text(),
                 QStringLiteral("5 suggestions shown for Lotto for the drawing on ") + p->labDrwDate->text() +
                     QLatin1Char('.'));
        QVERIFY(!r->labSuggestionCount->isHidden());
        QVERIFY(r->progWheelMain->isHidden() && r->progMain->isHidden());
        QCOMPARE(r->labGenerationProgress->text(),
                 QStringLiteral("Analysis and Number Suggestion Generation is Finished."));
        for (QPushButton *button : outputs(r))
            QVERIFY(button->isEnabled());
        QVERIFY(r->btnStart->isEnabled() && w->popSelectLottery->isEnabled());
        QVERIFY(w->analysisPage->txtAnalysis->toPlainText().contains(QStringLiteral("best strategy")));
        QCOMPARE(prompter->messages(), QStringList());
        // The one beep is the Ring setting announcing the end. No message may appear, since the
        // run delivered all that was asked for.
        QCOMPARE(prompter->beeps(), 1);

        // The log has to be closed before it is read, or its last lines might still be in a
        // buffer. It is named after the lottery, and its first line repeats the priority 5 set
        // above.
        QVERIFY(!GlobalModule::tLog().isOpen());
        const QStringList log = fileLines(dataFile(QStringLiteral("Logs/Lotto.txt")));
        QVERIFY(!log.isEmpty());
        QVERIFY2(log.constFirst().startsWith(QStringLiteral("Starting thread at priority 5 at ")),
                 qPrintable(log.constFirst()));
        const QStringList saved = QDir(dataFile(QStringLiteral("Suggestions"))).entryList(QDir::Files);
        QCOMPARE(saved.size(), 1);
        QVERIFY(saved.constFirst().startsWith(QStringLiteral("Lotto")));
        // The saved file holds one suggestion on each line in the order of the list, so a plain
        // comparison of the two lists is enough.
        QCOMPARE(fileLines(dataFile(QStringLiteral("Suggestions/") + saved.constFirst())),
                 r->suggestionModel->suggestions());
    }

    // What the count list asks for; the count typed after "(Other Discrete Suggestions)"
    // falls back to 25. A history too short for any run refuses each start after the
    // request is settled.
    void requestedCount_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("typed"); // null: not asked; "<cancel>": cancelled
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("wheels");
        const QString other = QStringLiteral("(Other Discrete Suggestions)");
        QTest::newRow("listed count") << QStringLiteral("7 Discrete Suggestions") << QString()
                                      << QStringLiteral("7 Discrete Suggestions") << 7 << false;
        // A typed count is kept as the bare number, whereas a listed one keeps its whole text. An
        // answer of zero, nothing or a cancelled prompt gives 25, which differs from the 26 that
        // the prompt offers as its default.
        QTest::newRow("typed 40") << other << QStringLiteral("40") << QStringLiteral("40") << 40 << false;
        QTest::newRow("typed 0") << other << QStringLiteral("0") << QStringLiteral("25") << 25 << false;
        QTest::newRow("typed nothing") << other << QStringLiteral("") << QStringLiteral("25") << 25 << false;
        QTest::newRow("cancelled") << other << QStringLiteral("<cancel>") << QStringLiteral("25") << 25
                                   << false;
        QTest::newRow("wheel") << QStringLiteral("1,234 wheeled suggestions (12 numbers)") << QString()
                               << QStringLiteral("1,234 wheeled suggestions (12 numbers)") << 1234 << true;
    }
    void requestedCount()
    {
        QFETCH(QString, item);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(bool, wheels);
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.addLottery(lottery(QStringLiteral("Short"), QStringLiteral("L002"))));
        // Ten drawings are below the 38 that this kind of lottery needs for one level. The start
        // is refused, but only after the request has been worked out, so the fields can be checked
        // without waiting for a run.
        QVERIFY(addDrawings(db, QStringLiteral("L002"), QDate(2020, 1, 1), 10));
        // The wheel must be in the table before choose() fills the page, because its description
        // is the entry that the count list offers.
        if (wheels)
            QVERIFY(db.db().SQLExecute(
                        QStringLiteral("insert into wheels (wheelname, wheeldesc, numbersdrawn, "
                                       "numbersperwheel, numberoftickets) values (?, ?, 6, 12, 1234)"),
                        {QStringLiteral("k6-12-5-1234"), item}) &&
                    db.db().Commit());
        if (typed == QLatin1String("<cancel>"))
            prompter->queueTextCancel();
        else if (!typed.isNull())
            prompter->queueText(typed);

        choose(QStringLiteral("Short"));
        w->parametersPage->popNumberOfSuggestions->setCurrentText(item);
        // In a combo box that is not editable, setCurrentText leaves the choice alone when no
        // entry matches. This catches a missing entry before the run starts with another count.
        QCOMPARE(w->parametersPage->popNumberOfSuggestions->currentText(), item);
        start();
        QCOMPARE(w->RequestedSuggestions, text);
        QCOMPARE(w->NumberOfRequestedSuggestions, count);
        QCOMPARE(w->UsingWheels, wheels);
        QVERIFY(!w->isRunBusy());

        const auto asked = prompter->requestsOf(ScriptedPrompter::Kind::InputText);
        // A listed count or a wheel must not prompt at all, and the other rows must prompt exactly
        // once, even when the answer cannot be used.
        QCOMPARE(asked.size(), typed.isNull() ? 0 : 1);
        if (!asked.isEmpty()) {
            const TextInput &input = asked.constFirst().input;
            QCOMPARE(input.prompt,
                     QStringLiteral("Please enter the number of discrete suggestions you want to generate."));
            QCOMPARE(input.defaultValue, QStringLiteral("26"));
            QCOMPARE(input.maxLength, 6);
            QCOMPARE(input.mask, QStringLiteral("######"));
            QCOMPARE(input.title, QStringLiteral("Suggestions to Generate"));
        }
    }

    // Too few drawings for the chosen depth: the first matching reason, with a beep; the Data
    // Padder only when the history itself is too short. The list and the output buttons keep
    // their state. Exactly enough drawings start the run.
    void depthCheck_data()
    {
        QTest::addColumn<int>("drawings");
        QTest::addColumn<int>("scopeFromDay"); // drawings before the scope's start
        QTest::addColumn<int>("slider");
        QTest::addColumn<QString>("message"); // empty: the run starts
        QTest::addColumn<bool>("padder");
        // A six-number lottery needs 38 drawings a level, so slider 1, which is depth 2, needs 76.
        // Starting ten days late leaves 70 of the 80 drawings. The whole history would be enough,
        // so the advice is to widen the scope.
        QTest::newRow("scope after the first drawing")
            << 80 << 10 << 1
            << QStringLiteral(
                   "You need 76 past drawings entered before a meaningful analysis can be generated at "
                   "the Neural Depth level you chose. Please either decrease the Neural Depth or "
                   "increase the Scope by choosing an earlier starting date.")
            << false;
        QTest::newRow("empty history")
            << 0 << 0 << 0
            << QStringLiteral(
                   "You need at least 38 prior drawings into the database before suggestions can be "
                   "generated. \n\nPlease enter or import prior drawings, if possible. If not "
                   "possible, consider using the Data Padder function to add statistically neutral "
                   "random 'drawings' temporarily to allow suggestion generation.")
            << true;
        QTest::newRow("not one level")
            << 30 << 0 << 0
            << QStringLiteral(
                   "You need more prior drawings entered (at least 38) before any suggestions can be "
                   "generated.\n\nPlease enter or import more prior drawings, if possible. If not "
                   "possible, consider using the Data Padder function to add statistically neutral "
                   "random 'drawings' temporarily to allow suggestion generation.")
            << true;
        // The whole history falls short here, so an earlier start would not help and the message
        // names the depth that still works: 75 / 38 gives one full level. The row after it has one
        // drawing more and runs.
        QTest::newRow("one drawing short")
            << 75 << 0 << 1
            << QStringLiteral(
                   "You need 76 past drawings entered before a meaningful analysis can be generated at "
                   "the Neural Depth level you chose. Please set the Neural Depth to 1 or less.\n\n"
                   "Alternatively, add more prior drawings into the history, if possible.")
            << false;
        QTest::newRow("exactly enough") << 76 << 0 << 1 << QString() << false;
    }
    void depthCheck()
    {
        QFETCH(int, drawings);
        QFETCH(int, scopeFromDay);
        QFETCH(int, slider);
        QFETCH(QString, message);
        QFETCH(bool, padder);
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.addLottery(lottery(QStringLiteral("Depth"), QStringLiteral("L003"))));
        QVERIFY(addDrawings(db, QStringLiteral("L003"), QDate(2020, 1, 1), drawings));
        GlobalModule::settings.IUUpdating = 10;

        choose(QStringLiteral("Depth"));
        if (scopeFromDay > 0)
            w->parametersPage->dateControlNScope->setDate(QDate(2020, 1, 1).addDays(scopeFromDay));
        // The slider comes after the scope date, because a new scope recounts the drawings and
        // moves the slider to the deepest level they support. In the other order the depth wanted
        // by the row would be lost.
        w->parametersPage->sliderDepth->setValue(slider);
        // Puts a result in place without a run, so that a refused start can be seen to leave the
        // list and the buttons as they were.
        w->resultsPage->suggestionModel->setSuggestions({QStringLiteral("01-02-03-04-05-06")});
        w->resultsPage->setOutputsEnabled(true);
        start();
        if (message.isEmpty()) {
            QVERIFY(w->isRunBusy());
            finish();
            QCOMPARE(w->resultsPage->suggestionModel->rowCount(), 5);
            return;
        }
        QVERIFY(!w->isRunBusy());
        QCOMPARE(prompter->beeps(), 1);
        const QStringList shown = prompter->messages();
        // The offer of the Data Padder comes as a second message after the reason, so the reason
        // stays first in both cases.
        QCOMPARE(shown.size(), padder ? 2 : 1);
        QCOMPARE(shown.constFirst(), message);
        if (padder)
            QVERIFY(shown.constLast().contains(QStringLiteral("Data Padder")));
        // A refused run takes nothing away: the listed suggestions stay, ready as before.
        QCOMPARE(w->resultsPage->suggestionModel->suggestions(), QStringList(QStringLiteral("01-02-03-04-05-06")));
        QVERIFY(w->resultsPage->btnPrint->isEnabled());
    }

    // Stop ends a long run at once: the window is idle again, nothing of the run is listed,
    // and the run log ends with the stop. A new Start right after it runs afresh.
    void stopEndsALongRun()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        FixtureDatabase::Lottery big = lottery(QStringLiteral("Long"), QStringLiteral("L004"));
        big.maxPool = 99; // room for far more distinct suggestions than a test waits for
        QVERIFY(db.addLottery(big));
        QVERIFY(addDrawings(db, QStringLiteral("L004"), QDate(2020, 1, 1), 80, 6, 99));
        GlobalModule::settings.IUUpdating = 10;
        GlobalModule::settings.Logging = 1;
        // The answer is queued before Start, which asks for it during the click. Six digits are
        // the most the prompt accepts, and so many suggestions keep the generator busy until Stop
        // is pressed.
        prompter->queueText(QStringLiteral("999999"));

        choose(QStringLiteral("Long"));
        ResultsPage *r = w->resultsPage;
        w->parametersPage->popNumberOfSuggestions->setCurrentIndex(25);
        start();
        QVERIFY(w->tGenSug->isRunning());
        // There is no finish() after this click. By the time it returns, Stop must have ended the
        // thread, closed the log and unlocked the window, as the checks that follow require.
        r->btnStop->click();

        QVERIFY(!w->isRunBusy());
        QVERIFY(r->btnStart->isEnabled() && w->popSelectLottery->isEnabled());
        QCOMPARE(r->labGenerationProgress->text(), QStringLiteral("Suggestion process stopped by user."));
        QVERIFY(r->progWheelMain->isHidden() && r->progMain->isHidden());
        QVERIFY(r->labSuggestionCount->isHidden());
        for (QPushButton *button : outputs(r))
            QVERIFY(!button->isEnabled());
        QVERIFY(!GlobalModule::tLog().isOpen());
        QCOMPARE(fileLines(dataFile(QStringLiteral("Logs/Long.txt"))).constLast(),
                 QStringLiteral("Suggestion process stopped by user."));
        QVERIFY(!w->tGenSug->isRunning());
        QVERIFY(!GlobalModule::GEN_PROCESS); // it never got to its end
        QCOMPARE(r->suggestionModel->rowCount(), 0);

        // Straight away again.
        prompter->queueText(QStringLiteral("999999"));
        // The count entry that prompts is still chosen, so this start needs its own queued answer.
        // Stopping at once and starting again with a listed count shows that nothing of a stopped
        // run gets into the next: three are asked for and three are listed.
        start();
        r->btnStop->click();
        w->parametersPage->popNumberOfSuggestions->setCurrentIndex(2);
        start();
        finish();
        QCOMPARE(r->suggestionModel->rowCount(), 3);
        QVERIFY(fileLines(dataFile(QStringLiteral("Logs/Long.txt")))
                    .constFirst()
                    .startsWith(QStringLiteral("Starting thread")));
        QCOMPARE(prompter->messages(), QStringList());
    }

    // With logging on, a run log that cannot be created keeps the run from starting.
    void runLogThatCannotBeCreated()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.addLottery(lottery(QStringLiteral("Unlogged"), QStringLiteral("L010"))));
        QVERIFY(addDrawings(db, QStringLiteral("L010"), QDate(2020, 1, 1), 80));
        env.makeFile(QStringLiteral("Documents/Quorvane v8 Files/Logs")); // a file where the folder belongs
        GlobalModule::settings.Logging = 1;

        choose(QStringLiteral("Unlogged"));
        start();
        // No finish() is needed, because the failure is found while Start is handled. The window
        // must be unlocked again by then, and the single message tells the user why nothing runs.
        QVERIFY(!w->isRunBusy());
        QVERIFY(!w->tGenSug->isRunning());
        QVERIFY(w->resultsPage->btnStart->isEnabled() && w->popSelectLottery->isEnabled());
        QCOMPARE(prompter->messages().size(), 1);
        // Only the beginning is compared, as the rest of the message is not fixed here.
        QVERIFY(prompter->messages().constFirst().startsWith(
            QStringLiteral("The run log could not be created:")));
    }

    // The switches a run took come back when the lottery is chosen again.
    void masksRoundTrip_data()
    {
        QTest::addColumn<int>("rejections");
        QTest::addColumn<int>("limitations");
        QTest::addColumn<int>("assertions");
        // 4097 is 1 + 4096, rejections 0 and 12. The others set all bits of their group: 14
        // rejections, 10 limitations and 7 assertions. No row mixes assertions with rejections,
        // since ticking assertion 0 or 1 locks out rejection 1 or 12 and would alter the mask.
        QTest::newRow("prior drawn and repeat") << 4097 << 0 << 0;
        QTest::newRow("every rejection") << 16383 << 0 << 0;
        QTest::newRow("every limitation") << 0 << 1023 << 0;
        QTest::newRow("every assertion") << 0 << 0 << 127;
    }
    void masksRoundTrip()
    {
        QFETCH(int, rejections);
        QFETCH(int, limitations);
        QFETCH(int, assertions);
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.addLottery(lottery(QStringLiteral("Masks"), QStringLiteral("L005"))));
        QVERIFY(addDrawings(db, QStringLiteral("L005"), QDate(2020, 1, 1), 80));
        GlobalModule::settings.IUUpdating = 10;

        choose(QStringLiteral("Masks"));
        ProjectionParametersPage *p = w->parametersPage;
        tick(p->chkFilters, rejections);
        tick(p->chkLimiters, limitations);
        tick(p->chkAssertion, assertions);
        // The page starts with the third of these buttons chosen, so picking the first shows that
        // the choice is really stored. It is saved as 1, counted from one.
        p->radNLD[0]->setChecked(true);
        start();
        finish();

        // The fixture holds one lottery, so the query needs no condition. The run has written its
        // parameters as ten values separated by commas, and the positions checked below are part
        // of that stored form.
        const auto row = db.db().SQLSelect(QStringLiteral("select PARAMETERS from LOTTERIES"));
        QVERIFY(row && !row->atEnd());
        const QStringList fields = row->Text(QStringLiteral("PARAMETERS")).split(QLatin1Char(','));
        QCOMPARE(fields.size(), 10);
        QCOMPARE(fields.at(5).toInt(), rejections);
        QCOMPARE(fields.at(6).toInt(), 1);
        QCOMPARE(fields.at(7).toInt(), limitations);
        QCOMPARE(fields.at(9).toInt(), assertions);

        // Moving to entry 0 and back makes the page load the lottery again, so the switches
        // compared below are read anew.
        w->selectLottery(0);
        choose(QStringLiteral("Masks"));
        QCOMPARE(mask(p->chkFilters), rejections);
        QCOMPARE(mask(p->chkLimiters), limitations);
        QCOMPARE(mask(p->chkAssertion), assertions);
        QVERIFY(p->radNLD[0]->isChecked());
    }

    // A run belongs to the lottery it started for: the chooser stays locked even when the
    // list is rebuilt meanwhile, the rebuild keeps that lottery rather than the last viewed
    // entry, and the results go out under the run's lottery.
    void runKeepsItsLottery()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.addLottery(lottery(QStringLiteral("Alpha"), QStringLiteral("L006"))));
        QVERIFY(db.addLottery(lottery(QStringLiteral("Beta"), QStringLiteral("L007"))));
        QVERIFY(addDrawings(db, QStringLiteral("L006"), QDate(2020, 1, 1), 80));
        env.makeFolder(QStringLiteral("Documents/Quorvane v8 Files/Suggestions"));
        GlobalModule::settings.IUUpdating = 10;
        GlobalModule::settings.AutoSave = true;

        choose(QStringLiteral("Alpha"));
        start();
        QVERIFY(w->isRunBusy());
        // Sets up the conflict: with these settings a rebuilt list would normally open on Beta.
        // The run under way has to take precedence, or its results would be listed and saved under
        // the wrong lottery.
        GlobalModule::settings.ShowLastViewed = true;
        GlobalModule::settings.LastViewed = w->popSelectLottery->findText(QStringLiteral("Beta"));
        w->PopulatePopUp(); // another window refreshed the lotteries
        QCOMPARE(w->game().GameName, QStringLiteral("Alpha"));
        QVERIFY(!w->popSelectLottery->isEnabled());
        // Rebuilding the list must not unlock the window as a side effect. Both controls stay
        // disabled until the run ends.
        QVERIFY(!w->resultsPage->btnStart->isEnabled());
        finish();

        QCOMPARE(w->resultsPage->suggestionModel->rowCount(), 5);
        QCOMPARE(w->suggestionContext().game.GameName, QStringLiteral("Alpha"));
        QVERIFY(w->resultsPage->labSuggestionCount->text().contains(QStringLiteral(" for Alpha ")));
        const QStringList saved = QDir(dataFile(QStringLiteral("Suggestions"))).entryList(QDir::Files);
        QCOMPARE(saved.size(), 1);
        // The automatic save happens at the end of the run, after the list was rebuilt, so the
        // file name shows which lottery the window took the results to belong to.
        QVERIFY(saved.constFirst().startsWith(QStringLiteral("Alpha")));
    }

    // A lottery type that the engine does not analyse says so instead of blaming the filters.
    void unanalysedTypeSaysWhy()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        FixtureDatabase::Lottery twoPools =
            lottery(QStringLiteral("Two Pools"), QStringLiteral("L008"), 2, 7);
        // Seven numbers are drawn in all, and the two bonus numbers come from ranges of their own,
        // 1 to 10 and 1 to 12.
        twoPools.minBonus1 = twoPools.minBonus2 = 1;
        twoPools.maxBonus1 = 10;
        twoPools.maxBonus2 = 12;
        QVERIFY(db.addLottery(twoPools));
        QVERIFY(addDrawings(db, QStringLiteral("L008"), QDate(2020, 1, 1), 50, 7));
        GlobalModule::settings.IUUpdating = 10;

        choose(QStringLiteral("Two Pools"));
        start();
        finish();
        // The run starts and ends in the normal way but yields nothing. With an empty list the
        // count label leaves out the lottery and the date.
        QCOMPARE(w->resultsPage->suggestionModel->rowCount(), 0);
        QCOMPARE(w->resultsPage->labSuggestionCount->text(), QStringLiteral("0 suggestions shown."));
        QCOMPARE(prompter->messages(),
                 QStringList{
                     QStringLiteral("Not all of your requested suggestions were generated. This is "
                                    "because suggestions cannot be generated for lotteries of this type.")});
    }

    // Three of 1 to 6 split into odd and even pools holds few different suggestions: asked for
    // 25 with no filter ticked, the run makes all it can and blames the pools, not the filters.
    void runShortOfDifferentSuggestionsBlamesThePools()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        FixtureDatabase::Lottery small = lottery(QStringLiteral("Small"), QStringLiteral("L009"), 0, 3);
        small.maxPool = 6;
        QVERIFY(db.addLottery(small));
        // In a pool of 6 the drawings alternate between the numbers 1 3 5 and 2 4 6. There are 20
        // ways to take three numbers out of six, so 25 different suggestions are out of reach
        // whatever the analysis favours.
        QVERIFY(addDrawings(db, QStringLiteral("L009"), QDate(2020, 1, 1), 200, 3, 6));
        GlobalModule::settings.IUUpdating = 10;

        choose(QStringLiteral("Small"));
        w->parametersPage->popNumberOfSuggestions->setCurrentIndex(24); // 25
        w->parametersPage->popEngine->setCurrentIndex(1);                // parity: two pools of three
        start();
        finish();
        // How many can be made depends on the analysis, so the number is not fixed here. It must
        // match the figure in the message, which has to name the same total as the list shows.
        const int shown = w->resultsPage->suggestionModel->rowCount();
        QVERIFY(shown > 0 && shown < 25);
        QCOMPARE(prompter->messages(),
                 QStringList{QStringLiteral("Not all of your requested suggestions were generated. This is "
                                            "because the number pools of this analysis cannot give more "
                                            "different suggestions: they hold %1 at most.")
                                 .arg(shown)});
    }

    // A wheel's guarantee holds for all its tickets together: when the filters take some of
    // them, the run says the guarantee is gone, not only that filters removed suggestions.
    void wheeledRunCutByTheFiltersLosesItsGuarantee()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.addLottery(lottery(QStringLiteral("Wheeled"), QStringLiteral("L010"))));
        QVERIFY(addDrawings(db, QStringLiteral("L010"), QDate(2020, 1, 1), 120));
        // Rejecting all numbers from 1 to 49 makes the outcome certain: once the user-defined
        // filter is ticked, no ticket can pass, whichever numbers the analysis puts into the
        // wheel.
        QStringList everyNumber;
        for (int n = 1; n <= 49; ++n)
            everyNumber << QString::number(n);
        // The part in brackets is the guarantee, and the message at the end repeats it word for
        // word. The text also has to match the entry in the count list.
        const QString description = QStringLiteral("4 wheeled suggestions (3 numbers match if 6/8 numbers drawn)");
        QVERIFY(db.db().SQLExecute(QStringLiteral("update LOTTERIES set REJ = ? where LOTTERYTABLE = 'L010'"),
                                   {everyNumber.join(u',')}) &&
                db.db().SQLExecute(QStringLiteral("insert into wheels (wheelname, wheeldesc, numbersdrawn, "
                                                  "numbersperwheel, numberoftickets) values (?, ?, 6, 8, 4)"),
                                   {QStringLiteral("6-8-4-3-6.dat"), description}) &&
                db.db().Commit());
        // The temporary environment may not have this folder yet, and QFile does not create
        // missing folders.
        QVERIFY(QDir().mkpath(GlobalModule::UserWheelFolder()));
        QFile wheel(GlobalModule::UserWheelPath(QStringLiteral("6-8-4-3-6.dat")));
        // Four lines of six numbers from 1 to 8, in keeping with the 6, 8 and 4 stored in the
        // table. The file name is the wheelname of that row, which ties the two together.
        QVERIFY(wheel.open(QIODevice::WriteOnly) &&
                wheel.write("1\t2\t3\t4\t5\t6\n8\t7\t6\t5\t4\t3\n1\t3\t5\t7\t2\t8\n2\t4\t6\t8\t1\t3\n") > 0);
        // Closing writes out the buffered text; the run opens the file by itself and could
        // otherwise find it empty.
        wheel.close();
        GlobalModule::settings.IUUpdating = 10;

        choose(QStringLiteral("Wheeled"));
        w->parametersPage->popNumberOfSuggestions->setCurrentText(description);
        QCOMPARE(w->parametersPage->popNumberOfSuggestions->currentText(), description);
        QCheckBox *userDefined = w->parametersPage->chkFilters[13];
        // Tells a locked filter apart from one that fails to work. A disabled box could still be
        // ticked from code, and the test would then say nothing about what a user can do.
        QVERIFY(userDefined->isEnabled());
        userDefined->setChecked(true);
        start();
        finish();
        QVERIFY(w->UsingWheels);
        QCOMPARE(w->resultsPage->suggestionModel->rowCount(), 0);
        QCOMPARE(prompter->messages(),
                 QStringList{QStringLiteral(
                     "Not all of your requested suggestions were generated. This is because the filters you "
                     "chose removed some of the wheeled suggestions. 0 of the wheel's 4 tickets are left, so "
                     "the wheel's guarantee (3 numbers match if 6/8 numbers drawn) no longer holds.")});
    }

    // Every command of the results, analysis and parameter pages reaches its action with the
    // listed suggestions, and the window buttons open their windows.
    void commandsReachTheirActions()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.addLottery(lottery(QStringLiteral("Output"), QStringLiteral("L009"))));
        QVERIFY(addDrawings(db, QStringLiteral("L009"), QDate(2020, 1, 1), 40));
        env.makeFolder(QStringLiteral("Documents/Quorvane v8 Files/Temp Files"));
        GlobalModule::settings.SugNumSeparator = QStringLiteral(" ");
        choose(QStringLiteral("Output"));
        ResultsPage *r = w->resultsPage;
        const QStringList listed = {QStringLiteral("01-02-03-04-05-06"), QStringLiteral("07-08-09-10-11-12")};
        // The list and the buttons are set directly, as the commands need listed suggestions but
        // no run.
        r->suggestionModel->setSuggestions(listed);
        r->setOutputsEnabled(true);
        w->analysisPage->txtAnalysis->setPlainText(QStringLiteral("the analysis"));

        r->btnCopy->click();
        // Copying replaces the hyphens with the separator from the settings and ends each
        // suggestion with a line break. The play slip queue below gets the suggestions with their
        // hyphens, under a first line that names the lottery's table.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("01 02 03 04 05 06\n07 08 09 10 11 12\n"));
        w->analysisPage->btnCopyAnalysis->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("the analysis"));
        r->btnPrintPlayslips->click();
        QCOMPARE(fileLines(PrintQueue::path()), QStringList{QStringLiteral("L009")} + listed);

        // One cancelled answer for each of the three commands below. The prompter still records
        // the request, so the title shows which action a button reached without a file being
        // written.
        prompter->queueFileCancel();
        prompter->queueFileCancel();
        prompter->queueFileCancel();
        r->btnSave->click();
        r->btnExport->click();
        w->analysisPage->btnSaveAnalysis->click();
        QStringList titles;
        for (const auto &request : prompter->requestsOf(ScriptedPrompter::Kind::SaveFile))
            titles << request.file.title;
        QCOMPARE(titles, (QStringList{QStringLiteral("Save Suggestions"),
                                      QStringLiteral("Export as Microsoft Excel spreadsheet"),
                                      QStringLiteral("Save Analysis")}));
        // Declining the page setup ends both print commands before anything is printed. Two
        // recorded requests show that each button got that far.
        prompter->queuePageSetup(false);
        prompter->queuePageSetup(false);
        r->btnPrint->click();
        w->parametersPage->btnPrintSettings->click();
        QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::PageSetup).size(), 2);

        r->btnEdit->click();
        auto *editor = shownWindow<frmEditSuggestions>();
        QVERIFY(editor);
        // Sends the signal that the editor uses to hand back its list, in place of editing by
        // hand. What comes back replaces the whole list: two suggestions become one.
        Q_EMIT editor->suggestionsReturned({QStringLiteral("01-02-03-04-05-07")});
        QCOMPARE(r->suggestionModel->suggestions(), QStringList{QStringLiteral("01-02-03-04-05-07")});
        editor->close();

        // The editor step has left a single suggestion, and the statistics window needs a second
        // one to step to.
        r->suggestionModel->setSuggestions(listed);
        r->listSuggestions->setCurrentIndex(r->suggestionModel->index(0));
        const QRect first = r->listSuggestions->visualRect(r->suggestionModel->index(0));
        // The click goes to the viewport, because visualRect gives positions in the viewport's
        // coordinates and the view handles its item clicks there.
        QTest::mouseDClick(r->listSuggestions->viewport(), Qt::LeftButton, {}, first.center());
        auto *stats = shownWindow<frmSuggestionStats>();
        QVERIFY(stats);
        stats->findChild<QPushButton *>(QStringLiteral("btnNext"))->click(); // steps through the list
        QCOMPARE(r->listSuggestions->currentIndex().row(), 1);
        stats->close();
        w->parametersPage->btnSet->click();
        auto *calc = shownWindow<frmSetCalc>();
        QVERIFY(calc);
        // The window must have been opened for the chosen lottery, since the limits set in it are
        // stored with that lottery.
        QCOMPARE(calc->LOTID(), QStringLiteral("L009"));
        calc->close();
        w->parametersPage->btnSet2->click();
        auto *rejectors = shownWindow<frmSetRejectors>();
        QVERIFY(rejectors);
        QCOMPARE(rejectors->LOTID(), QStringLiteral("L009"));
        rejectors->close();
        // Windows closed above may be waiting for deletion through deleteLater. Handling those
        // events now destroys them while the database and the temporary environment still exist,
        // and not during a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(TestRunControl)
#include "tst_runcontrol.moc"
