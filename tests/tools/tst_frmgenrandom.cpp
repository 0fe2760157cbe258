/*
 * Drives the random number window with simulated clicks over a database of three lotteries and
 * checks what it shows, copies, saves and prints. Each test builds its own Fixture, chooses a
 * lottery, sets a count and presses Start, then compares the output with the lines in the text
 * box. Answers to file and print prompts must be queued before the click that raises them, and the
 * prompter gathers the messages for comparison. The settings and the clipboard live outside the
 * fixture, so the copy and save tests set the separator before they click.
 */
#include "core/Folders.h"
#include "core/GlobalModule.h"
#include "core/ui/LotteryPickers.h"
#include "platform/Clock.h"
#include "platform/Locations.h"
#include "support/FixtureDatabase.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TestLocale.h"
#include "tools/ui/random/frmGenRandom.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// A file that cannot be opened reads as an empty string, so a save that wrote nothing shows up as
// a failed comparison. Text mode turns the platform's line ends into "\n", which lets the expected
// strings use "\n" everywhere.
QString readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

// A window over a database of three lotteries, its prompts scripted.
struct Fixture
{
    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse, so the window goes first, while the database, the prompter and the environment
    // still exist.
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase db;
    std::unique_ptr<frmGenRandom> window;

    // All three lotteries are added before the window is made, so a list filled from the database
    // at that point has every name that choose() looks up.
    Fixture()
    {
        FixtureDatabase::Lottery lotto;
        lotto.name = QStringLiteral("My Lotto");
        lotto.table = QStringLiteral("L001");
        db.addLottery(lotto);
        FixtureDatabase::Lottery pick;
        // The slash and the dots are there for autoSave(), where this name has to become a single
        // file name inside Suggestions.
        pick.name = QStringLiteral("Pick 3/../x");
        pick.table = QStringLiteral("L002");
        pick.lotteryType = 3;
        pick.numbersDrawn = 3;
        pick.minPool = 0;
        pick.maxPool = 9;
        db.addLottery(pick);
        FixtureDatabase::Lottery broken;
        broken.name = QStringLiteral("Broken");
        broken.table = QStringLiteral("L003");
        broken.lotteryType = 5;
        broken.numbersDrawn = 7;
        // Type 5 needs two different bonus numbers, but a pool from 4 to 4 holds one, so no set
        // can be made. refusedRuns() relies on this.
        broken.minBonus1 = broken.maxBonus1 = 4;
        db.addLottery(broken);
        window = std::make_unique<frmGenRandom>();
        window->show();
    }

    // The name must match a row exactly: findText() gives -1 for an unknown name, and that index
    // would leave no lottery chosen.
    void choose(const QString &name)
    {
        window->popLottery->setCurrentIndex(window->popLottery->findText(name));
    }
    // Writes into the edit field instead of selecting a row, so texts that need not be in the
    // list, such as "2.7" or "abc", reach the window as if typed.
    void setCount(const QString &count) { window->comNumbers->setEditText(count); }
    // The list in the box ends with a line break. Skipping empty parts drops the piece after it,
    // so the size is the number of sets, and an empty box gives an empty list.
    QStringList shown() const
    {
        return window->txtNumbers->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

} // namespace

// Qt Test calls initTestCase() once before the tests and runs refusedRuns() once for each row of
// refusedRuns_data(). The other slots are single tests, and their local Fixture is released when
// they return, also after a failed check.
class TestFrmGenRandom : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Messages are compared word for word, and one has the grouped number "1,000,000", so the
    // locale must be fixed before the first window is made.
    void initTestCase() { useEnglishLocale(); }

