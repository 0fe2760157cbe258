/*
 * Runs the frmGyrelda window from the first choice to the stored wheel. Four popups set k, v, m
 * and t, Start generates the design, a polled run state feeds the progress controls, and Save
 * writes a wheel file and a WHEELS row. The popups depend on one another, so the helpers choose in
 * the order k, v, m, t. Start is disabled during a run, and the tests take its return as the sign
 * that the run is over. Messages are read from a ScopedPrompter, which each test creates before
 * its window.
 */
#include "core/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "wheels/WheelLibrary.h"
#include "wheels/ui/frmGyrelda.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

// Ends the program with the control's name when it is not found, so callers can use the pointer
// without a check.
template <typename T> T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

// The items, joined by blanks.
QString items(QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out.join(QLatin1Char(' '));
}

// Looks the item up by its text, because the cascade refills the lists and an index would not keep
// its meaning. A failed QVERIFY2 leaves just this helper: the test is marked as failed but goes on
// with the old choice.
void choose(QWidget &w, const char *popup, const QString &item)
{
    auto *box = child<QComboBox>(w, popup);
    const int index = box->findText(item);
    QVERIFY2(index >= 0, qPrintable(item));
    box->setCurrentIndex(index);
}

// Chooses k, v, m and t in the order the cascade allows.
void chooseAll(frmGyrelda &w, int k, int v, int m, int t)
{
    choose(w, "popMyLotteryDraws", QString::number(k));
    choose(w, "popWheelPoolSize", QString::number(v));
    choose(w, "popNumbersDrawn", QString::number(m));
    choose(w, "popMatch", QString::number(t));
}

// Start, then wait for the poll to see the end.
void runToEnd(frmGyrelda &w)
{
    QTest::mouseClick(child<QPushButton>(w, "btnStart"), Qt::LeftButton);
    // Without this check the wait below could succeed at once on a run that never started.
    QVERIFY(!child<QPushButton>(w, "btnStart")->isEnabled());
    // The macro keeps the event loop going while it waits, which lets the window's poll run. It
    // gives up after 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(w, "btnStart")->isEnabled(), 20000);
}

// The query asks for no order, which is enough for tests that expect one row at most.
QStringList wheelRows(Database &db)
{
    QStringList out;
    const auto set = db.SQLSelect(QStringLiteral("select wheelname, wheeldesc, wheellocation from WHEELS"));
    for (const auto &row : set->rows())
        out << row.at(0).toString() + QLatin1Char('|') + row.at(1).toString() + QLatin1Char('|') +
                   row.at(2).toString();
    return out;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // The text "(missing)" tells a file that cannot be opened from an empty one in a failed
    // comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

class tst_frmGyrelda : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensWithTheInitialChoices();
    void cascade_data();
    void cascade();
    void startShowsTheDesign();
    void pollShowsTheProgress();
    void noTicketsSaysWhyAndCannotSave();
    void countsAreGroupedOnlyOnScreen();
    void saveStoresFileAndRow();
    void saveThatFailsSaysSo();
    void closeDuringARunStopsIt();
};

void tst_frmGyrelda::opensWithTheInitialChoices()
{
    ScopedPrompter prompter;
    // The window has to be registered first, because show finds it by its name.
    frmGyrelda::Register();
    // The QPointer becomes null when the window is destroyed, which is how the end of this test
    // sees that closing also deletes it.
    QPointer<QWidget> window = WindowRegistry::show(QStringLiteral("frmGyrelda"));
    QVERIFY(qobject_cast<frmGyrelda *>(window.data()));
    QCOMPARE(window->windowTitle(), QStringLiteral("Gyrelda\u2122"));
    QCOMPARE(child<QComboBox>(*window, "popMyLotteryDraws")->currentText(), QStringLiteral("6"));
    QCOMPARE(child<QComboBox>(*window, "popWheelPoolSize")->currentText(), QStringLiteral("7"));
    QCOMPARE(child<QComboBox>(*window, "popNumbersDrawn")->currentText(), QStringLiteral("5"));
    QCOMPARE(child<QComboBox>(*window, "popMatch")->currentText(), QStringLiteral("5"));
    // The guarantees on offer run from 2 up to the chosen m, 5 here.
    QCOMPARE(items(child<QComboBox>(*window, "popMatch")), QStringLiteral("2 3 4 5"));
    QVERIFY(!child<QPushButton>(*window, "btnSave")->isEnabled());
    QVERIFY(child<QPlainTextEdit>(*window, "txtWheel")->toPlainText().isEmpty());
    QVERIFY(!child<QProgressBar>(*window, "progProgress")->isVisible());
    QVERIFY(QFile::exists(TempEnvironment::shippedFolder() +
                          QStringLiteral("/Help/06-Utilities/09-Wheels/05-Gyrelda.html")));
    // The window exists once: a second opening brings the same one to the front.
    QCOMPARE(WindowRegistry::show(QStringLiteral("frmGyrelda")), window.data());
    window->close();
    // The deletion may need the event loop to run, so the test waits for it instead of checking
    // once.
    QTRY_VERIFY(window.isNull());
}

