/*
 * Tests the window that lists the members of a virtual lottery, and the named commands that open
 * the four virtual lottery windows. Each test on the members window builds its own fixture, stores
 * lotteries in it, opens the window and reads the picker and the list back as plain strings.
 * Lotteries go in before open(), because the picker is expected to hold them by then. The command
 * test goes through WindowRegistry instead and follows one window from opening to closing and
 * opening again.
 */
#include "VirtualFixture.h"

#include "core/ui/WindowRegistry.h"
#include "lottery/ui/virtual/VirtualLotteryWindows.h"
#include "lottery/ui/virtual/frmClearVL.h"
#include "lottery/ui/virtual/frmDeleteVL.h"
#include "lottery/ui/virtual/frmVLComponents.h"
#include "lottery/ui/virtual/frmVirtualSetup.h"
#include "lottery/ui/virtual/popSelVLLottery.h"

#include <QListWidget>
#include <QTest>

namespace {

QStringList rowsOf(const QComboBox *box)
{
    QStringList rows;
    for (int i = 0; i < box->count(); ++i)
        rows << box->itemText(i);
    return rows;
}

QStringList rowsOf(const QListWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

struct MembersFixture : VirtualFixture
{
    // The guarded pointer turns null once the window is deleted, so a test can still look at it
    // after the window has closed itself.
    QPointer<frmVLComponents> window;

    frmVLComponents &open()
    {
        // Only the newest window is remembered: a second open() in one test would lose sight of
        // the first.
        window = new frmVLComponents(&main);
        window->show();
        return *window;
    }
    void choose(const QString &name) const
    {
        // findText gives -1 for a name that is not in the picker, and setCurrentIndex(-1) then
        // clears the choice without any failure. The name must match a row exactly, case included.
        window->popSelectLottery->setCurrentIndex(window->popSelectLottery->findText(name));
    }
};

} // namespace

class TestVLComponents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pickerListsVirtualLotteriesByteByByte();
    void listsTheChosenLotterysMembers();
    void lotteryNotFoundListsNothing();
    void noVirtualLotteryClosesTheWindow();
    void menuCommandsOpenOneWindowEach_data();
    void menuCommandsOpenOneWindowEach();
};

void TestVLComponents::pickerListsVirtualLotteriesByteByByte()
{
    MembersFixture f;
    // The names are stored as b, B, a, so neither the order of entry nor that of the tables V000
    // to V002 gives the expected list.
    for (const auto &[name, table] : {std::pair{"b", "V000"}, {"B", "V001"}, {"a", "V002"}})
        QVERIFY(f.add(virtualLottery(QString::fromLatin1(name), QString::fromLatin1(table))));
    QVERIFY(f.add(pick3(QStringLiteral("A built-in"), QStringLiteral("D003"), QStringLiteral("1200"))));
    QVERIFY(f.add(pick3(QStringLiteral("A custom"), QStringLiteral("L004"), QStringLiteral("1300"))));
    frmVLComponents &w = f.open();
    // Byte order puts the capital B (66) before a (97) and b (98); a sort that ignores case would
    // start with a. The two lotteries with D and L tables must not appear.
    QCOMPARE(rowsOf(w.popSelectLottery), texts({"(Select virtual lottery from this list)", "B", "a", "b"}));
    QCOMPARE(w.popSelectLottery->currentIndex(), 0);
    QVERIFY(w.listMembers->count() == 0);
}

void TestVLComponents::listsTheChosenLotterysMembers()
{
    MembersFixture f;
    // The apostrophe in the name would end an SQL string early if the name were pasted into a
    // statement as it is.
    QVERIFY(f.addVirtual(QStringLiteral("Joe's VL"), QStringLiteral("V000"), QStringLiteral("L001")));
    QVERIFY(f.addVirtual(QStringLiteral("Other VL"), QStringLiteral("V005"), QStringLiteral("L006")));
    QVERIFY(f.add(pick3(QStringLiteral("Loner"), QStringLiteral("L009"), QStringLiteral("1200"))));
    frmVLComponents &w = f.open();

    f.choose(QStringLiteral("Joe's VL"));
    QCOMPARE(rowsOf(w.listMembers), texts({"Joe's VL A", "Joe's VL B"}));
    // Another virtual lottery replaces the list; the first row leaves it as it is.
    f.choose(QStringLiteral("Other VL"));
    QCOMPARE(rowsOf(w.listMembers), texts({"Other VL A", "Other VL B"}));
    w.popSelectLottery->setCurrentIndex(0);
    QCOMPARE(rowsOf(w.listMembers), texts({"Other VL A", "Other VL B"}));
    QCOMPARE(f.prompter->requests().size(), 0);
}