    // Opened: only the picker and help; a lottery enables the run; Start lists the sets and
    // enables the outputs; choosing again disables them and keeps the sets shown.
    void statesAndRun()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QCOMPARE(f.window->comNumbers->currentText(), QStringLiteral("10"));
        // The widgets are of different classes, so the list names QWidget * as its element type;
        // the bare braces would not give the loop one common type.
        for (QWidget *w : std::initializer_list<QWidget *>{f.window->btnStart, f.window->comNumbers,
                                                           f.window->txtNumbers, f.window->btnPrint})
            QVERIFY(!w->isEnabled());
        f.choose(QStringLiteral("My Lotto"));
        QVERIFY(f.window->btnStart->isEnabled());
        QVERIFY(!f.window->btnCopy->isEnabled());
        f.setCount(QStringLiteral("40"));
        QTest::mouseClick(f.window->btnStart, Qt::LeftButton);
        const QStringList sets = f.shown();
        // No wait is needed: a run of 40 is finished by the time the click returns, unlike the run
        // of 50000 further down.
        QCOMPARE(sets.size(), 40);
        for (const QString &set : sets)
            QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d(-\\d\\d){5}$")).match(set).hasMatch());
        QVERIFY(f.window->btnCopy->isEnabled() && f.window->btnSave->isEnabled() &&
                f.window->btnPrint->isEnabled());
        f.choose(QStringLiteral("Pick 3/../x"));
        QVERIFY(!f.window->btnCopy->isEnabled());
        QCOMPARE(f.shown(), sets);
        // The whole part counts, so "2.7" makes 2 sets. The size of 2 also shows that a new run
        // replaces the 40 old lines instead of adding to them.
        f.setCount(QStringLiteral("2.7"));
        QTest::mouseClick(f.window->btnStart, Qt::LeftButton);
        QCOMPARE(f.shown().size(), 2);
        QVERIFY(QRegularExpression(QStringLiteral("^\\d-\\d-\\d$")).match(f.shown().constFirst()).hasMatch());
        QCOMPARE(f.prompter->messages(), QStringList());
    }

    // Counts that no run may make, and a lottery no set fits, are refused with a message.
    void refusedRuns_data()
    {
        QTest::addColumn<QString>("lottery");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message"); // a part of it
        // "abc" begins with no number and counts as 0, while "-3" counts as -3. Both are below 1
        // and give the same message.
        QTest::newRow("letters") << QStringLiteral("My Lotto") << QStringLiteral("abc")
                                 << QStringLiteral("You need to enter or select a valid number to begin.");
        QTest::newRow("negative") << QStringLiteral("My Lotto") << QStringLiteral("-3")
                                  << QStringLiteral("You need to enter or select a valid number to begin.");
        // About a terabyte: no machine the tests run on has that free.
        QTest::newRow("more than memory holds")
            << QStringLiteral("My Lotto") << QStringLiteral("2000000000")
            << QStringLiteral("this computer has free. Please enter or select a smaller number of sets.");
        // The count of 5 is acceptable here; it is the lottery, with its bonus pool from 4 to 4,
        // that causes the refusal.
        QTest::newRow("one-number bonus pool")
            << QStringLiteral("Broken") << QStringLiteral("5") << QStringLiteral("only the number 4");
    }
    void refusedRuns()
    {
        QFETCH(QString, lottery);
        QFETCH(QString, count);
        QFETCH(QString, message);
        Fixture f;
        f.choose(lottery);
        f.setCount(count);
        QTest::mouseClick(f.window->btnStart, Qt::LeftButton);
        // The size is checked first because constFirst() needs a list that is not empty; a failed
        // QCOMPARE leaves the function before that call.
        QCOMPARE(f.prompter->messages().size(), 1);
        QVERIFY2(f.prompter->messages().constFirst().contains(message),
                 qPrintable(f.prompter->messages().constFirst()));
        QCOMPARE(f.window->txtNumbers->toPlainText(), QString());
        QVERIFY(!f.window->btnCopy->isEnabled());
        QVERIFY(!f.window->isRunning());
    }

    // A count of tens of thousands is made in full, a slice at a time: meanwhile Start reads
    // "Stop", the progress shows, and nothing else can start or go out. Stop keeps the sets
    // made, which go out as far as there are.
    void longRunsShowProgressAndStop()
    {
        Fixture f;
        f.choose(QStringLiteral("My Lotto"));
        f.setCount(QStringLiteral("50000"));
        QTest::mouseClick(f.window->btnStart, Qt::LeftButton);
        // The click returns after the first slice, with the run still going. The checks up to the
        // wait must not let events through, or the run could move on beneath them.
        QVERIFY(f.window->isRunning());
        QCOMPARE(f.window->btnStart->text(), QStringLiteral("Stop"));
        // The bar is found by its object name, so that name has to stay "prgRun" for the checks on
        // it to work.
        auto *progress = f.window->findChild<QProgressBar *>(QStringLiteral("prgRun"));
        QVERIFY(progress->isVisible());
        QCOMPARE(progress->maximum(), 50000);
        // The maximum is the count asked for, so the value is in sets: above 0 because the first
        // slice is already made, below 50000 because others remain.
        QVERIFY(progress->value() > 0 && progress->value() < 50000);
        QVERIFY(f.window->txtNumbers->isReadOnly());
        for (QWidget *w : std::initializer_list<QWidget *>{f.window->popLottery, f.window->comNumbers,
                                                           f.window->btnCopy, f.window->btnSave})
            QVERIFY(!w->isEnabled());
        // The wait keeps the event loop turning, which is what lets the remaining slices run. It
        // ends as soon as the run does; 30 seconds is only the upper limit.
        QTRY_VERIFY_WITH_TIMEOUT(!f.window->isRunning(), 30000);
        QCOMPARE(f.window->btnStart->text(), QStringLiteral("Start"));
        QVERIFY(!progress->isVisible());
        QVERIFY(!f.window->txtNumbers->isReadOnly());
        const QStringList sets = f.shown();
        QCOMPARE(sets.size(), 50000);
        QVERIFY(f.window->txtNumbers->toPlainText().endsWith(QLatin1Char('\n')));
        // With "-" as the separator the copied text equals the shown lines, so they can be
        // compared without replacing anything.
        GlobalModule::settings.SugNumSeparator = QStringLiteral("-");
        QTest::mouseClick(f.window->btnCopy, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), sets.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        QCOMPARE(f.prompter->messages(),
                 QStringList{QStringLiteral("The random numbers have been copied to the system clipboard.")});

        f.setCount(QStringLiteral("1000000"));
        QTest::mouseClick(f.window->btnStart, Qt::LeftButton);
        // Lets events through for about 20 ms so that more slices are made, yet far too briefly
        // for a million sets. The next click lands on the same button, which now means Stop.
        QTest::qWait(20);
        QTest::mouseClick(f.window->btnStart, Qt::LeftButton);
        QVERIFY(!f.window->isRunning());
        // How many sets were made depends on the speed of the machine, so the test checks only the
        // bounds and builds the expected messages from this number.
        const int made = f.shown().size();
        QVERIFY(made > 0 && made < 1000000);
        QCOMPARE(f.prompter->messages().constLast(),
                 QStringLiteral("The run was stopped after %1 of 1,000,000 random number sets.")
                     .arg(QLocale().toString(made)));
        QVERIFY(f.window->btnCopy->isEnabled() && f.window->popLottery->isEnabled());
        // The box still asks for 1000000, more than the stopped run made, so this copy is refused.
        QTest::mouseClick(f.window->btnCopy, Qt::LeftButton);
        QVERIFY(f.prompter->messages().constLast().startsWith(
            QStringLiteral("The last run made %1 random number sets").arg(made)));
        // A count equal to the sets made is the largest that may go out. Each set ends with one
        // line break, so counting these counts the sets.
        f.setCount(QString::number(made));
        QTest::mouseClick(f.window->btnCopy, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text().count(QLatin1Char('\n')), made);
    }

    // Copy and save use the separator setting and the list of the run, not the edited text;
    // save appends under "APPEND"; a count above the run's sets is refused before anything
    // goes out.
    void copyAndSave()
    {
        Fixture f;
        // A separator other than "-" makes the replacement visible: "03-17-22-31-40-45" has to go
        // out as "03,17,22,31,40,45".
        GlobalModule::settings.SugNumSeparator = QStringLiteral(",");
        GlobalModule::settings.Conflict = QStringLiteral("APPEND");
        f.choose(QStringLiteral("My Lotto"));
        f.setCount(QStringLiteral("3"));
        QTest::mouseClick(f.window->btnStart, Qt::LeftButton);
        const QStringList sets = f.shown();
        // The sets were read before this line overwrites the box. If the output came from the box,
        // the clipboard would hold "edited".
        f.window->txtNumbers->setPlainText(QStringLiteral("edited"));
        QString expected;
        for (const QString &set : sets)
            expected += QString(set).replace(QLatin1Char('-'), QLatin1Char(',')) + QLatin1Char('\n');

        QTest::mouseClick(f.window->btnCopy, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        const QString path = QDir(f.env.root()).filePath(QStringLiteral("sets.txt"));
        // Each save takes one queued path. Giving the same path twice is what puts the "APPEND"
        // setting to use.
        f.prompter->queueFile(path);
        QTest::mouseClick(f.window->btnSave, Qt::LeftButton);
        f.prompter->queueFile(path);
        QTest::mouseClick(f.window->btnSave, Qt::LeftButton);
        QCOMPARE(readFile(path), expected + expected);
        const auto saves = f.prompter->requestsOf(ScriptedPrompter::Kind::SaveFile);
        QCOMPARE(saves.constFirst().file.title, QStringLiteral("Save Random Numbers"));
        QCOMPARE(saves.constFirst().file.suggestedName, QStringLiteral("My Lotto random.txt"));
        QCOMPARE(
            f.prompter->messages(),
            (QStringList{QStringLiteral("The random numbers have been copied to the system clipboard."),
                         QStringLiteral("Random numbers saved."), QStringLiteral("Random numbers saved.")}));

        // The clipboard is emptied so that a copy made in spite of the refusal would be noticed.
        QGuiApplication::clipboard()->clear();
        f.setCount(QStringLiteral("4"));
        for (QPushButton *b : {f.window->btnCopy, f.window->btnSave, f.window->btnPrint})
            QTest::mouseClick(b, Qt::LeftButton);
        // Three messages from before and one refusal for each of the three buttons make 6.
        QCOMPARE(f.prompter->messages().size(), 6);
        QVERIFY(f.prompter->messages().constLast().startsWith(QStringLiteral("The last run made 3")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        QCOMPARE(readFile(path), expected + expected);
        // Still the two requests from the accepted saves: the refusal comes before the file dialog
        // opens.
        QCOMPARE(f.prompter->requestsOf(ScriptedPrompter::Kind::SaveFile).size(), 2);
        QCOMPARE(f.prompter->requestsOf(ScriptedPrompter::Kind::PageSetup).size(), 0);
    }

    // The automatic save keeps "-", lands in Suggestions under a safe name with the stamp, and
    // two runs of one minute share the file.
    void autoSave()
    {
        Fixture f;
        GlobalModule::settings.AutoSave = true;
        GlobalModule::settings.SugNumSeparator = QStringLiteral(",");
        GlobalModule::settings.Conflict = QStringLiteral("APPEND");
        // A fixed clock puts both runs in the minute 14:07, so both get the stamp "1407" and with
        // it the same file.
        Clock::setTestTime(QDateTime(QDate(2017, 3, 5), QTime(14, 7)));
        QDir().mkpath(QDir(Locations::dataFolder()).filePath(QStringLiteral("Suggestions")));
        f.choose(QStringLiteral("Pick 3/../x"));
        f.setCount(QStringLiteral("2"));
        QTest::mouseClick(f.window->btnStart, Qt::LeftButton);
        // Must be read before the second run, which replaces the lines in the box.
        const QStringList first = f.shown();
        QTest::mouseClick(f.window->btnStart, Qt::LeftButton);
        Clock::setTestTime({});
        const QString path = QDir(Locations::dataFolder())
                                 .filePath(QStringLiteral("Suggestions/") +
                                           GlobalModule::SafeFileName(QStringLiteral("Pick 3/../x")) +
                                           QStringLiteral(" (2017-03-05, 1407) random.txt"));
        QCOMPARE(readFile(path), first.join(QLatin1Char('\n')) + QLatin1Char('\n') +
                                     f.shown().join(QLatin1Char('\n')) + QLatin1Char('\n'));
        QCOMPARE(f.prompter->messages(), QStringList());
    }

    // The printed report: the lottery, the heading, every set and the footer on each copy; sets
    // beyond one page go on to the next.
    void print()
    {
        Fixture f;
        f.choose(QStringLiteral("My Lotto"));
        f.setCount(QStringLiteral("5"));
        QTest::mouseClick(f.window->btnStart, Qt::LeftButton);
        const QString pdf = QDir(f.env.root()).filePath(QStringLiteral("sets.pdf"));
        // Both answers are queued in the order the window asks: page setup first, then the print
        // dialog with the target file and the number of copies.
        f.prompter->queuePageSetup(true);
        f.prompter->queuePrintDialog(true, pdf, 2);
        QTest::mouseClick(f.window->btnPrint, Qt::LeftButton);
        const QString text = pdfText(pdf);
        // Five sets fit on one page, so two copies make two pages, and each text is expected
        // twice.
        QCOMPARE(pdfPageCount(pdf), 2);
        QCOMPARE(text.count(QStringLiteral("My Lotto")), 2);
        QCOMPARE(text.count(QStringLiteral("Random numbers generated")), 2);
        QCOMPARE(text.count(QStringLiteral("Report generated on")), 2);
        for (const QString &set : f.shown())
            QCOMPARE(text.count(set), 2);

        f.setCount(QStringLiteral("200"));
        QTest::mouseClick(f.window->btnStart, Qt::LeftButton);
        f.prompter->queuePageSetup(true);
        f.prompter->queuePrintDialog(true, pdf, 1);
        QTest::mouseClick(f.window->btnPrint, Qt::LeftButton);
        const QString long_ = pdfText(pdf);
        QVERIFY(pdfPageCount(pdf) > 1);
        // The footer stands once on each page, so with a single copy its count equals the number
        // of pages.
        QCOMPARE(long_.count(QStringLiteral("Report generated on")), pdfPageCount(pdf));
        QVERIFY(long_.contains(f.shown().constLast()));
        QVERIFY(long_.contains(f.shown().constFirst()));

        // Cancelling the page setup ends the printing there: the print dialog count stays at the 2
        // from the earlier prints.
        f.prompter->queuePageSetup(false);
        QTest::mouseClick(f.window->btnPrint, Qt::LeftButton);
        QCOMPARE(f.prompter->requestsOf(ScriptedPrompter::Kind::PrintDialog).size(), 2);
        QCOMPARE(f.prompter->messages(), QStringList());
    }
};

QTEST_MAIN(TestFrmGenRandom)
#include "tst_frmgenrandom.moc"