void tst_frmGyrelda::cascade_data()
{
    QTest::addColumn<QString>("k");
    QTest::addColumn<QString>("m"); // chosen after k, or empty
    QTest::addColumn<QString>("drawn");
    QTest::addColumn<QString>("chosenDrawn");
    QTest::addColumn<QString>("match");
    QTest::addColumn<QString>("chosenMatch");
    QTest::addColumn<QString>("firstPool");
    QTest::addColumn<QString>("chosenPool");
    // The lists follow from k: m runs from 3 to k - 1, t from 2 to m, and the pool from k + 1 to
    // 24. For k = 4 that leaves m = 3, t = 2 or 3, and pools from 5. After a change of k the
    // largest m and t and the smallest pool are chosen.
    QTest::newRow("k = 4") << "4"
                           << ""
                           << "3"
                           << "3"
                           << "2 3"
                           << "3"
                           << "5"
                           << "5";
    QTest::newRow("k = 5") << "5"
                           << ""
                           << "3 4"
                           << "4"
                           << "2 3 4"
                           << "4"
                           << "6"
                           << "6";
    // Lowering m shortens the list of t to 2 and 3 and moves the choice from 5 to 3, but the pool
    // chosen before must stay at 12.
    QTest::newRow("k = 6, m = 3 keeps v") << "6"
                                          << "3"
                                          << "3 4 5"
                                          << "3"
                                          << "2 3"
                                          << "3"
                                          << "7"
                                          << "12";
}

void tst_frmGyrelda::cascade()
{
    QFETCH(QString, k);
    QFETCH(QString, m);
    QFETCH(QString, drawn);
    QFETCH(QString, chosenDrawn);
    QFETCH(QString, match);
    QFETCH(QString, chosenMatch);
    QFETCH(QString, firstPool);
    QFETCH(QString, chosenPool);
    ScopedPrompter prompter;
    frmGyrelda w;
    w.show();
    // The window opens with k = 6, and setting a combo box to the index it already has signals no
    // change. Going to 5 first makes the later choice of 6 a real change that runs the cascade.
    choose(w, "popMyLotteryDraws", QStringLiteral("5"));
    choose(w, "popMyLotteryDraws", k);
    if (!m.isEmpty()) {
        // 12 differs from the 7 that a refill would choose, so a reset of the pool by the choice
        // of m would show.
        choose(w, "popWheelPoolSize", QStringLiteral("12"));
        choose(w, "popNumbersDrawn", m);
    }
    QCOMPARE(items(child<QComboBox>(w, "popNumbersDrawn")), drawn);
    QCOMPARE(child<QComboBox>(w, "popNumbersDrawn")->currentText(), chosenDrawn);
    QCOMPARE(items(child<QComboBox>(w, "popMatch")), match);
    QCOMPARE(child<QComboBox>(w, "popMatch")->currentText(), chosenMatch);
    const QStringList pool = items(child<QComboBox>(w, "popWheelPoolSize")).split(QLatin1Char(' '));
    QCOMPARE(pool.first(), firstPool);
    QCOMPARE(pool.last(), QStringLiteral("24"));
    // Together with the first and last entry the count rules out gaps: 5 to 24 makes 20 entries.
    QCOMPARE(pool.size(), 24 - firstPool.toInt() + 1);
    QCOMPARE(child<QComboBox>(w, "popWheelPoolSize")->currentText(), chosenPool);
}

