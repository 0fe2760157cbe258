/*
 * Runs the windows that clear or delete a virtual lottery against a real database, with the user's
 * answers and the messages handled by a scripted prompter. The usual path is to set up the data,
 * open a window, choose a lottery, queue an answer, press the action button, and then compare a
 * snapshot of the database with one taken earlier. Both windows are driven through their shared
 * picker base, so most tests run once for each kind. The main window's counter of rebuilds shows
 * whether a change was passed on to it.
 */
#include "VirtualFixture.h"

#include "lottery/VirtualLotteries.h"
#include "lottery/ui/virtual/frmClearVL.h"
#include "lottery/ui/virtual/frmDeleteVL.h"
#include "lottery/ui/virtual/popSelVLLottery.h"

#include <QPushButton>
#include <QTest>

namespace {

// The apostrophe makes each test also check that the name is quoted properly in SQL and shown
// unchanged in messages.
const QString kName = QStringLiteral("Joe's VL");

// "Joe's VL" (V000) with its members L001 and L002 (two drawings each) and three drawings of
// its own table; a lottery "Loner" outside it. `kind` is "clear" or "delete".
struct ActionFixture : VirtualFixture
{
    // A QPointer turns null once the window is destroyed, so a test can ask whether it still
    // exists. The button pointer below does not, and must not be used after the window has gone.
    QPointer<VLPickerWindow> window;
    QPushButton *action = nullptr;

    // Returns false at the first step that fails, so callers wrap it in QVERIFY and stop before
    // opening a window on half the data.
    bool setUp()
    {
        if (!addVirtual(kName, QStringLiteral("V000"), QStringLiteral("L001")) ||
            !add(pick3(QStringLiteral("Loner"), QStringLiteral("L009"), QStringLiteral("0800")), 1))
            return false;
        for (const char *date : {"2024-01-01 1200", "2024-01-01 1900", "2024-01-02 1200"}) {
            if (!fx.addDrawing(QStringLiteral("V000"), QString::fromLatin1(date), QStringLiteral("1200"),
                               {1, 2, 3}))
                return false;
        }
        return true;
    }

    // Any kind other than "clear" opens the delete window. Data must be in place before this call
    // if the picker is to offer it.
    VLPickerWindow &open(const QString &kind)
    {
        if (kind == QLatin1String("clear")) {
            auto *clear = new frmClearVL(&main);
            action = clear->btnClear;
            window = clear;
        } else {
            auto *del = new frmDeleteVL(&main);
            action = del->btnDeleteLottery;
            window = del;
        }
        window->show();
        return *window;
    }
    void choose(const QString &name) const
    {
        // findText gives -1 for a name the picker does not list, and the picker is then left
        // without a choice.
        window->popSelectLottery->setCurrentIndex(window->popSelectLottery->findText(name));
    }

    // Everything the two windows could touch.
    QStringList state() const
    {
        // Null is shown as "-" to tell a lottery that has no member mark from one whose mark was
        // emptied, which shows as nothing after the last bar.
        QStringList all = rowsOf(
            fx.db(), QStringLiteral("select LOTTERYNAME, LOTTERYTABLE, TABLETYPE, "
                                    "ifnull(VIRTUALMEMBER, '-') from LOTTERIES order by LOTTERYTABLE"));
        // The counts follow the rows in this fixed order, and expected lists have to keep to it. A
        // table that does not exist shows as -1.
        for (const char *table : {"V000", "L001", "L002", "L009"})
            all << QStringLiteral("%1: %2")
                       .arg(QString::fromLatin1(table))
                       .arg(rowsIn(QString::fromLatin1(table)));
        return all;
    }
};

// Serves the tests that must hold for both windows, giving each a row for either kind.
void addKinds()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("clear") << QStringLiteral("clear");
    QTest::newRow("delete") << QStringLiteral("delete");
}

} // namespace

