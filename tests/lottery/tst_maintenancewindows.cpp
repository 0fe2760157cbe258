/*
 * Drives the windows that delete, clear, prune and purge a lottery, against a fixture database and
 * with scripted answers in place of real message boxes. A test builds a Fixture, fills the
 * database through setUp(), opens a window by its registered name, chooses a lottery and presses a
 * button or key. An answer has to be queued before the press that raises its question. The outcome
 * is read from the texts the prompter recorded, the row counts of the drawing tables and the
 * number of times the fake main window rebuilt its list. That last number runs on through a test,
 * so a later check includes the windows opened before it.
 */
#include "core/GlobalModule.h"
#include "core/LotteryLookup.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/WindowRegistry.h"
#include "lottery/ui/maintenance/LotteryRemovalWindows.h"
#include "lottery/ui/maintenance/RegisterMaintenance.h"
#include "lottery/ui/maintenance/frmPrune.h"
#include "platform/Database.h"
#include "scripting/HeadlessHost.h"
#include "support/FakeMainWindow.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptRun.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TypedDate.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Question answers: the default button is No.
constexpr Answer kNo = Answer::Action;
constexpr Answer kYes = Answer::Alternate;

// "Joe's Lotto" (L000) with drawings on 1, 4 and 8 March 2015, "Member" (L001) of the virtual
// lottery "Evening (VL)" (V002), and "Empty" (L003) without drawings. Windows are opened by
// name, as the menu commands open them.
struct Fixture
{
    // Members are built in this order and destroyed in reverse, so the temporary environment is in
    // place before the prompter, the database and the main window, and outlives all three.
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase fx;
    FakeMainWindow main;

    // Registration has to come before open(), which finds a window by its name. The hooks receive
    // the address of this Fixture's own main window, so the Fixture must stay where it was built
    // while windows are in use.
    Fixture()
    {
        RegisterMaintenanceWindows();
        MainWindowHooks::registerMain(&main);
    }

    // Adds the rows in one chain of &&: after the first failure nothing more is added and the
    // result is false. A test must check that result, because the counts it expects later hold
    // only for the complete data.
    bool setUp()
    {
        FixtureDatabase::Lottery joe;
        joe.name = QStringLiteral("Joe's Lotto");
        joe.table = QStringLiteral("L000");
        // The pool ends at 40, so of Joe's three drawings the one with 45 lies outside it and the
        // one with 40 sits exactly on the limit. purgeLottery() depends on both.
        joe.maxPool = 40;
        FixtureDatabase::Lottery member;
        member.name = QStringLiteral("Member");
        member.table = QStringLiteral("L001");
        // This link to V002 is what makes the deletion of L001 refusable; clearing the same
        // lottery is still allowed.
        member.virtualMember = QStringLiteral("V002");
        FixtureDatabase::Lottery evening;
        evening.name = QStringLiteral("Evening (VL)");
        evening.table = QStringLiteral("V002");
        evening.tableType = QStringLiteral("V");
        FixtureDatabase::Lottery empty;
        empty.name = QStringLiteral("Empty");
        empty.table = QStringLiteral("L003");
        bool ok = fx.isValid() && fx.addLottery(joe) && fx.addLottery(member) && fx.addLottery(evening) &&
                  fx.addLottery(empty);
        ok = ok && fx.addDrawing(QStringLiteral("L000"), QStringLiteral("2015-03-01"), QStringLiteral("2100"),
                                 {1, 2, 3, 4, 5, 6});
        ok = ok && fx.addDrawing(QStringLiteral("L000"), QStringLiteral("2015-03-04"), QStringLiteral("2100"),
                                 {1, 2, 3, 4, 5, 45});
        ok = ok && fx.addDrawing(QStringLiteral("L000"), QStringLiteral("2015-03-08"), QStringLiteral("2100"),
                                 {1, 2, 3, 4, 5, 40});
        ok = ok && fx.addDrawing(QStringLiteral("L001"), QStringLiteral("2015-03-08"), QStringLiteral("2100"),
                                 {1, 2, 3, 4, 5, 6});
        return ok;
    }

    // Gives null when the registry returns no window, when the window is of another class than W,
    // or when it does not appear on screen within Qt's waiting time. Waiting for exposure matters
    // because the tests go on to send mouse and key events and to ask what is visible.
    template<typename W> W *open(const char *name)
    {
        auto *window = dynamic_cast<W *>(WindowRegistry::show(QString::fromLatin1(name)));
        return window && QTest::qWaitForWindowExposed(window) ? window : nullptr;
    }