void tst_frmGyrelda::startShowsTheDesign()
{
    ScopedPrompter prompter;
    frmGyrelda w;
    w.show();
    runToEnd(w);
    // The run has taken over the four opening choices: k = 6, v = 7, m = 5, t = 5.
    QCOMPARE(w.NumbersDrawn, 6);
    QCOMPARE(w.WheelPoolSize, 7);
    QCOMPARE(w.NumbersDrawnFromPool, 5);
    QCOMPARE(w.GuaranteedNumbersMatch, 5);
    QCOMPARE(
        child<QPlainTextEdit>(w, "txtWheel")->toPlainText(),
        QStringLiteral("1-2-3-4-5-7\n1-2-3-4-6-7\n1-2-3-5-6-7\n1-2-4-5-6-7\n1-3-4-5-6-7\n2-3-4-5-6-7\n"));
    QCOMPARE(prompter->messages(), QStringList{QStringLiteral("6 wheeled numbers generated.")});
    QVERIFY(child<QPushButton>(w, "btnSave")->isEnabled());
    QVERIFY(!child<QProgressBar>(w, "progProgress")->isVisible());
    // The generator leaves LABPART_VISIBLE set when it ends, so the window itself has to hide this
    // label.
    QVERIFY(!child<QLabel>(w, "labPart")->isVisible());
    // Pins the place and size of the result area after a finished run, so a change of layout shows
    // up here.
    QCOMPARE(child<QPlainTextEdit>(w, "txtWheel")->geometry(), QRect(332, 190, 257, 155));

    // A second run from Done replaces the design; Save waits for it.
    chooseAll(w, 4, 7, 3, 2);
    QTest::mouseClick(child<QPushButton>(w, "btnStart"), Qt::LeftButton);
    // During the run the text area's old design no longer belongs to the chosen numbers, so it
    // must not be saved.
    QVERIFY(!child<QPushButton>(w, "btnSave")->isEnabled());
    QTRY_VERIFY(child<QPushButton>(w, "btnStart")->isEnabled());
    QCOMPARE(child<QPlainTextEdit>(w, "txtWheel")->toPlainText(),
             QStringLiteral("2-3-6-7\n2-4-6-7\n2-5-6-7\n3-4-6-7\n3-5-6-7\n4-5-6-7\n"));
    // The name reads k-v-b-t-m: 4 per ticket, 7 numbers, 6 tickets, 2 matching if 3 are drawn.
    QCOMPARE(w.GenFilename(), QStringLiteral("4-7-6-2-3.dat"));
}

void tst_frmGyrelda::pollShowsTheProgress()
{
    ScopedPrompter prompter;
    frmGyrelda w;
    w.show();
    // The state is filled by hand and no run is started, so a single direct call of the poll shows
    // exactly these values, whatever the timing.
    CreateWheel::RunState &run = w.runState();
    run.LABPARTCAPTION = QStringLiteral("Step 1 of 2: Choosing tickets...");
    run.LABPROGRESS_CAPTION = QStringLiteral("1,200 of 42,504 values...");
    run.PROGPROGRESS_MAXIMUM = 42504;
    run.PROGPROGRESS_VALUE = 1200;
    run.LABPART_VISIBLE = true;
    run.LABPROGRESS_VISIBLE = true;
    run.PROGPROGRESS_VISIBLE = true;
    run.PROGWHEEL_VISIBLE = true;
    w.timerMain_Action();
    QCOMPARE(child<QLabel>(w, "labPart")->text(), run.LABPARTCAPTION.get());
    QCOMPARE(child<QLabel>(w, "labProgress")->text(), run.LABPROGRESS_CAPTION.get());
    auto *bar = child<QProgressBar>(w, "progProgress");
    QCOMPARE(bar->maximum(), 42504);
    QCOMPARE(bar->value(), 1200);
    QVERIFY(bar->isVisible() && child<QLabel>(w, "labProgress")->isVisible());
    QVERIFY(child<QWidget>(w, "progWheel")->isVisible());
    // Not finished: nothing shown as a result, nothing asked.
    QVERIFY(prompter->messages().isEmpty());
    QVERIFY(!child<QPushButton>(w, "btnSave")->isEnabled());

    // A real run leaves its last step's text behind.
    chooseAll(w, 6, 12, 5, 4);
    // The first part of this test left values of an unfinished run in the state. The real run must
    // replace them.
    runToEnd(w);
    QCOMPARE(w.runState().LABPARTCAPTION.get(), QStringLiteral("Step 2 of 2: Generating wheel..."));
    // 5 numbers can be drawn from 12 in 792 ways, so the count ends with every draw handled.
    QCOMPARE(w.runState().LABPROGRESS_CAPTION.get(), QStringLiteral("792 of 792 values..."));
    // In the last step the bar's maximum is the number of tickets, 126, and no longer the number
    // of draws.
    QCOMPARE(bar->maximum(), 126);
    QCOMPARE(prompter->messages().last(), QStringLiteral("126 wheeled numbers generated."));
}