class TestClearAndDeleteVL : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void actionFollowsTheChoice_data() { addKinds(); }
    void actionFollowsTheChoice();
    void noVirtualLotteryClosesTheWindow_data() { addKinds(); }
    void noVirtualLotteryClosesTheWindow();
    void clear_data();
    void clear();
    void deleteFreesTheMembers();
    void deleteAnsweredNo();
    void failureChangesNothing_data() { addKinds(); }
    void failureChangesNothing();
    void unknownLotteryTouchesNothing_data();
    void unknownLotteryTouchesNothing();
};

void TestClearAndDeleteVL::actionFollowsTheChoice()
{
    QFETCH(QString, kind);
    ActionFixture f;
    QVERIFY(f.setUp());
    f.open(kind);
    QVERIFY(!f.action->isEnabled());
    f.choose(kName);
    QVERIFY(f.action->isEnabled());
    // Index 0 is the entry that stands for no choice, so going back to it must disable the button
    // again.
    f.window->popSelectLottery->setCurrentIndex(0);
    QVERIFY(!f.action->isEnabled());
    f.window->close();
}

void TestClearAndDeleteVL::noVirtualLotteryClosesTheWindow()
{
    QFETCH(QString, kind);
    ActionFixture f;
    // Only the ordinary lottery is added, without setUp, so the picker has nothing to offer.
    QVERIFY(f.add(pick3(QStringLiteral("Loner"), QStringLiteral("L009"), QStringLiteral("0800")), 1));
    const QStringList before = f.state();
    f.open(kind);
    // The message comes when the picker is clicked, not when the window opens.
    QTest::mouseClick(f.window->popSelectLottery, Qt::LeftButton);
    QCOMPARE(f.prompter->messages(),
             QStringList{QStringLiteral("There are no virtual lotteries to %1.").arg(kind)});
    QVERIFY(closedAndGone(f.window.data()));
    QCOMPARE(f.state(), before);
}

void TestClearAndDeleteVL::clear_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("hideAlerts");
    QTest::newRow("yes") << true << false;
    QTest::newRow("yes, alerts hidden") << true << true;
    QTest::newRow("no") << false << false;
}

void TestClearAndDeleteVL::clear()
{
    QFETCH(bool, yes);
    QFETCH(bool, hideAlerts);
    ActionFixture f;
    QVERIFY(f.setUp());
    GlobalModule::settings.HideAlerts = hideAlerts;
    const QStringList before = f.state();
    f.open(QStringLiteral("clear"));
    f.choose(kName);
    // Alternate stands for Yes and Action for No. The answer must be queued before the click,
    // because the question is asked and answered while click() runs.
    f.prompter->queueAnswer(yes ? Answer::Alternate : Answer::Action);
    f.action->click();

    const auto asked = f.prompter->requestsOf(ScriptedPrompter::Kind::Ask);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().question.title, QStringLiteral("Clear Lottery"));
    QCOMPARE(asked.first().question.message,
             QStringLiteral("Are you sure you want to clear all data from 'Joe's VL'?\n\n"
                            "Member lotteries of this virtual lottery will not be affected."));
    QCOMPARE(asked.first().question.actionCaption, QStringLiteral("No")); // the default
    // After No the window stays open with its choice kept, and the main window is not told of
    // anything.
    if (!yes) {
        QCOMPARE(f.state(), before);
        QVERIFY(f.window);
        QCOMPARE(f.window->popSelectLottery->currentText(), kName);
        QCOMPARE(f.main.rebuilt, 0);
        f.window->close();
        return;
    }
    QStringList after = before;
    // Only the count of the virtual lottery's own table may differ, from 3 to 0. Its row in
    // LOTTERIES, the members and the outsider stay as they were.
    after.replace(after.indexOf(QStringLiteral("V000: 3")), QStringLiteral("V000: 0"));
    QCOMPARE(f.state(), after);
    // HideAlerts drops the closing report but not the question, which was checked above for both
    // settings.
    QCOMPARE(f.prompter->messages(),
             hideAlerts ? QStringList() : QStringList{QStringLiteral("Data cleared.")});
    QCOMPARE(f.main.rebuilt, 1);
    QVERIFY(closedAndGone(f.window.data()));
}