    // TableExists answers with a number rather than yes or no: the count of drawings, 0 for a
    // table that is there but empty, and -1 for one that is gone. The tests tell a cleared lottery
    // (0) from a deleted one (-1) by this.
    int drawings(const QString &table) const { return GlobalModule::TableExists(table); }
};

// Chooses `lottery` in the window's picker.
void choose(QComboBox *picker, const QString &lottery)
{
    // The text must match a row exactly. A name that is not listed gives -1 from findText, which
    // leaves the picker without a selection instead of reporting an error.
    picker->setCurrentIndex(picker->findText(lottery));
}

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data supplies the
// rows for the slot of the same name. Since every test has its own Fixture, drawings deleted in
// one are back in the next.
class TestMaintenanceWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deleteLottery();
    void deleteRefusesAMember();
    void clearLottery();
    void clearRefusesADamagedLottery_data();
    void clearRefusesADamagedLottery();
    void pruneLottery();
    void pruneDatesTakeEveryForm();
    void purgeLottery();
};

void TestMaintenanceWindows::deleteLottery()
{
    Fixture f;
    QVERIFY(f.setUp());
    // The window is destroyed after it closes, and QPointer then turns null by itself.
    // QTRY_VERIFY(w.isNull()) keeps the event loop running until that has happened, where a plain
    // pointer would be left dangling.
    QPointer<frmDeleteLottery> w = f.open<frmDeleteLottery>("frmDeleteLottery");
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Delete Lottery"));
    // A virtual lottery is not offered here; -1 means that the picker has no such row.
    QCOMPARE(w->popSelectLottery->findText(QStringLiteral("Evening (VL)")), -1);
    QVERIFY(!w->btnDeleteLottery->isEnabled());
    choose(w->popSelectLottery, QStringLiteral("Joe's Lotto"));
    QVERIFY(w->btnDeleteLottery->isEnabled());
    // Row 0 stands for no choice, so going back to it has to disable the button again.
    w->popSelectLottery->setCurrentIndex(0);
    QVERIFY(!w->btnDeleteLottery->isEnabled());

    // No deletes nothing, closes the window and still has the main list rebuilt.
    choose(w->popSelectLottery, QStringLiteral("Joe's Lotto"));
    f.prompter->queueAnswer(kNo);
    QTest::mouseClick(w->btnDeleteLottery, Qt::LeftButton);
    QTRY_VERIFY(w.isNull());
    QCOMPARE(f.drawings(QStringLiteral("L000")), 3);
    QCOMPARE(f.main.rebuilt, 1);
    const Question asked = f.prompter->requestsOf(ScriptedPrompter::Kind::Ask).first().question;
    QCOMPARE(asked.title, QStringLiteral("Delete Lottery"));
    QCOMPARE(asked.message, QStringLiteral("Are you sure you want to delete \"Joe's Lotto\"?"));
    QCOMPARE(asked.icon, PromptIcon::Stop);

    // Yes, with the Return key on the default button.
    w = f.open<frmDeleteLottery>("frmDeleteLottery");
    choose(w->popSelectLottery, QStringLiteral("Joe's Lotto"));
    f.prompter->queueAnswer(kYes);
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(w.isNull());
    QCOMPARE(f.prompter->messages(), QStringList{QStringLiteral("The lottery \"Joe's Lotto\" has been deleted.")});
    QCOMPARE(f.drawings(QStringLiteral("L000")), -1);
    QVERIFY(!GlobalModule::LotteryNameExists(QStringLiteral("Joe's Lotto")));
    // The neighbouring lottery keeps its one drawing, which shows that the deletion was limited to
    // L000.
    QCOMPARE(f.drawings(QStringLiteral("L001")), 1);
    QCOMPARE(f.main.rebuilt, 3); // after the deletion and on closing
}