void tst_frmGyrelda::noTicketsSaysWhyAndCannotSave()
{
    ScopedPrompter prompter;
    frmGyrelda w;
    w.show();
    // A ticket of 6 and a draw of 5 out of 7 numbers share at least 6 + 5 - 7 = 4, so exactly 3
    // cannot happen and no ticket is found. The 4 is the number the message must give.
    chooseAll(w, 6, 7, 5, 3);
    runToEnd(w);
    QCOMPARE(w.NumberOfWheeledNumbers, 0);
    QVERIFY(child<QPlainTextEdit>(w, "txtWheel")->toPlainText().isEmpty());
    QVERIFY(!child<QPushButton>(w, "btnSave")->isEnabled());
    // The reason comes in the same message as the count, not in a second one.
    QCOMPARE(prompter->messages().size(), 1);
    const QString message = prompter->messages().first();
    QVERIFY2(message.startsWith(QStringLiteral("0 wheeled numbers generated.\n\n")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("at least 4")), qPrintable(message));
}

void tst_frmGyrelda::countsAreGroupedOnlyOnScreen()
{
    ScopedPrompter prompter;
    // The default locale holds for the whole program, and the window's message takes its comma
    // from it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    frmGyrelda w;
    w.show();
    chooseAll(w, 6, 14, 5, 5);
    runToEnd(w);
    // Set back before the comparisons, because a failed QCOMPARE leaves the function and would
    // carry the English locale into the tests that follow.
    QLocale::setDefault(QLocale::c());
    QCOMPARE(prompter->messages(), QStringList{QStringLiteral("1,287 wheeled numbers generated.")});
    QCOMPARE(w.GenFilename(), QStringLiteral("6-14-1287-5-5.dat"));
    // The description is worked out from the file name alone: 1287 tickets, 5 matching, 5 drawn,
    // 14 in the pool. The number in the name therefore stays ungrouped.
    QCOMPARE(frmGyrelda::WheelDefinition(w.GenFilename()),
             QStringLiteral("1287 wheeled suggestions (5 numbers match if 5/14 numbers drawn)"));
}

