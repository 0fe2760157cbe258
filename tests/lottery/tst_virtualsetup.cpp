/*
 * Drives a real frmVirtualSetup window against a fixture database and checks what a user would see
 * and what the LOTTERIES table holds afterwards. SetupFixture seeds the lotteries, opens the
 * window and offers helpers to press Start, tick rows by name and read list columns back. A
 * typical test seeds, opens, starts, ticks, sets the name and presses Create, in that order,
 * because Start refills the list and a tick may fill in the name. Prompts, beeps and the main
 * window's rebuild count are read from the fixture, and snapshots of LOTTERIES taken before and
 * after prove that a refusal changed nothing.
 */
#include "VirtualFixture.h"

#include "lottery/ui/virtual/frmVirtualSetup.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// These names differ only inside the brackets, so whichever is ticked first leads to the same
// automatic name, "State Pick 3 (VL)".
const QString kAfternoon = QStringLiteral("State Pick 3 (Afternoon)");
const QString kEvening = QStringLiteral("State Pick 3 (Evening)");
const QString kMidday = QStringLiteral("State Pick 3 (Midday)");

// Three Pick 3 games drawn at 1200, 1930 and 1200 (the two at noon not next to each other by
// name), a lotto game, and a virtual lottery with a member: neither of the last two may join.
struct SetupFixture : VirtualFixture
{
    // Turns null once the window is destroyed, so start() and the tests can ask whether it still
    // exists without touching a dead object.
    QPointer<frmVirtualSetup> window;

    // Returns false at the first step that fails, since the && chain stops there; tests must check
    // the result before opening the window. The 2, 8 and 32 are drawing days, one separate bit per
    // game, so that their union can be recognised later. The Pick 3 games get three draws each,
    // which lets a test see that creation leaves the members' own tables alone.
    bool setUp()
    {
        // The fields not set here keep the fixture's defaults, which the list test then expects as
        // type 0, time 2100, days 127 and highest number 49.
        FixtureDatabase::Lottery lotto;
        lotto.name = QStringLiteral("Lotto 6/49");
        lotto.table = QStringLiteral("D001");
        lotto.tableType = QStringLiteral("D");
        return fx.isValid() && add(pick3(kAfternoon, QStringLiteral("L001"), QStringLiteral("1200"), 2), 3) &&
               add(pick3(kEvening, QStringLiteral("L002"), QStringLiteral("1930"), 8), 3) &&
               add(pick3(kMidday, QStringLiteral("L003"), QStringLiteral("0930"), 32), 3) &&
               fx.db().SQLExecute(
                   QStringLiteral("update LOTTERIES set DRAWTIME = '1200' where LOTTERYTABLE = 'L003'")) &&
               add(lotto) && add(virtualLottery(QStringLiteral("Old VL"), QStringLiteral("V000"))) &&
               add(pick3(QStringLiteral("Member"), QStringLiteral("L010"), QStringLiteral("1000"), 1,
                         QStringLiteral("V000"))) &&
               fx.db().Commit();
    }

    // The reference is good only while the window lives. A second call replaces the pointer, so
    // use it once the former window is gone.
    frmVirtualSetup &open()
    {
        window = new frmVirtualSetup(&main);
        window->show();
        return *window;
    }

    // Start from the overview page: the list is filled anew.
    bool start()
    {
        // The click may close the window when there is nothing to list, hence the null test before
        // the page is read. Page 0 is the overview and page 1 the list.
        window->btnStart->click();
        return window && window->pageVL->currentIndex() == 1;
    }

    // Looks in column 1, where the name stands, and takes the first exact match; column 0 carries
    // the check box.
    QTreeWidgetItem *row(const QString &name) const
    {
        const QList<QTreeWidgetItem *> found = window->listLotteries->findItems(name, Qt::MatchExactly, 1);
        return found.isEmpty() ? nullptr : found.first();
    }

    // The name must be in the list, because the row is used without a null test. Setting the state
    // in code still reaches the window's handling of ticks, which automaticName() relies on.
    void tick(const QString &name, bool on = true) const
    {
        row(name)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }

    // Cells come from top to bottom, so comparing the result checks the order of the rows as well
    // as their text.
    QStringList column(int col) const
    {
        QStringList cells;
        for (int i = 0; i < window->listLotteries->topLevelItemCount(); ++i)
            cells << window->listLotteries->topLevelItem(i)->text(col);
        return cells;
    }