void TestMaintenanceWindows::deleteRefusesAMember()
{
    Fixture f;
    QVERIFY(f.setUp());
    QPointer<frmDeleteLottery> w = f.open<frmDeleteLottery>("frmDeleteLottery");
    choose(w->popSelectLottery, QStringLiteral("Member"));
    QTest::mouseClick(w->btnDeleteLottery, Qt::LeftButton);
    // The refusal comes in place of the question: no answer is queued for this click, and the list
    // of questions is checked to be empty below.
    QCOMPARE(f.prompter->messages(),
             QStringList{QStringLiteral(
                 "You cannot delete 'Member', because it is a member of the virtual lottery 'Evening (VL)'.\n\n"
                 "If you want to delete this lottery, then you must delete the virtual lottery 'Evening (VL)' "
                 "first, using the Delete Virtual Lottery function.")});
    QVERIFY(f.prompter->requestsOf(ScriptedPrompter::Kind::Ask).isEmpty());
    QVERIFY(w->isVisible());
    QCOMPARE(w->popSelectLottery->currentText(), QStringLiteral("Member"));
    QCOMPARE(f.drawings(QStringLiteral("L001")), 1);
    // Cancel closes without deleting, and the main list is rebuilt all the same.
    QTest::keyClick(w, Qt::Key_Escape);
    QTRY_VERIFY(w.isNull());
    QCOMPARE(f.main.rebuilt, 1);
}

void TestMaintenanceWindows::clearLottery()
{
    Fixture f;
    QVERIFY(f.setUp());
    QPointer<frmClearLottery> w = f.open<frmClearLottery>("frmClearLottery");
    QCOMPARE(w->windowTitle(), QStringLiteral("Clear Lottery"));
    choose(w->popSelectLottery, QStringLiteral("Member"));
    f.prompter->queueAnswer(kNo);
    QTest::mouseClick(w->btnClear, Qt::LeftButton);
    // The question is read from the prompter's record after the click has returned, since the
    // queued answer was used up while the click was being handled.
    QCOMPARE(f.prompter->requestsOf(ScriptedPrompter::Kind::Ask).first().question.message,
             QStringLiteral("Are you sure you want to clear all data from 'Member'?"));
    QVERIFY(w->isVisible()); // No leaves the window open with its choice
    QCOMPARE(f.drawings(QStringLiteral("L001")), 1);

    // A member may be cleared; with alerts hidden no message follows.
    GlobalModule::settings.HideAlerts = true;
    f.prompter->queueAnswer(kYes);
    QTest::mouseClick(w->btnClear, Qt::LeftButton);
    QTRY_VERIFY(w.isNull());
    QCOMPARE(f.drawings(QStringLiteral("L001")), 0);
    // Clearing empties the drawing table but keeps the lottery's row, so its name is still found.
    // Deleting removes both.
    QVERIFY(GlobalModule::LotteryNameExists(QStringLiteral("Member")));
    QCOMPARE(f.prompter->messages(), QStringList());
    QCOMPARE(f.main.rebuilt, 1);

    // The setting is global rather than part of the window, so alerts have to be switched back on
    // before the second half can expect its message.
    GlobalModule::settings.HideAlerts = false;
    w = f.open<frmClearLottery>("frmClearLottery");
    choose(w->popSelectLottery, QStringLiteral("Joe's Lotto"));
    f.prompter->queueAnswer(kYes);
    QTest::mouseClick(w->btnClear, Qt::LeftButton);
    QCOMPARE(f.prompter->messages(), QStringList{QStringLiteral("Data cleared.")});
    QCOMPARE(f.drawings(QStringLiteral("L000")), 0);
}

// A lottery whose row a script damaged, or whose table a second row names, is still listed (a
// row without TABLETYPE or with a small "v" was left out) and refused when it is cleared: the
// user is told why, and its drawings stay. Clearing the second row emptied the first one's table.
void TestMaintenanceWindows::clearRefusesADamagedLottery_data()
{
    // An empty script selects the other way of damaging the data, a row inserted straight into the
    // database. The problem column holds only the part of the message that explains the damage.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("lottery");
    QTest::addColumn<QString>("problem");
    // The values are SQL literals, quotes included, so that null can stand unquoted among them.
    // The second one, for example, gives "set TABLETYPE = 'v' where LOTTERYTABLE = 'L000'".
    for (const char *type : {"'V'", "'v'", "null", "'X'"})
        QTest::addRow("TABLETYPE %s", type)
            << QStringLiteral("update LOTTERIES set TABLETYPE = %1 where LOTTERYTABLE = 'L000'")
                   .arg(QLatin1String(type))
            << QStringLiteral("Joe's Lotto") << QStringLiteral("the kind of its drawing table L000 is \"L\"");
    QTest::newRow("a second row of its table")
        << QString() << QStringLiteral("Shadow")
        << QStringLiteral("\"Joe's Lotto\" names the drawing table L000 and "
                          "\"Shadow\" names it as \"l000\": a drawing table "
                          "belongs to one lottery");
}