void TestVLComponents::lotteryNotFoundListsNothing()
{
    MembersFixture f;
    QVERIFY(f.addVirtual(QStringLiteral("Joe's VL"), QStringLiteral("V000"), QStringLiteral("L001")));
    QVERIFY(f.add(pick3(QStringLiteral("Loner"), QStringLiteral("L009"), QStringLiteral("1200"))));
    QVERIFY(f.fx.db().SQLExecute(
                QStringLiteral("update LOTTERIES set VIRTUALMEMBER = '' where LOTTERYTABLE = 'L009'")) &&
            f.fx.db().Commit());
    frmVLComponents &w = f.open();
    // Renamed in another window after the picker was filled.
    QVERIFY(f.fx.db().SQLExecute(
                QStringLiteral("update LOTTERIES set LOTTERYNAME = 'Renamed' where LOTTERYTABLE = 'V000'")) &&
            f.fx.db().Commit());
    // The picker still offers the old name, but no row of LOTTERIES carries it any more, so the
    // choice leads to no lottery and the list stays empty.
    f.choose(QStringLiteral("Joe's VL"));
    QCOMPARE(rowsOf(w.listMembers), QStringList());
}

void TestVLComponents::noVirtualLotteryClosesTheWindow()
{
    MembersFixture f;
    QVERIFY(f.add(pick3(QStringLiteral("Loner"), QStringLiteral("L009"), QStringLiteral("1200"))));
    frmVLComponents &w = f.open();
    QCOMPARE(rowsOf(w.popSelectLottery), texts({"(Select virtual lottery from this list)"}));
    // With the prompt as its only row the picker has nothing to choose, so a click on it ends in
    // the message, given once, and the window closes.
    QTest::mouseClick(w.popSelectLottery, Qt::LeftButton);
    QCOMPARE(f.prompter->messages(), texts({"There are no virtual lotteries set up."}));
    QVERIFY(closedAndGone(f.window.data()));
}

void TestVLComponents::menuCommandsOpenOneWindowEach_data()
{
    // The name serves twice: as the key given to WindowRegistry and as the object name the window
    // must carry.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::newRow("setup wizard") << QStringLiteral("frmVirtualSetup")
                                  << QStringLiteral("Virtual Lottery Setup Wizard");
    QTest::newRow("members") << QStringLiteral("frmVLComponents")
                             << QStringLiteral("Show Virtual Lottery Members");
    QTest::newRow("clear") << QStringLiteral("frmClearVL") << QStringLiteral("Clear Virtual Lottery");
    QTest::newRow("delete") << QStringLiteral("frmDeleteVL") << QStringLiteral("Delete Virtual Lottery");
}

void TestVLComponents::menuCommandsOpenOneWindowEach()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    MembersFixture f;
    // The main window is registered before a command runs. It belongs to this test's fixture, so
    // the last line of the test takes it out again before the fixture is destroyed.
    MainWindowHooks::registerMain(&f.main);
    RegisterVirtualLotteryWindows();
    QPointer<QWidget> window = WindowRegistry::show(name);
    QVERIFY(window);
    QCOMPARE(window->objectName(), name);
    QCOMPARE(window->windowTitle(), title);
    QVERIFY(window->isVisible());
    // Comparing the pointers shows that the second command returned the same window, not another
    // one with the same title.
    QCOMPARE(WindowRegistry::show(name), window.data()); // the open one comes to the front
    window->close();
    QVERIFY(closedAndGone(window));
    // Closing ends the instance: the next command builds a fresh one.
    QPointer<QWidget> again = WindowRegistry::show(name);
    QVERIFY(again);
    again->close();
    QVERIFY(closedAndGone(again));
    MainWindowHooks::registerMain(nullptr);
}

QTEST_MAIN(TestVLComponents)
#include "tst_vlcomponents.moc"