    // A snapshot for before and after comparisons. It covers name, table type and membership only,
    // so a change to another column, such as DRAWTIME, does not show.
    QStringList lotteriesTable() const
    {
        return rowsOf(fx.db(), QStringLiteral("select LOTTERYNAME, TABLETYPE, VIRTUALMEMBER from LOTTERIES "
                                              "order by LOTTERYNAME"));
    }
};

} // namespace

// QtTest feeds each _data slot's rows to the slot of the same name. Each test function builds its
// own fixture, and a data-driven one does so per row, so no test depends on what another left
// behind.
class TestVirtualSetup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsTheCandidatesAsStored();
    void noCandidatesClosesTheWindow();
    void automaticName_data();
    void automaticName();
    void refusals_data();
    void refusals();
    void createsFromThreeMembers();
    void failedCreationChangesNothing();
    void allTableNumbersTaken();
};

void TestVirtualSetup::listsTheCandidatesAsStored()
{
    SetupFixture f;
    QVERIFY(f.setUp());
    frmVirtualSetup &w = f.open();
    QCOMPARE(w.pageVL->currentIndex(), 0);
    QVERIFY(f.start());

    // Rows are sorted by name and not by insertion: the lotto game was added after the three Pick
    // 3 games yet stands first. Old VL and Member are absent.
    QCOMPARE(f.column(frmVirtualSetup::Lottery),
             (QStringList{QStringLiteral("Lotto 6/49"), kAfternoon, kEvening, kMidday}));
    QCOMPARE(f.column(frmVirtualSetup::Type), texts({"0", "3", "3", "3"}));
    QCOMPARE(f.column(frmVirtualSetup::Time), texts({"2100", "1200", "1930", "1200"}));
    QCOMPARE(f.column(frmVirtualSetup::Days), texts({"127", "2", "8", "32"}));
    QCOMPARE(f.column(frmVirtualSetup::Table), texts({"D001", "L001", "L002", "L003"}));
    QCOMPARE(f.column(frmVirtualSetup::MaxPool), texts({"49", "9", "9", "9"}));
    // The days and the table name are filled in for the window's own use and kept from the user.
    QVERIFY(w.listLotteries->isColumnHidden(frmVirtualSetup::Days));
    QVERIFY(w.listLotteries->isColumnHidden(frmVirtualSetup::Table));
    for (int i = 0; i < w.listLotteries->topLevelItemCount(); ++i)
        QCOMPARE(w.listLotteries->topLevelItem(i)->checkState(0), Qt::Unchecked);

    // A time stored as a number shows its four digits.
    QVERIFY(f.fx.db().SQLExecute(
                QStringLiteral("update LOTTERIES set DRAWTIME = '0930' where LOTTERYTABLE = 'L002'")) &&
            f.fx.db().Commit());
    // Back and Start again: the list is read anew, every tick cleared, the name kept.
    f.tick(kEvening);
    // Ticking kEvening has just filled in the automatic name, so this replaces it with a text that
    // can be told apart after the restart.
    w.txtVLName->setText(QStringLiteral("Typed"));
    w.btnBack->click();
    QCOMPARE(w.pageVL->currentIndex(), 0);
    QVERIFY(f.start());
    QCOMPARE(f.row(kEvening)->checkState(0), Qt::Unchecked);
    // The leading zero has to survive; read as a plain number the time would show as 930.
    QCOMPARE(f.row(kEvening)->text(frmVirtualSetup::Time), QStringLiteral("0930"));
    QCOMPARE(w.txtVLName->text(), QStringLiteral("Typed"));
}

// Uses the plain fixture, because SetupFixture would add candidates. With only a virtual lottery
// and its member stored, Start gives one message and closes the window.
void TestVirtualSetup::noCandidatesClosesTheWindow()
{
    VirtualFixture f;
    QVERIFY(f.add(virtualLottery(QStringLiteral("Old VL"), QStringLiteral("V000"))));
    QVERIFY(f.add(pick3(QStringLiteral("Member"), QStringLiteral("L010"), QStringLiteral("1000"), 1,
                        QStringLiteral("V000"))));
    QPointer<frmVirtualSetup> window = new frmVirtualSetup(&f.main);
    window->show();
    window->btnStart->click();
    QCOMPARE(f.prompter->messages(),
             QStringList{QStringLiteral(
                 "You have no lotteries setup that are candidates for membership in a virtual lottery.")});
    QVERIFY(closedAndGone(window.data()));
}