void TestClearAndDeleteVL::deleteFreesTheMembers()
{
    ActionFixture f;
    QVERIFY(f.setUp());
    GlobalModule::settings.HideAlerts = true; // the report of a deletion shows all the same
    f.open(QStringLiteral("delete"));
    f.choose(kName);
    f.prompter->queueAnswer(Answer::Alternate);
    QTest::keyClick(f.window, Qt::Key_Return); // the default button

    const auto asked = f.prompter->requestsOf(ScriptedPrompter::Kind::Ask);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().question.title, QStringLiteral("Delete Virtual Lottery"));
    QCOMPARE(asked.first().question.message,
             QStringLiteral("Are you sure you want to delete the virtual lottery \"Joe's VL\"?\n\n"
                            "Member lotteries of this virtual lottery will not be affected."));
    QCOMPARE(f.prompter->messages(),
             QStringList{QStringLiteral("The virtual lottery \"Joe's VL\" has been deleted.")});
    QVERIFY(closedAndGone(f.window.data()));
    QCOMPARE(f.main.rebuilt, 2); // after the deletion and on closing
    // The members keep their tables and both drawings, and their mark is now empty rather than
    // null. Loner, which never was a member, still shows "-", and V000 is gone.
    QCOMPARE(f.state(), texts({"Joe's VL A|L001|L|", "Joe's VL B|L002|L|", "Loner|L009|L|-", "V000: -1",
                               "L001: 2", "L002: 2", "L009: 1"}));
    QVERIFY(!f.tableExists(QStringLiteral("V000")));

    // The former members may join a new virtual lottery.
    const auto candidates = VirtualLotteries::Candidates(f.fx.db());
    QVERIFY(candidates);
    // The two freed members and Loner make three.
    QCOMPARE(candidates->size(), 3);
}

void TestClearAndDeleteVL::deleteAnsweredNo()
{
    ActionFixture f;
    QVERIFY(f.setUp());
    const QStringList before = f.state();
    f.open(QStringLiteral("delete"));
    f.choose(kName);
    f.prompter->queueAnswer(Answer::Action);
    f.action->click();
    QCOMPARE(f.state(), before);
    QCOMPARE(f.prompter->messages(), QStringList());
    // Unlike the clear window, this one closes on No as well, and that closing accounts for the
    // single rebuild.
    QVERIFY(closedAndGone(f.window.data()));
    QCOMPARE(f.main.rebuilt, 1);
}

void TestClearAndDeleteVL::failureChangesNothing()
{
    QFETCH(QString, kind);
    ActionFixture f;
    QVERIFY(f.setUp());
    // The last statement of each change fails: a delete keeps its first two statements' work
    // only until the failure is seen.
    QVERIFY(f.fx.db().SQLExecute(
                kind == QLatin1String("clear")
                    ? QStringLiteral("create trigger refuse before delete on V000 begin select raise(abort, "
                                     "'disk I/O error'); end")
                    : QStringLiteral("create trigger refuse before update of VIRTUALMEMBER on LOTTERIES when "
                                     "new.VIRTUALMEMBER = '' and old.LOTTERYTABLE = 'L002' begin "
                                     "select raise(abort, 'disk I/O error'); end")) &&
            f.fx.db().Commit());
    // Taken after the trigger is committed, so the comparison covers just what the window does.
    const QStringList before = f.state();
    f.open(kind);
    f.choose(kName);
    f.prompter->queueAnswer(Answer::Alternate);
    f.action->click();
    // Clear deletes only from a table of the program's own form: the trigger is refused before
    // it could run.
    QCOMPARE(f.prompter->messages(),
             QStringList{kind == QLatin1String("clear")
                             ? QStringLiteral("No drawing was deleted: the drawing table \"V000\" is not one the "
                                              "program made (it has the trigger refuse, which the program does not "
                                              "make; the statement drop trigger \"refuse\" in the SQL Interface "
                                              "removes it).")
                             : QStringLiteral("disk I/O error")});
    // In SQLite, raise(abort) undoes only the statement that hit the trigger. The unchanged state
    // therefore shows that the work of the earlier statements was rolled back too.
    QCOMPARE(f.state(), before);
    QVERIFY(f.tableExists(QStringLiteral("V000")));
    // After a failure the window stays open and the main window is not rebuilt.
    QVERIFY(f.window);
    QCOMPARE(f.main.rebuilt, 0);
    f.window->close();
}

