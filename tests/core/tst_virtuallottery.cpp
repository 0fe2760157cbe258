/*
 * Checks how a virtual lottery brings the drawings of its members together, on small fixture
 * databases made anew for each test row. There are two ways: a union statement read directly over
 * the members' tables, and a copy stored in the virtual lottery's own table V000. PopulateVLTable
 * always refills that copy, while RefreshVLTable does so when VLTableIsCurrent says it is out of
 * date. Calls that take no Database work on the fixture's, so a FixtureDatabase must be alive
 * before they are made. Second connections show what was really committed.
 */
#include "core/GlobalModule.h"
#include "core/VirtualLottery.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/QueryRows.h"

#include <QDate>
#include <QTest>

using namespace GlobalModule;

namespace {

// Both the name of the virtual lottery's table and the value that its members carry in
// VIRTUALMEMBER. virtualRows and several statements below spell it out, so they must change with
// it.
const QString kVirtual = QStringLiteral("V000");

// Describes a member of V000. The table type is the first letter of the table's name, D for D012,
// and the three numbers drawn match the three that setUp stores for each drawing.
FixtureDatabase::Lottery member(const QString &name, const QString &table, const QString &time)
{
    FixtureDatabase::Lottery l;
    l.name = name;
    l.table = table;
    l.tableType = table.left(1);
    l.numbersDrawn = 3;
    l.drawTime = time;
    l.virtualMember = kVirtual;
    return l;
}

// The virtual lottery and its members, each member with its drawings (date, first number).
bool setUp(FixtureDatabase &fx, const QList<std::pair<FixtureDatabase::Lottery, QStringList>> &members)
{
    FixtureDatabase::Lottery v;
    v.name = QStringLiteral("Virtual");
    v.table = kVirtual;
    v.tableType = QStringLiteral("V");
    v.numbersDrawn = 3;
    v.drawTime = QStringLiteral("MUL");
    if (!fx.addLottery(v))
        return false;
    // Stops at the first lottery or drawing that cannot be stored, so the callers must check the
    // result before they trust the rows.
    for (const auto &[lottery, dates] : members) {
        if (!fx.addLottery(lottery))
            return false;
        // The first number is the drawing's place in the given list, not its place by date: for
        // 2015-03-04 and then 2015-02-01, the February drawing gets 2. Expected rows can thus tell
        // which drawing was copied.
        for (int i = 0; i < dates.size(); ++i) {
            if (!fx.addDrawing(lottery.table, dates.at(i), lottery.drawTime, {i + 1, 20, 30}))
                return false;
        }
    }
    return true;
}

// Gives each row as one text with bars between the columns. DRAWDATE is the key of the copies and
// holds date and time together, so the order leaves no ties.
QStringList virtualRows(Database &db)
{
    return rowsOf(db, QStringLiteral("select * from V000 order by DRAWDATE"));
}

// Adds a row to LOTTERIES and no drawing table. The name goes in as a value, so even one that
// could not name a table can be entered, which some tests need. The commit comes only after the
// insert has worked.
bool addMemberRow(Database &db, const QString &table)
{
    return db.SQLExecute(
               QStringLiteral("insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE, DRAWTIME, "
                              "NUMBERSDRAWN, VIRTUALMEMBER) values (?, ?, ?, 'L', '2100', 3, ?)"),
               {table, table, table, kVirtual}) &&
           db.Commit();
}

} // namespace