// Counting characters from one, the opening bracket is number 14 in kAfternoon, 10 in "Pick 3 A
// (Eve)" and 11 in the variant with two blanks. Ten gives no name, eleven and fourteen do. The
// part before the bracket is trimmed and " (VL)" added.
void TestVirtualSetup::automaticName_data()
{
    QTest::addColumn<QStringList>("ticks"); // "-" in front unticks
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::newRow("bracket at eleven")
        << QStringList{kAfternoon} << QString() << QStringLiteral("State Pick 3 (VL)");
    QTest::newRow("bracket at ten") << QStringList{QStringLiteral("Pick 3 A (Eve)")} << QString()
                                    << QString();
    QTest::newRow("bracket at eleven, blanks trimmed")
        << QStringList{QStringLiteral("Pick 3 A  (Eve)")} << QString() << QStringLiteral("Pick 3 A (VL)");
    // The first tick has its bracket too early and leaves the field empty, which must not stop the
    // next tick from supplying the name.
    QTest::newRow("first qualifying tick only")
        << QStringList{QStringLiteral("Pick 3 A (Eve)"), kEvening, kAfternoon} << QString()
        << QStringLiteral("State Pick 3 (VL)");
    QTest::newRow("typed name kept") << QStringList{kAfternoon} << QStringLiteral("Mine")
                                     << QStringLiteral("Mine");
    // Only a truly empty field is filled automatically; two blanks count as typed text and stay.
    QTest::newRow("blanks are a name")
        << QStringList{kAfternoon} << QStringLiteral("  ") << QStringLiteral("  ");
    QTest::newRow("unticking changes nothing")
        << QStringList{QStringLiteral("Pick 3 A (Eve)"), QStringLiteral("-Pick 3 A (Eve)")} << QString()
        << QString();
}

void TestVirtualSetup::automaticName()
{
    QFETCH(QStringList, ticks);
    QFETCH(QString, typed);
    QFETCH(QString, name);
    SetupFixture f;
    QVERIFY(f.setUp());
    // These two are added before the window opens, since the list is read when Start is pressed.
    QVERIFY(f.add(pick3(QStringLiteral("Pick 3 A (Eve)"), QStringLiteral("L020"), QStringLiteral("2000"))));
    QVERIFY(f.add(pick3(QStringLiteral("Pick 3 A  (Eve)"), QStringLiteral("L021"), QStringLiteral("2010"))));
    frmVirtualSetup &w = f.open();
    QVERIFY(f.start());
    // Must come before the ticks: the outcome depends on what the field holds at the moment a row
    // is ticked.
    w.txtVLName->setText(typed);
    for (const QString &tick : ticks) {
        if (tick.startsWith(u'-'))
            f.tick(tick.mid(1), false);
        else
            f.tick(tick);
    }
    QCOMPARE(w.txtVLName->text(), name);
}

// Problems with the ticked lotteries beep, problems with the name do not. Apart from the fault it
// is named for, a row is otherwise acceptable, so the expected message can come from one check
// only.
void TestVirtualSetup::refusals_data()
{
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("beep");
    const QString unable = QStringLiteral("Unable to create virtual lottery: ");
    QTest::newRow("none ticked") << QStringList() << QStringLiteral("VL")
                                 << unable + QStringLiteral("you need to select at least two lotteries.")
                                 << true;
    QTest::newRow("one ticked") << QStringList{kEvening} << QStringLiteral("VL")
                                << unable + QStringLiteral("you need to select at least two lotteries.")
                                << true;
    const QString mismatched =
        unable + QStringLiteral("you selected mismatched lotteries.\n\n"
                                "Lotteries you select must be of the same type and parameters.");
    QTest::newRow("another type") << QStringList{QStringLiteral("Lotto 6/49"), kEvening}
                                  << QStringLiteral("VL") << mismatched << true;
    // Both are Pick 3 games at different times, 1930 and 0800, so neither the type nor the time
    // can be the cause of the refusal.
    QTest::newRow("only numbers played differ")
        << QStringList{kEvening, QStringLiteral("Played")} << QStringLiteral("VL") << mismatched << true;
    // The equal times are separated by 1930 in list order, so comparing neighbouring rows alone
    // would miss the clash.
    QTest::newRow("1200, 1930, 1200")
        << QStringList{kAfternoon, kEvening, kMidday} << QStringLiteral("VL")
        << unable + QStringLiteral(
                        "all checked lotteries must have different drawing times.\n\nYou need to change "
                        "the Drawing Times using both the Edit Lottery settings function (Lottery Structure "
                        "menu) and the Change Time function (Utilities menu). ")
        << true;
    // Blanks keep the automatic name away but do not pass as a name when Create is pressed.
    QTest::newRow("blank name") << QStringList{kAfternoon, kEvening} << QStringLiteral("   ")
                                << unable +
                                       QStringLiteral("you need to enter a name for this virtual lottery.")
                                << false;
    QTest::newRow("accented letter")
        << QStringList{kAfternoon, kEvening} << QStringLiteral("Tir\u00e9")
        << unable +
               QStringLiteral("the lottery name you entered is invalid.\n\nPlease ensure the lottery name "
                              "consists only of letters, numbers, spaces and dashes.")
        << false;
    // The blanks around the name are ignored in the search for duplicates, so this collides with
    // the stored "Old VL".
    QTest::newRow("name in use") << QStringList{kAfternoon, kEvening} << QStringLiteral(" Old VL ")
                                 << unable +
                                        QStringLiteral("the lottery name you entered is already in use.\n\n"
                                                       "Please enter a unique lottery name.")
                                 << false;
}