void TestClearAndDeleteVL::unknownLotteryTouchesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("meanwhile");
    QTest::addColumn<QString>("message");
    const QString gone =
        QStringLiteral("The virtual lottery \"Joe's VL\" cannot be found: it may have been renamed or "
                       "deleted in another window.");
    const auto damaged = [](const QString &problem) {
        return QStringLiteral(
                   "The lottery \"Joe's VL\" cannot be used: its definition is damaged (%1). Nothing was "
                   "changed.")
            .arg(problem);
    };
    // The chosen name now belongs to the ordinary lottery Loner, so a lookup by name alone would
    // find that one and act on its drawings.
    const QStringList renamed = {
        QStringLiteral("update LOTTERIES set LOTTERYNAME = 'Renamed' where LOTTERYTABLE = 'V000'"),
        QStringLiteral("update LOTTERIES set LOTTERYNAME = 'Joe''s VL' where LOTTERYTABLE = 'L009'")};
    // SQLite ignores case in table names, so this row now points at Loner's drawings while still
    // claiming to be virtual.
    const QStringList ordinaryTable = {
        QStringLiteral("update LOTTERIES set LOTTERYTABLE = 'l009' where LOTTERYTABLE = 'V000'")};
    // The quote in this value would end a quoted table name, and the rest would then run as a
    // statement that drops L001.
    const QStringList invalidTable = {QStringLiteral(
        "update LOTTERIES set LOTTERYTABLE = 'V000\"; drop table L001; --' where LOTTERYTABLE = 'V000'")};
    for (const char *kind : {"clear", "delete"}) {
        QTest::addRow("%s, renamed and its name given to another", kind)
            << QString::fromLatin1(kind) << renamed << gone;
        QTest::addRow("%s, an ordinary lottery's table", kind)
            << QString::fromLatin1(kind) << ordinaryTable
            << damaged(QStringLiteral("TABLETYPE is \"V\", but the kind of its drawing table l009 is \"L\""));
        QTest::addRow("%s, no valid table name", kind)
            << QString::fromLatin1(kind) << invalidTable
            << damaged(
                   QStringLiteral("LOTTERYTABLE \"V000\"; drop table L001; --\" is not a valid table name"));
    }
}

void TestClearAndDeleteVL::unknownLotteryTouchesNothing()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, meanwhile);
    QFETCH(QString, message);
    ActionFixture f;
    QVERIFY(f.setUp());
    // Must come before the changes below, so that the picker still offers the old name and the
    // window has to look the lottery up again.
    f.open(kind);
    // Changed in another window after the picker was filled ("l009" names the table L009).
    for (const QString &sql : meanwhile)
        QVERIFY2(f.fx.db().SQLExecute(sql), qPrintable(f.fx.db().ErrorMessage()));
    QVERIFY(f.fx.db().Commit());
    // Taken after the changes, so it is the damaged data that must stay as it is.
    const QStringList before = f.state();
    f.choose(kName);
    // With Yes waiting, a window that went on to ask would carry out its change, and the
    // comparison of states would show it.
    f.prompter->queueAnswer(Answer::Alternate);
    f.action->click();
    QCOMPARE(f.prompter->messages(), QStringList{message});
    QCOMPARE(f.state(), before);
    // The window may or may not have closed itself by now, and the QPointer tells which.
    if (f.window)
        f.window->close();
}

// These tests show widgets, so they need the full application object and not the one without a
// GUI.
QTEST_MAIN(TestClearAndDeleteVL)
#include "tst_clearanddeletevl.moc"