void tst_frmGyrelda::saveStoresFileAndRow()
{
    TempEnvironment env;
    FixtureDatabase db;
    QVERIFY(db.isValid());
    ScopedPrompter prompter;
    frmGyrelda w;
    w.show();
    // The program's library has a smaller wheel for the first choice, one as large for the second.
    env.makeFile(
        QStringLiteral("App/Wheels/wheelmap.dat"),
        "6-10-3-3-5.dat\t3 wheeled suggestions (3 numbers match if 5/10 numbers drawn)\t6\t10\t3\t3\t5\n"
        "6-7-6-5-5.dat\t6 wheeled suggestions (5 numbers match if 5/7 numbers drawn)\t6\t7\t6\t5\t5\n");
    // The library file was written after the window opened, so the window must look it up later
    // than that. The last five columns of its lines repeat the numbers of the name, k, v, b, t and
    // m; for this choice it offers 3 tickets against the 10 generated.
    chooseAll(w, 6, 10, 5, 3);
    runToEnd(w);
    const QString name = QStringLiteral("6-10-10-3-5.dat");
    QCOMPARE(w.GenFilename(), name);
    // The greedy rule leaves positions 1 and 2 on no ticket here (t below m): the user is told,
    // and pointed to the library's smaller wheel.
    const QString expected =
        QStringLiteral("Wheel saved as '6-10-10-3-5.dat', and will appear in the Suggestion popup "
                       "menu as '10 wheeled suggestions (3 numbers match if 5/10 numbers drawn)'."
                       "\n\nSome positions of this wheel's pool are on no ticket, so the numbers "
                       "put there are never played: it is not a full wheel."
                       "\n\nThe program's wheel library holds a smaller wheel for the same choice: 3 tickets "
                       "instead of 10, in the Suggestion popup menu as '3 wheeled suggestions (3 numbers "
                       "match if 5/10 numbers drawn)'.");
    // Saving twice must give the same message and replace the first result. The checks below find
    // 10 lines and one row, not 20 and two. The run's own message is the 1 in the count.
    for (int save : {1, 2}) {
        QTest::mouseClick(child<QPushButton>(w, "btnSave"), Qt::LeftButton);
        QCOMPARE(prompter->messages().size(), 1 + save);
        QCOMPARE(prompter->messages().last(), expected);
    }
    const QByteArray file = contents(GlobalModule::UserWheelPath(name));
    // The first ticket starts at 3. As tickets come in lexicographic order, no later one can hold
    // 1 or 2, which is what the message warns about.
    QVERIFY2(file.startsWith("3\t4\t5\t8\t9\t10\n"), file.constData());
    QVERIFY(file.endsWith("5\t6\t7\t8\t9\t10\n"));
    QCOMPARE(file.count('\n'), 10);
    QCOMPARE(wheelRows(db.db()),
             QStringList{name + QStringLiteral(
                                    "|10 wheeled suggestions (3 numbers match if 5/10 numbers drawn)|DOCS")});
    // Saving does not use the design up: it can be saved again without a new run.
    QVERIFY(child<QPushButton>(w, "btnSave")->isEnabled());

    // A wheel that plays every position, no larger than the library's, says nothing more.
    chooseAll(w, 6, 7, 5, 5);
    runToEnd(w);
    QTest::mouseClick(child<QPushButton>(w, "btnSave"), Qt::LeftButton);
    QCOMPARE(prompter->messages().last(),
             QStringLiteral("Wheel saved as '6-7-6-5-5.dat', and will appear in the Suggestion popup menu as "
                            "'6 wheeled suggestions (5 numbers match if 5/7 numbers drawn)'."));
}

void tst_frmGyrelda::saveThatFailsSaysSo()
{
    TempEnvironment env;
    FixtureDatabase db;
    ScopedPrompter prompter;
    // A file where the user's wheel folder should be: the wheel file cannot be written.
    QVERIFY(QDir().mkpath(QFileInfo(GlobalModule::UserWheelFolder()).path()));
    QFile blocker(GlobalModule::UserWheelFolder());
    // Opening for writing creates the file, and it may stay empty: its presence under the folder's
    // name is enough.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    frmGyrelda w;
    w.show();
    runToEnd(w);
    QTest::mouseClick(child<QPushButton>(w, "btnSave"), Qt::LeftButton);
    const QString message = prompter->messages().last();
    QVERIFY2(message.startsWith(QStringLiteral("The wheel was not saved.")), qPrintable(message));
    QVERIFY(!message.contains(QStringLiteral("Wheel saved")));
    // A failed file must not leave a row behind, since that row would offer a wheel that has no
    // file.
    QVERIFY(wheelRows(db.db()).isEmpty());
}

void tst_frmGyrelda::closeDuringARunStopsIt()
{
    TempEnvironment env;
    FixtureDatabase db;
    ScopedPrompter prompter;
    // The window is made with new because WA_DeleteOnClose deletes it on closing; a local variable
    // would be destroyed a second time at the end of the function.
    QPointer<frmGyrelda> w = new frmGyrelda;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    // The largest pool makes for a long run, so the window is closed while the generator is still
    // at work.
    chooseAll(*w, 6, 24, 5, 5);
    QTest::mouseClick(child<QPushButton>(*w, "btnStart"), Qt::LeftButton);
    // A window that refuses to close during a run would return false here.
    QVERIFY(w->close());
    // Waits until the window is really gone, so the checks below see what its destruction leaves
    // behind.
    QTRY_VERIFY(w.isNull());
    // Nothing is shown or stored for a run cut short.
    QTest::qWait(400);
    QVERIFY(prompter->messages().isEmpty());
    QVERIFY(wheelRows(db.db()).isEmpty());
    QVERIFY(QDir(GlobalModule::UserWheelFolder()).entryList(QDir::Files).isEmpty());
}

QTEST_MAIN(tst_frmGyrelda)
#include "tst_frmgyrelda.moc"