void TestVirtualSetup::refusals()
{
    QFETCH(QStringList, ticks);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(bool, beep);
    SetupFixture f;
    QVERIFY(f.setUp());
    QVERIFY(f.add(pick3(QStringLiteral("Played"), QStringLiteral("L030"), QStringLiteral("0800"))));
    QVERIFY(f.fx.db().SQLExecute(
                QStringLiteral("update LOTTERIES set NUMBERSPLAYED = 2 where LOTTERYTABLE = 'L030'")) &&
            f.fx.db().Commit());
    const QStringList before = f.lotteriesTable();
    frmVirtualSetup &w = f.open();
    QVERIFY(f.start());
    for (const QString &tick : ticks)
        f.tick(tick);
    // Set after the ticks, so that it overwrites any automatic name they produced.
    w.txtVLName->setText(name);
    w.btnCreate->click();

    // Exactly one message is expected: checking stops at the first problem. The window then stays
    // on the list page so the user can correct the choice.
    QCOMPARE(f.prompter->messages(), QStringList{message});
    QCOMPARE(f.prompter->beeps(), beep ? 1 : 0);
    QCOMPARE(f.lotteriesTable(), before);
    QVERIFY(f.window);
    QCOMPARE(w.pageVL->currentIndex(), 1);
    QCOMPARE(f.main.rebuilt, 0);
}

// Goes from a refusal to a success in one window. The new row gets days 42, the union 2 + 8 + 32,
// and MUL in place of a single time. Table numbers are shared across the letter prefixes: V000,
// L001 with D001, L002 and L003 use up 000 to 003, which makes V004 the first free name.
void TestVirtualSetup::createsFromThreeMembers()
{
    SetupFixture f;
    QVERIFY(f.setUp());
    frmVirtualSetup &w = f.open();
    QVERIFY(f.start());
    for (const QString &name : {kAfternoon, kEvening, kMidday})
        f.tick(name);
    QCOMPARE(w.txtVLName->text(), QStringLiteral("State Pick 3 (VL)"));
    w.btnCreate->click();
    QCOMPARE(f.prompter->beeps(), 1); // two members share 1200

    // Another time for one of them; the list is read anew.
    QVERIFY(f.fx.db().SQLExecute(
                QStringLiteral("update LOTTERIES set DRAWTIME = '1230' where LOTTERYTABLE = 'L003'")) &&
            f.fx.db().Commit());
    w.btnBack->click();
    QVERIFY(f.start());
    // Start cleared the ticks, so the members have to be chosen again.
    for (const QString &name : {kAfternoon, kEvening, kMidday})
        f.tick(name);
    // The trailing blank shows which text is used where: the message repeats it as typed, while
    // the stored name is found without it.
    w.txtVLName->setText(QStringLiteral("State Pick 3 (VL) "));
    // Return in the name field works like the Create button.
    QTest::keyClick(w.txtVLName, Qt::Key_Return);

    // Takes the last message because the earlier refusal is still in the list.
    QCOMPARE(f.prompter->messages().constLast(),
             QStringLiteral("Virtual Lottery 'State Pick 3 (VL) ' has been successfully created."));
    QCOMPARE(f.main.rebuilt, 1);
    QVERIFY(closedAndGone(f.window.data()));

    // The lowest free table number: 000 to 003 are taken.
    QCOMPARE(
        rowsOf(f.fx.db(),
               QStringLiteral("select LOTID, LOTTERYTABLE, TABLETYPE, LOTTERYTYPE, DRAWINGDAYS, DRAWTIME, "
                              "MINPOOLNUMBER, MAXPOOLNUMBER, NUMBERSDRAWN, NUMBERSPLAYED, UPDATED, "
                              "VIRTUALMEMBER is null from LOTTERIES where LOTTERYNAME = ?"),
               {QStringLiteral("State Pick 3 (VL)")}),
        QStringList{QStringLiteral("V004|V004|V|3|42|MUL|0|9|3|3|0|1")});
    QCOMPARE(
        rowsOf(f.fx.db(), QStringLiteral("select LOTTERYNAME from LOTTERIES where VIRTUALMEMBER = 'V004' "
                                         "order by LOTTERYNAME")),
        (QStringList{kAfternoon, kEvening, kMidday}));
    // One N column per number drawn, three here, and a DRAWTIME column beside the date, since the
    // members draw at different times.
    QCOMPARE(rowsOf(f.fx.db(), QStringLiteral("select name from pragma_table_info('V004')")),
             texts({"DRAWDATE", "DRAWTIME", "N1", "N2", "N3"}));
    // Creation only links the members; their draws are neither copied into the new table nor
    // removed from their own.
    QCOMPARE(f.rowsIn(QStringLiteral("V004")), 0);
    for (const char *table : {"L001", "L002", "L003"})
        QCOMPARE(f.rowsIn(QString::fromLatin1(table)), 3);

    // The members no longer stand in a new wizard's list.
    f.open();
    QVERIFY(f.start());
    // One remaining candidate is enough to reach the list page, although creating a virtual
    // lottery takes two.
    QCOMPARE(f.column(frmVirtualSetup::Lottery), QStringList{QStringLiteral("Lotto 6/49")});
    f.window->close();
}