void TestMaintenanceWindows::clearRefusesADamagedLottery()
{
    QFETCH(QString, script);
    QFETCH(QString, lottery);
    QFETCH(QString, problem);
    Fixture f;
    QVERIFY(f.setUp());
    if (!script.isEmpty()) {
        // The SQL goes into the script between double quotes, which works because the statements
        // from the data rows contain only single ones. "OK" confirms that the damage was really
        // done before the window is tested.
        scripting::HeadlessHost host;
        QCOMPARE(RunScript(host, QStringLiteral("Print SQLExecute(\"%1\")").arg(script)).output(),
                 QStringLiteral("OK"));
    } else { // another program's: a script's row is refused
        // SQLite compares table names without regard to letter case, so 'l000' in the new row and
        // 'L000' in Joe's row mean the same table.
        QVERIFY(f.fx.db().SQLExecute(QStringLiteral(
                    "insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE, NUMBERSDRAWN, "
                    "MAXPOOLNUMBER) values ('l000', 'S', 'Shadow', 'L', 6, 49)")) &&
                f.fx.db().Commit());
    }
    QPointer<frmClearLottery> w = f.open<frmClearLottery>("frmClearLottery");
    // The index must be above 0: -1 would mean that the lottery is not listed, and row 0 is the
    // entry for no choice.
    QVERIFY2(w->popSelectLottery->findText(lottery) > 0, qPrintable(f.prompter->messages().join(u'\n')));
    choose(w->popSelectLottery, lottery);
    // With Yes waiting, a declined confirmation cannot be the reason why the drawings are still
    // there afterwards.
    f.prompter->queueAnswer(kYes);
    QTest::keyClick(w->btnClear, Qt::Key_Space);
    const QStringList told = f.prompter->messages();
    QCOMPARE(told.size(), 1);
    // Start, explanation and end are compared separately, so one check serves all the rows. For
    // "Shadow" the text must begin by naming that lottery and still mention "Joe's Lotto" as the
    // other owner of L000.
    QVERIFY2(
        told.constFirst().startsWith(
            QStringLiteral("The lottery \"%1\" cannot be used: its definition is damaged (").arg(lottery)) &&
            told.constFirst().contains(problem) &&
            told.constFirst().endsWith(QStringLiteral(". Nothing was changed.")),
        qPrintable(told.constFirst()));
    QVERIFY(w->isVisible()); // the window stays with its choice
    // L000 is the right table to count for "Shadow" too, as its l000 is the same table.
    QCOMPARE(f.drawings(QStringLiteral("L000")), 3);
    // Counted before close(), so that a rebuild caused by closing is not mixed in.
    QCOMPARE(f.main.rebuilt, 0);
    w->close();
}

// Every common form of a date typed into the pruning dates is that date; no date is refused.
void TestMaintenanceWindows::pruneDatesTakeEveryForm()
{
    Fixture f;
    QVERIFY(f.setUp());
    QPointer<frmPrune> w = f.open<frmPrune>("frmPrune");
    // The window opens with popWhen disabled, so a lottery is chosen before the kind of range.
    choose(w->popSelectLottery, QStringLiteral("Joe's Lotto"));
    w->popWhen->setCurrentIndex(2); // between: both dates on show
    // dateBoxFaults gives back a list of faults, and an empty list is success. The faults are
    // joined into the failure text so that one run shows all of them.
    const QStringList faults = dateBoxFaults({w->DateConPrune, w->DateConTo}, *f.prompter);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    w->close();
}