class TestVirtualLottery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unionStatementText_data()
    {
        QTest::addColumn<QStringList>("members");
        QTest::addColumn<QString>("startDate");
        QTest::addColumn<QString>("statement");
        const QStringList two = {QStringLiteral("D012"), QStringLiteral("L003")};
        QTest::newRow("two members") << two << QString()
                                     << QStringLiteral("select * from main.\"D012\" union select * from "
                                                       "main.\"L003\" order by DRAWDATE, DRAWTIME");
        // The numbered parameter stands once for each member, yet one value fills every place
        // where ?1 appears.
        QTest::newRow("start date is a parameter")
            << two << QStringLiteral("2015-01-01")
            << QStringLiteral(
                   "select * from main.\"D012\" where DRAWDATE >= ?1 union select * from main.\"L003\" "
                   "where DRAWDATE >= ?1"
                   " order by DRAWDATE, DRAWTIME");
        QTest::newRow("one member") << QStringList{QStringLiteral("L003")} << QString()
                                    << QStringLiteral(
                                           "select * from main.\"L003\" order by DRAWDATE, DRAWTIME");
        // Without members no select is left, only the ordering with its leading blank; the text is
        // then no statement that could be run.
        QTest::newRow("no member") << QStringList() << QString()
                                   << QStringLiteral(" order by DRAWDATE, DRAWTIME");
        // The malformed name is skipped and the valid member after it still gets its select.
        QTest::newRow("bad member name left out")
            << QStringList{QStringLiteral("L003\"; drop table LOTTERIES; --"), QStringLiteral("D012")}
            << QString() << QStringLiteral("select * from main.\"D012\" order by DRAWDATE, DRAWTIME");
    }
    void unionStatementText()
    {
        QFETCH(QStringList, members);
        QFETCH(QString, startDate);
        QFETCH(QString, statement);
        FixtureDatabase fx;
        // Only rows in LOTTERIES are added, as the test compares the statement's text and does not
        // run it.
        for (const QString &table : members)
            QVERIFY(addMemberRow(fx.db(), table));
        QCOMPARE(BuildUnionStatement(kVirtual, startDate), statement);
        // The number of values must match the placeholders in the text: none without a start date,
        // one with it.
        QCOMPARE(UnionStatementValues(startDate).size(), startDate.isEmpty() ? 0 : 1);
    }

    // The statement runs as it is, or with " desc" appended, over the members' current rows.
    void unionQueryRunsOverMembers_data()
    {
        QTest::addColumn<QString>("startDate");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QStringList>("rows");
        // Sorted by date and then by time: on 2015-03-04 the drawing at 1230 comes before the one
        // at 2100.
        const QStringList all = {
            QStringLiteral("2014-12-31|1230|1|20|30"), QStringLiteral("2015-01-01|1230|2|20|30"),
            QStringLiteral("2015-02-01|2100|2|20|30"), QStringLiteral("2015-03-04|1230|3|20|30"),
            QStringLiteral("2015-03-04|2100|1|20|30")};
        QTest::newRow("all") << QString() << QString() << all;
        // The start date itself is included: only the drawing of 2014-12-31 drops out.
        QTest::newRow("from 2015-01-01") << QStringLiteral("2015-01-01") << QString() << all.mid(1);
        // An appended desc belongs to the last term of the ordering, DRAWTIME, while the dates
        // still ascend. From 2015-03-01 on, only the two drawings of 2015-03-04 are left, so the
        // expected rows are simply 2100 and then 1230.
        QStringList reversed = all.mid(3);
        std::reverse(reversed.begin(), reversed.end());
        QTest::newRow("desc appended") << QStringLiteral("2015-03-01") << QStringLiteral(" desc") << reversed;
        // As a bound value this is one long text that sorts after every 2015 date, so no row
        // matches. Written into the statement, it would end the quoted text and match all rows.
        QTest::newRow("quote in the date stays a value")
            << QStringLiteral("2016' or '1'='1") << QString() << QStringList();
    }
    void unionQueryRunsOverMembers()
    {
        QFETCH(QString, startDate);
        QFETCH(QString, suffix);
        QFETCH(QStringList, rows);
        FixtureDatabase fx;
        QVERIFY(setUp(
            fx, {{member(QStringLiteral("Noon"), QStringLiteral("D012"), QStringLiteral("1230")),
                  {QStringLiteral("2014-12-31"), QStringLiteral("2015-01-01"), QStringLiteral("2015-03-04")}},
                 {member(QStringLiteral("Night"), QStringLiteral("L003"), QStringLiteral("2100")),
                  {QStringLiteral("2015-03-04"), QStringLiteral("2015-02-01")}}}));
        // A member whose name cannot be a table stands beside the two real ones; the query must
        // run as if it were not there.
        QVERIFY(addMemberRow(fx.db(), QStringLiteral("L003\"; drop table LOTTERIES; --")));
        const QString sql = BuildUnionStatement(kVirtual, startDate) + suffix;
        // The date must travel as a value and not in the text. Every text contains an empty one,
        // so without a start date the check looks for a quote mark instead.
        QVERIFY(!sql.contains(startDate.isEmpty() ? QStringLiteral("'") : startDate));
        QCOMPARE(rowsOf(fx.db(), sql, UnionStatementValues(startDate)), rows);
    }

    void refillCopiesMembers_data()
    {
        QTest::addColumn<QString>("startDate");
        QTest::addColumn<QStringList>("rows");
        // A copy's DRAWDATE is the drawing's date, a blank and the member's time. That keeps two
        // members drawing on one date apart, as 0930 and 2100 on 2015-03-04.
        const QStringList all = {
            QStringLiteral("2015-01-01 0930|0930|1|20|30"), QStringLiteral("2015-01-02 2100|2100|2|20|30"),
            QStringLiteral("2015-03-04 0930|0930|2|20|30"), QStringLiteral("2015-03-04 2100|2100|1|20|30")};
        QTest::newRow("all") << QString() << all;
        // The limit is compared with the members' dates and includes the day itself: the drawing
        // of 2015-01-02 stays, the one of 2015-01-01 goes.
        QTest::newRow("from 2015-01-02") << QStringLiteral("2015-01-02") << all.mid(1);
    }
    void refillCopiesMembers()
    {
        QFETCH(QString, startDate);
        QFETCH(QStringList, rows);
        FixtureDatabase fx;
        // 0930 comes back from LOTTERIES as 930; the copies keep its four digits.
        QVERIFY(setUp(fx, {{member(QStringLiteral("Morning"), QStringLiteral("D012"), QStringLiteral("0930")),
                            {QStringLiteral("2015-01-01"), QStringLiteral("2015-03-04")}},
                           {member(QStringLiteral("Night"), QStringLiteral("L003"), QStringLiteral("2100")),
                            {QStringLiteral("2015-03-04"), QStringLiteral("2015-01-02")}}}));
        QVERIFY(PopulateVLTable(kVirtual, startDate));
        // The refill must end its own transaction, whether it works or fails; a transaction left
        // open would keep the rows from other connections.
        QVERIFY(!fx.db().InTransaction());
        // A second connection sees committed rows only, so finding them here proves that the
        // refill was committed.
        Database other;
        QVERIFY(other.Connect(fx.path(), false));
        QCOMPARE(virtualRows(other), rows);
    }

    // Each refill starts afresh: twice gives the same rows, and rows no member has are gone.
    void refillTwice()
    {
        FixtureDatabase fx;
        QVERIFY(setUp(fx, {{member(QStringLiteral("Night"), QStringLiteral("L003"), QStringLiteral("2100")),
                            {QStringLiteral("2015-03-04"), QStringLiteral("2015-03-05")}}}));
        // Puts a drawing into the virtual table that no member has. The refill must remove it and
        // not merely add to what is there.
        QVERIFY(
            fx.addDrawing(kVirtual, QStringLiteral("2010-01-01 2100"), QStringLiteral("2100"), {9, 9, 9}));
        QVERIFY(PopulateVLTable(kVirtual, QString()));
        const QStringList first = virtualRows(fx.db());
        QCOMPARE(first, (QStringList{QStringLiteral("2015-03-04 2100|2100|1|20|30"),
                                     QStringLiteral("2015-03-05 2100|2100|2|20|30")}));
        // Were the old copies still in place, their keys would clash with the new ones; the same
        // rows must come out again.
        QVERIFY(PopulateVLTable(kVirtual, QString()));
        QCOMPARE(virtualRows(fx.db()), first);
    }

    // Two members drawing at one time on one date: the second copy is left out, the rest
    // goes on; a member without a drawing table adds nothing.
    void refillSkipsWhatCannotBeCopied()
    {
        // A's only drawing and B's second one both become the key 2015-03-04 2100. The row kept
        // has 1 as its first number, which is A's; B's would have 2. B's drawing of 2015-03-05 has
        // the first number 1 and must still arrive.
        FixtureDatabase fx;
        QVERIFY(setUp(fx, {{member(QStringLiteral("A"), QStringLiteral("L001"), QStringLiteral("2100")),
                            {QStringLiteral("2015-03-04")}},
                           {member(QStringLiteral("B"), QStringLiteral("L002"), QStringLiteral("2100")),
                            {QStringLiteral("2015-03-05"), QStringLiteral("2015-03-04")}}}));
        // Two more members that can give nothing: one has no drawing table, the other has a name
        // that cannot be one. Neither may make the refill fail.
        QVERIFY(addMemberRow(fx.db(), QStringLiteral("L009")));
        QVERIFY(addMemberRow(fx.db(), QStringLiteral("L003\"; drop table LOTTERIES; --")));
        QVERIFY(PopulateVLTable(kVirtual, QString()));
        QCOMPARE(virtualRows(fx.db()), (QStringList{QStringLiteral("2015-03-04 2100|2100|1|20|30"),
                                                    QStringLiteral("2015-03-05 2100|2100|1|20|30")}));
        QVERIFY(!fx.db().InTransaction());
    }

    // The refill writes only the virtual lottery's own table as the program made it: one whose
    // numbers ignore a repeat would keep a single drawing of each first number and report the
    // refill done, a temporary table of its name would take the rows in its place.
    void refillWritesOnlyTheProgramsTable_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("problem");
        // Both drawings of the member have 20 as N2, so SQLite would silently drop the second copy
        // and report no error.
        QTest::newRow("a number that ignores a repeat")
            << "create table V000 (DRAWDATE text primary key, DRAWTIME text, N1 integer, N2 integer unique "
               "on "
               "conflict ignore, N3 integer)"
            << "it declares N2 UNIQUE; Optimize Database makes it again as the program does";
        // In SQLite a bare table name finds the temporary table before the one in the main
        // database.
        QTest::newRow("a temporary table beside it")
            << "create temp table V000 (DRAWDATE text primary key, DRAWTIME text, N1 integer, N2 integer, N3 "
               "integer)"
            << "a temporary table of that name stands beside it";
    }
    void refillWritesOnlyTheProgramsTable()
    {
        QFETCH(QString, table);
        QFETCH(QString, problem);
        FixtureDatabase fx;
        QVERIFY(setUp(fx, {{member(QStringLiteral("Night"), QStringLiteral("L003"), QStringLiteral("2100")),
                            {QStringLiteral("2015-03-04"), QStringLiteral("2015-03-05")}}}));
        // The temporary table is to stand beside the real V000, so that one is dropped only where
        // the row makes a replacement for it.
        if (!table.contains(QLatin1String("temp")))
            QVERIFY(fx.db().SQLExecute(QStringLiteral("drop table V000")));
        QVERIFY(fx.db().SQLExecute(table) && fx.db().Commit());
        QString error;
        QVERIFY(!RefreshVLTable(fx.db(), kVirtual, &error));
        QCOMPARE(error, problem);
        QVERIFY(!fx.db().InTransaction());
        // The main prefix is needed: a bare V000 would count the temporary table in the second
        // case. The count of 0 shows that the refusal came before anything was written.
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select count(*) from main.V000")),
                 QStringList{QStringLiteral("0")});
    }

    // A refill that cannot finish leaves the table as the last refill left it.
    void failedRefillKeepsPreviousRows()
    {
        FixtureDatabase fx;
        QVERIFY(setUp(fx, {{member(QStringLiteral("Night"), QStringLiteral("L003"), QStringLiteral("2100")),
                            {QStringLiteral("2015-03-04")}}}));
        QVERIFY(PopulateVLTable(kVirtual, QString()));
        const QStringList before = virtualRows(fx.db());
        // Makes sure that there is a row to lose; two empty lists would compare equal and prove
        // nothing.
        QCOMPARE(before.size(), 1);

        // Without LOTTERIES the members cannot be read, which makes the next refill fail.
        QVERIFY(fx.db().SQLExecute(QStringLiteral("alter table LOTTERIES rename to OLDLOTTERIES")));
        QVERIFY(fx.db().Commit());
        QVERIFY(!PopulateVLTable(kVirtual, QString()));
        QVERIFY(!fx.db().InTransaction());
        // Whatever the failed refill had done to the table must have been undone, so the earlier
        // row is still there.
        QCOMPARE(virtualRows(fx.db()), before);

        // A name that is no table name must be refused and must not be run as part of a statement.
        QVERIFY(!PopulateVLTable(QStringLiteral("V000; delete from V000"), QString()));
        QCOMPARE(virtualRows(fx.db()), before);
    }

    // A virtual lottery shown again is filled anew only when something it is made of changed,
    // however it changed: each case changes one thing after a first refresh, and the second
    // refresh must refill exactly then, giving the rows a forced refill gives.
    void refreshRefillsOnlyAfterAChange_data()
    {
        QTest::addColumn<QStringList>("earlier"); // statements, run before the first refresh
        QTest::addColumn<QStringList>("change");  // statements, run on another connection
        QTest::addColumn<bool>("refilled");
        QTest::newRow("nothing changed") << QStringList() << QStringList() << false;
        // Reading a member's table changes nothing the copies are made from, so it must not cause
        // a refill.
        QTest::newRow("a read") << QStringList() << QStringList{QStringLiteral("select count(*) from L003")}
                                << false;
        QTest::newRow("a drawing entered")
            << QStringList()
            << QStringList{QStringLiteral("insert into L003 values ('2015-03-09', '2100', 7, 8, 9)")} << true;
        // The same count of rows and the same largest rowid: only the numbers differ.
        QTest::newRow("the newest drawing replaced")
            << QStringList()
            << QStringList{QStringLiteral("delete from L003 where DRAWDATE = '2015-03-05'"),
                           QStringLiteral("insert into L003 values ('2015-03-05', '2100', 7, 8, 9)")}
            << true;
        // The count of drawings, their dates and their keys all stay as they were; only a check
        // that looks at the numbers notices this.
        QTest::newRow("numbers edited in place")
            << QStringList()
            << QStringList{QStringLiteral("update L003 set N3 = 31 where DRAWDATE = '2015-03-04'")} << true;
        QTest::newRow("a drawing deleted")
            << QStringList() << QStringList{QStringLiteral("delete from D012 where DRAWDATE = '2015-01-01'")}
            << true;
        // The copies carry the member's time in both DRAWDATE and DRAWTIME, so they go stale
        // although no drawing was touched.
        QTest::newRow("a member's drawing time changed")
            << QStringList()
            << QStringList{QStringLiteral(
                   "update LOTTERIES set DRAWTIME = '2200' where LOTTERYTABLE = 'L003'")}
            << true;
        // D012 keeps all its drawings but no longer belongs to V000, so its copies must disappear.
        QTest::newRow("a member left")
            << QStringList()
            << QStringList{QStringLiteral(
                   "update LOTTERIES set VIRTUALMEMBER = '' where LOTTERYTABLE = 'D012'")}
            << true;
        // The members are unchanged here; the copy itself is not. The pattern takes out both
        // copies of that date, 0930 and 2100, so the check must look at the virtual table as well
        // as at its sources.
        QTest::newRow("the virtual table edited by hand")
            << QStringList()
            << QStringList{QStringLiteral("delete from V000 where DRAWDATE like '2015-03-04%'")} << true;
        QTest::newRow("a member joined")
            << QStringList()
            << QStringList{QStringLiteral(
                               "insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE, "
                               "DRAWTIME, NUMBERSDRAWN, VIRTUALMEMBER) "
                               "values ('L009', 'L009', 'Late', 'L', '2100', 3, 'V000')"),
                           QStringLiteral(
                               "create table L009 (DRAWDATE text primary key, DRAWTIME text, N1 integer, "
                               "N2 integer, N3 integer)"),
                           QStringLiteral("insert into L009 values ('2015-03-06', '2100', 4, 5, 6)")}
            << true;
        // It adds nothing, and once refilled the lottery is current like any other.
        QTest::newRow("a member without a drawing table joined")
            << QStringList()
            << QStringList{QStringLiteral(
                   "insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE, DRAWTIME, "
                   "NUMBERSDRAWN, "
                   "VIRTUALMEMBER) values ('L010', 'L010', 'Tableless', 'L', '2100', 3, 'V000')")}
            << true;
        // The refill copies a member only when the reader takes its whole row: mending any
        // value of it may bring its drawings in.
        QTest::newRow("a member's inverted pool mended")
            << QStringList{QStringLiteral(
                   "update LOTTERIES set MINPOOLNUMBER = 49, MAXPOOLNUMBER = 1 where LOTTERYTABLE = 'L003'")}
            << QStringList{QStringLiteral(
                   "update LOTTERIES set MINPOOLNUMBER = 1, MAXPOOLNUMBER = 49 where LOTTERYTABLE = 'L003'")}
            << true;
        // The field size of 100 is set before the first refresh and corrected afterwards. No
        // drawing changes between the two refreshes, only the member's row in LOTTERIES.
        QTest::newRow("a member's field size mended")
            << QStringList{QStringLiteral("update LOTTERIES set FIELDSIZE = 100 where LOTTERYTABLE = 'L003'")}
            << QStringList{QStringLiteral("update LOTTERIES set FIELDSIZE = 2 where LOTTERYTABLE = 'L003'")}
            << true;
        // The copy keeps what SQLite holds: a text and binary data of the same bytes differ.
        QTest::newRow("a number's text made binary")
            << QStringList{QStringLiteral("update L003 set N3 = 'x' where DRAWDATE = '2015-03-04'")}
            << QStringList{QStringLiteral(
                   "update L003 set N3 = cast(N3 as blob) where DRAWDATE = '2015-03-04'")}
            << true;
    }
    void refreshRefillsOnlyAfterAChange()
    {
        QFETCH(QStringList, earlier);
        QFETCH(QStringList, change);
        QFETCH(bool, refilled);
        FixtureDatabase fx;
        QVERIFY(setUp(fx, {{member(QStringLiteral("Morning"), QStringLiteral("D012"), QStringLiteral("0930")),
                            {QStringLiteral("2015-01-01"), QStringLiteral("2015-03-04")}},
                           {member(QStringLiteral("Night"), QStringLiteral("L003"), QStringLiteral("2100")),
                            {QStringLiteral("2015-03-04"), QStringLiteral("2015-03-05")}}}));
        Database &db = fx.db();
        // Brings a member into the state the case starts from. It must be committed before the
        // first refresh, so that this refresh records it as the state to compare with.
        for (const QString &statement : std::as_const(earlier))
            QVERIFY2(db.SQLExecute(statement), qPrintable(db.ErrorMessage()));
        QVERIFY(db.Commit());
        // A virtual table that was never refreshed must not pass as current, even though nothing
        // has changed since it was made.
        QVERIFY(!VLTableIsCurrent(db, kVirtual));
        QString error;
        QVERIFY2(RefreshVLTable(db, kVirtual, &error), qPrintable(error));
        QVERIFY(VLTableIsCurrent(db, kVirtual));

        // Another program: its commits are what this one must notice.
        Database other;
        QVERIFY(other.Connect(fx.path(), false));
        for (const QString &statement : std::as_const(change))
            QVERIFY2(other.SQLExecute(statement), qPrintable(other.ErrorMessage()));
        // The changes must be committed before db is asked, as a connection does not see what
        // another one has not committed.
        QVERIFY(other.Commit());
        // SQLite's count of commits by other connections tells whether the refresh wrote.
        const auto commits = [&] { return rowsOf(other, QStringLiteral("pragma data_version")); };
        const QStringList before = commits();

        // Asked before the refresh, as the refresh would bring the table up to date and hide the
        // answer.
        QCOMPARE(VLTableIsCurrent(db, kVirtual), !refilled);
        QVERIFY2(RefreshVLTable(db, kVirtual, &error), qPrintable(error));
        // Works both ways: the refresh must write after a real change and must leave the file
        // alone without one.
        QCOMPARE(commits() != before, refilled);
        QVERIFY(VLTableIsCurrent(db, kVirtual));
        const QStringList refreshed = virtualRows(db);
        // Refills without asking whether it is needed. Equal rows show that the refresh missed
        // nothing, above all in the cases where it chose to write nothing.
        QVERIFY(PopulateVLTable(db, kVirtual, QString()));
        QCOMPARE(refreshed, virtualRows(db));
        QVERIFY(!db.InTransaction());
    }

    // A refill that cannot be written (SQLite's page limit stands in for a full disk) says why,
    // keeps the rows the table held, and leaves the table not current.
    void refreshThatCannotWriteSaysWhy()
    {
        FixtureDatabase fx;
        QVERIFY(setUp(fx, {{member(QStringLiteral("Night"), QStringLiteral("L003"), QStringLiteral("2100")),
                            {QStringLiteral("2015-03-04")}}}));
        Database &db = fx.db();
        QString error;
        QVERIFY(RefreshVLTable(db, kVirtual, &error));
        const QStringList before = virtualRows(db);
        // 400 more drawings, one a day from 2000-01-01 to 2001-02-03, make the next refill far
        // larger than the space held by the single row it replaces.
        for (int day = 0; day < 400; ++day)
            QVERIFY(db.SQLExecute(QStringLiteral("insert into L003 values (?, '2100', 1, 2, 3)"),
                                  {QDate(2000, 1, 1).addDays(day).toString(Qt::ISODate)}));
        // The new drawings have to be in the file before its pages are counted, or the limit below
        // would not leave room for them.
        QVERIFY(db.Commit());
        // The limit is set to the size the database has now, so it cannot grow by a page. Reading
        // still works, while the copies of the added drawings find no room.
        const auto pages = db.SQLSelect(QStringLiteral("pragma page_count"));
        QVERIFY(pages &&
                db.SQLExecute(QStringLiteral("pragma max_page_count = %1").arg(pages->IdxField(1).toInt())));
        QVERIFY(!RefreshVLTable(db, kVirtual, &error));
        // This is SQLite's own text for a full database, handed on to the caller unchanged.
        QCOMPARE(error, QStringLiteral("database or disk is full"));
        QCOMPARE(virtualRows(db), before);
        // The member's new drawings are still not copied, so a later refresh must try again and
        // not take the old row for the full result.
        QVERIFY(!VLTableIsCurrent(db, kVirtual));
        QVERIFY(!db.InTransaction());
    }
};

// No widgets are used here, so the tests run on a core application and need no display.
QTEST_GUILESS_MAIN(TestVirtualLottery)
#include "tst_virtuallottery.moc"