// The trigger makes SQLite reject the new lottery's row, which simulates a write error in the
// middle of creation. It is installed after setUp() so that the fixture's own inserts are not
// subject to it.
void TestVirtualSetup::failedCreationChangesNothing()
{
    SetupFixture f;
    QVERIFY(f.setUp());
    QVERIFY(f.fx.db().SQLExecute(
                QStringLiteral("create trigger refuse before insert on LOTTERIES when "
                               "new.TABLETYPE = 'V' begin select raise(abort, 'disk is full'); end")) &&
            f.fx.db().Commit());
    const QStringList before = f.lotteriesTable();
    frmVirtualSetup &w = f.open();
    QVERIFY(f.start());
    f.tick(kAfternoon);
    f.tick(kEvening);
    w.btnCreate->click();

    // The database's error text reaches the user unchanged.
    QCOMPARE(f.prompter->messages(), QStringList{QStringLiteral("disk is full")});
    QCOMPARE(f.lotteriesTable(), before); // no member points at a lottery that was never made
    // V004 is the name a successful run would have used here.
    QVERIFY(!f.tableExists(QStringLiteral("V004")));
    QVERIFY(f.window);
    QCOMPARE(f.main.rebuilt, 0);
}

// The recursive query counts i from 0 to 999 and printf pads it, so 7 becomes V007. Since V000
// already belongs to Old VL, "or ignore" lets the insert pass over a row that breaks a uniqueness
// rule instead of failing as a whole. Only LOTTERIES rows are added, no tables, so numbers must
// count as taken by those rows alone.
void TestVirtualSetup::allTableNumbersTaken()
{
    SetupFixture f;
    QVERIFY(f.setUp());
    // Every number from 000 to 999 belongs to some lottery's table.
    QVERIFY(f.fx.db().SQLExecute(QStringLiteral(
                "with recursive n(i) as (select 0 union all select i + 1 from n where i < 999) "
                "insert or ignore into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE) "
                "select printf('V%03d', i), printf('V%03d', i), printf('Filler %03d', i), 'V' from n")) &&
            f.fx.db().Commit());
    const QStringList before = f.lotteriesTable();
    frmVirtualSetup &w = f.open();
    QVERIFY(f.start());
    f.tick(kAfternoon);
    f.tick(kEvening);
    w.btnCreate->click();
    QCOMPARE(f.prompter->messages(),
             QStringList{QStringLiteral(
                 "Unable to create virtual lottery: all 1000 lottery table numbers are in use.\n\n"
                 "Please delete a lottery you no longer use, then try again.")});
    QCOMPARE(f.lotteriesTable(), before);
    QVERIFY(f.window);
}

// Supplies main() with the application object that widgets need. The moc include below belongs
// here because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestVirtualSetup)
#include "tst_virtualsetup.moc"