void TestMaintenanceWindows::pruneLottery()
{
    Fixture f;
    QVERIFY(f.setUp());
    QPointer<frmPrune> w = f.open<frmPrune>("frmPrune");
    QCOMPARE(w->windowTitle(), QStringLiteral("Prune Lottery"));
    QVERIFY(!w->btnPrune->isEnabled());
    QVERIFY(!w->popWhen->isEnabled());
    QCOMPARE(w->DateConTo->date(), QDate(2013, 1, 9));

    choose(w->popSelectLottery, QStringLiteral("Joe's Lotto"));
    QVERIFY(w->btnPrune->isEnabled());
    // Choosing a lottery moves the first date to that lottery's oldest drawing, 1 March 2015.
    QCOMPARE(w->DateConPrune->date(), QDate(2015, 3, 1));
    w->popWhen->setCurrentIndex(2);
    QVERIFY(w->labAnd->isVisible());
    QVERIFY(w->DateConTo->isVisible());

    // An empty lottery: a beep and the message; the controls stay as they were.
    choose(w->popSelectLottery, QStringLiteral("Empty"));
    QCOMPARE(f.prompter->messages(), QStringList{QStringLiteral("This lottery is empty.")});
    QCOMPARE(f.prompter->beeps(), 1);
    QVERIFY(w->btnPrune->isEnabled());
    // The first row disables the pruning controls and leaves "between"'s second date on show.
    w->popSelectLottery->setCurrentIndex(0);
    QVERIFY(!w->popWhen->isEnabled());
    QVERIFY(w->DateConTo->isVisible());

    choose(w->popSelectLottery, QStringLiteral("Joe's Lotto"));
    // Both ends of the range belong to it: from 4 March to 4 March still takes the drawing of that
    // day, and those of 1 and 8 March remain.
    w->DateConPrune->setDate(QDate(2015, 3, 4));
    w->DateConTo->setDate(QDate(2015, 3, 4));
    f.prompter->queueAnswer(kNo);
    QTest::mouseClick(w->btnPrune, Qt::LeftButton);
    const Question asked = f.prompter->requestsOf(ScriptedPrompter::Kind::Ask).last().question;
    QCOMPARE(asked.title, QStringLiteral("Prune Lottery"));
    // Only the text up to the dates is compared, so the check does not depend on how they are
    // written.
    QVERIFY(asked.message.startsWith(QStringLiteral("Delete all records from \"Joe's Lotto\" between ")));
    QVERIFY(w->isVisible());
    QCOMPARE(f.drawings(QStringLiteral("L000")), 3);

    f.prompter->queueAnswer(kYes);
    QTest::mouseClick(w->btnPrune, Qt::LeftButton);
    QTRY_VERIFY(w.isNull());
    QCOMPARE(f.prompter->messages().last(), QStringLiteral("Lottery was pruned."));
    QCOMPARE(f.drawings(QStringLiteral("L000")), 2); // the 4 March drawing went
    QCOMPARE(f.main.rebuilt, 2); // after pruning and on closing
}

void TestMaintenanceWindows::purgeLottery()
{
    Fixture f;
    QVERIFY(f.setUp());
    QPointer<frmPurgeLottery> w = f.open<frmPurgeLottery>("frmPurgeLottery");
    QCOMPARE(w->windowTitle(), QStringLiteral("Purge Lottery"));
    choose(w->popSelectLottery, QStringLiteral("Joe's Lotto"));
    f.prompter->queueAnswer(kNo);
    QTest::mouseClick(w->btnPurgeLottery, Qt::LeftButton);
    // Here No closes the window, as it does when deleting; in the clear and prune windows No
    // leaves it open.
    QTRY_VERIFY(w.isNull());
    QCOMPARE(f.drawings(QStringLiteral("L000")), 3);
    const Question asked = f.prompter->requestsOf(ScriptedPrompter::Kind::Ask).first().question;
    QCOMPARE(asked.title, QStringLiteral("Purge Lottery"));
    QCOMPARE(asked.message, QStringLiteral("Are you sure you want to purge \"Joe's Lotto\"?"));

    w = f.open<frmPurgeLottery>("frmPurgeLottery");
    choose(w->popSelectLottery, QStringLiteral("Joe's Lotto"));
    f.prompter->queueAnswer(kYes);
    QTest::mouseClick(w->btnPurgeLottery, Qt::LeftButton);
    QTRY_VERIFY(w.isNull());
    QCOMPARE(f.prompter->messages(), QStringList{QStringLiteral("Lottery purged: 1 drawing removed.")});
    QCOMPARE(f.drawings(QStringLiteral("L000")), 2); // 45 is above the pool's 40; 40 stays
    // One rebuild came from the window closed with No; the purge and the closing of the second
    // window add two more.
    QCOMPARE(f.main.rebuilt, 3);
}

// The class is declared in a source file, so the code moc generates for it has to be included
// here, after the declaration.
QTEST_MAIN(TestMaintenanceWindows)
#include "tst_maintenancewindows.moc"
