/*
 * Runs the commands that delete, clear, prune, purge, refill, create, rename, import, back up and
 * restore lotteries against a small temporary database, and checks what they leave alone as much
 * as what they change. A test builds a temporary environment and a fixture database, often damages
 * it with plain SQL, calls the command, then compares drawing dates, LOTTERIES rows and the error
 * text with what it expects. Several commands take no Database argument and still act on the
 * fixture's data, so the fixture must exist before they are called. Many tests end by checking
 * that no transaction is left open, since a later commit would otherwise carry half a change.
 */
#include "core/DefinitionLimits.h"
#include "core/GlobalModule.h"
#include "core/LotteryLookup.h"
#include "core/LotteryRelations.h"
#include "core/VirtualLottery.h"
#include "database/DatabaseReload.h"
#include "database/OldDatabaseImport.h"
#include "lottery/LotteryCreation.h"
#include "lottery/LotteryDefinition.h"
#include "lottery/LotteryMaintenance.h"
#include "lottery/LotterySettings.h"
#include "lottery/VirtualLotteries.h"
#include "main/GameLoader.h"
#include "platform/Database.h"
#include "platform/Worker.h"
#include "scripting/HeadlessHost.h"
#include "support/FixtureDatabase.h"
#include "support/LotteryFamily.h"
#include "support/OldVersionDatabase.h"
#include "support/ScriptRun.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "transfer/export/DrawingExport.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <functional>

using namespace LotteryMaintenance;

namespace {

// Dates come back in ascending order because the text form year-month-day sorts as the calendar
// does. A select that fails gives an empty list, the same as a table with no rows, so a test that
// must tell a missing table from an empty one asks GlobalModule::TableExists instead.
QStringList dates(Database &db, const QString &table)
{
    QStringList out;
    // A table name cannot be bound as a parameter, so it is quoted into the statement; values, as
    // in lotteriesRow, are bound with a question mark.
    const auto rs = db.SQLSelect(QStringLiteral("select DRAWDATE from ") + Database::QuoteTable(table) +
                                 QStringLiteral(" order by DRAWDATE"));
    if (rs) {
        for (const auto &row : rs->rows())
            out << row.at(0).toString();
    }
    return out;
}

// Joins every column of the lottery's row into one text, so that comparing the text before and
// after a command shows a change in any column. No row gives an empty string, which the tests use
// as the sign that the row is gone. A NULL and an empty text look alike here.
QString lotteriesRow(Database &db, const QString &table)
{
    const auto rs = db.SQLSelect(QStringLiteral("select * from LOTTERIES where LOTTERYTABLE = ?"), {table});
    QStringList values;
    if (rs && !rs->atEnd()) {
        for (const QVariant &v : rs->rows().first())
            values << v.toString();
    }
    return values.join(QLatin1Char('|'));
}

// The wizard's definition of a lottery of 6 numbers from 1 to 49, drawn every day.
LotteryDefinition customLottery(const QString &name)
{
    // The table name and LOTID are not set here; tests that need particular ones, such as a
    // built-in lottery or a table already in use, set them on the returned definition.
    LotteryDefinition d;
    d.LotName = name;
    d.LotTableType = QStringLiteral("L");
    d.LotNumbersDrawn = 6;
    d.LotNumbersPlayed = 6;
    d.LotMinPool = 1;
    d.LotMaxPool = 49;
    // The value 127 is 1+2+4+8+16+32+64, seven bits set, which fits the seven days of the week.
    d.LotDays = 127;
    return d;
}

// "Joe's Lotto" (L000, 6/49) with drawings on 1, 4, 8 and 11 March 2015, and "Other" (L001)
// with one drawing.
struct Fixture
{
    // Members are built in the order they are declared and destroyed in reverse, so the
    // environment is there before the database and outlives it. Keep this order.
    TempEnvironment env;
    FixtureDatabase fx;

    // Returns a bool rather than using QVERIFY, because QVERIFY leaves the function with a plain
    // return and so works only in functions that return nothing. Callers wrap the call in QVERIFY
    // themselves.
    bool setUp()
    {
        FixtureDatabase::Lottery joe;
        joe.name = QStringLiteral("Joe's Lotto");
        joe.table = QStringLiteral("L000");
        FixtureDatabase::Lottery other;
        other.name = QStringLiteral("Other");
        other.table = QStringLiteral("L001");
        // The chain stops at the first step that fails, and the loop below keeps ok false from
        // then on, so no drawing is added to a lottery that could not be made.
        bool ok = fx.isValid() && fx.addLottery(joe) && fx.addLottery(other) &&
                  fx.addDrawing(QStringLiteral("L001"), QStringLiteral("2015-03-02"), QStringLiteral("2100"),
                                {1, 2, 3, 4, 5, 6});
        for (const char *day : {"2015-03-01", "2015-03-04", "2015-03-08", "2015-03-11"})
            ok = ok && fx.addDrawing(QStringLiteral("L000"), QLatin1String(day), QStringLiteral("2100"),
                                     {1, 2, 3, 4, 5, 6});
        return ok;
    }
};

} // namespace

// Qt Test calls a slot named like another with _data at the end first, to fill a table, and then
// runs the test once for each row of it. Each run builds its own database, so no test depends on
// what an earlier one left.
class TestLotteryMaintenance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deleteRemovesRowAndTableOnly();
    void clearEmptiesTableOnly();
    void failedChangeLeavesEverything();
    void pruneByDates_data();
    void pruneByDates();
    void pruneRefusesADateThatIsNoDay_data();
    void pruneRefusesADateThatIsNoDay();
    void poolColumnsByType_data();
    void poolColumnsByType();
    void purgeKeepsNumbersInTheirPools_data();
    void purgeKeepsNumbersInTheirPools();
    void commandsLeaveTheCallersWorkOpen();
    void deletesTouchOnlyTheProgramsTable_data();
    void virtualClearTouchesOnlyTheProgramsTable();
    void deletesTouchOnlyTheProgramsTable();
    void damagedRowKeepsItsDrawings_data();
    void damagedRowKeepsItsDrawings();
    void refillWritesOnlyAVirtualLotterysOwnTable_data();
    void refillWritesOnlyAVirtualLotterysOwnTable();
    void creationRefusesATableInUse();
    void backupAndRestoreKeepTheRelations();
    void namingsLeaveWhatBackupWrites_data();
    void namingsLeaveWhatBackupWrites();
};

// Deletes L000 and checks that its row and table are gone while L001 and the files named after
// lottery tables remain. It then covers two edge cases: a name that is no longer there, and a row
// whose table is already missing.
void TestLotteryMaintenance::deleteRemovesRowAndTableOnly()
{
    Fixture f;
    QVERIFY(f.setUp());
    const QString otherBefore = lotteriesRow(f.fx.db(), QStringLiteral("L001"));
    // Neither file belongs to a lottery of the database by the end: L000 is deleted below and L002
    // never had a row. Both are there to keep their numbers from being handed out again.
    const QString note = f.env.makeFile(QStringLiteral("Documents/Quorvane v8 Files/Notes/L000.txt"), "note");
    const QString slip = f.env.makeFile(QStringLiteral("Documents/Quorvane v8 Files/Playslip Files/L002.dat"), "x");

    const Outcome outcome = DeleteLottery(QStringLiteral("Joe's Lotto"));
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    // The command must have finished its own transaction, since the caller had none open when it
    // was called.
    QVERIFY(!f.fx.db().InTransaction());
    QCOMPARE(lotteriesRow(f.fx.db(), QStringLiteral("L000")), QString());
    // TableExists gives -1 for a table that is not there; the test of clearing gets 0 for one that
    // is there with no rows.
    QCOMPARE(GlobalModule::TableExists(QStringLiteral("L000")), -1);
    QCOMPARE(lotteriesRow(f.fx.db(), QStringLiteral("L001")), otherBefore);
    QCOMPARE(dates(f.fx.db(), QStringLiteral("L001")).size(), 1);
    // The files stay, and a later lottery gets neither their number nor the deleted one's.
    QVERIFY(QFileInfo::exists(note));
    QVERIFY(QFileInfo::exists(slip));
    // The number 000 is held by the note file, 001 by the table of "Other" and 002 by the playslip
    // file, so the first free one is 003. If files were ignored, the new lottery would get 000 or
    // 002 and pick up a stranger's notes or playslips.
    QCOMPARE(GlobalModule::GenLotteryTableName(), QStringLiteral("003"));

    // A lottery that is gone (deleted elsewhere) deletes nothing and says so.
    const Outcome again = DeleteLottery(QStringLiteral("Joe's Lotto"));
    QVERIFY(!again.ok);
    QVERIFY(again.error.contains(QStringLiteral("Joe's Lotto")));
    QCOMPARE(dates(f.fx.db(), QStringLiteral("L001")).size(), 1);

    // A lottery whose drawing table is already missing can still be deleted.
    QVERIFY(f.fx.db().SQLExecute(QStringLiteral("drop table L001")) && f.fx.db().Commit());
    const Outcome tableless = DeleteLottery(QStringLiteral("Other"));
    QVERIFY2(tableless.ok, qPrintable(tableless.error));
    QCOMPARE(lotteriesRow(f.fx.db(), QStringLiteral("L001")), QString());
}

// Clearing differs from deleting in what stays: the table is still there, empty, and the LOTTERIES
// row is the same in every column.
void TestLotteryMaintenance::clearEmptiesTableOnly()
{
    Fixture f;
    QVERIFY(f.setUp());
    const QString before = lotteriesRow(f.fx.db(), QStringLiteral("L000"));
    const Outcome outcome = ClearLottery(QStringLiteral("Joe's Lotto"));
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    // Zero means the table exists with no drawings; a dropped table would give -1.
    QCOMPARE(GlobalModule::TableExists(QStringLiteral("L000")), 0);
    QCOMPARE(lotteriesRow(f.fx.db(), QStringLiteral("L000")), before);
    QCOMPARE(dates(f.fx.db(), QStringLiteral("L001")).size(), 1);
}

// A statement that fails undoes the whole change; a drawing table named by data that is no
// table name of ours never reaches SQL.
void TestLotteryMaintenance::failedChangeLeavesEverything()
{
    Fixture f;
    QVERIFY(f.setUp());
    // Deleting the row succeeds, dropping the table fails (a view stands in its name): the row
    // must come back.
    QVERIFY(f.fx.db().SQLExecute(QStringLiteral("drop table L000")) &&
            f.fx.db().SQLExecute(QStringLiteral("create view L000 as select 1 as N1")) && f.fx.db().Commit());
    const Outcome outcome = DeleteLottery(QStringLiteral("Joe's Lotto"));
    QVERIFY(!outcome.ok);
    // The error has to name the table that could not be dropped, so the user can tell what stood
    // in the way.
    QVERIFY(outcome.error.contains(QStringLiteral("L000")));
    QVERIFY(!lotteriesRow(f.fx.db(), QStringLiteral("L000")).isEmpty());
    QVERIFY(!f.fx.db().InTransaction());

    // The stored table name now carries a second statement. Pasted into SQL as it stands, it would
    // drop L001, which the last check of this test would show as a missing drawing.
    QVERIFY(f.fx.db().SQLExecute(
        QStringLiteral("update LOTTERIES set LOTTERYTABLE = 'L001; drop table L001' where LOTTERYTABLE = 'L000'")));
    QVERIFY(f.fx.db().Commit());
    // All three commands run while the list is being built, before the loop's first check. They
    // can follow one another because each is expected to refuse and so leaves the row for the
    // next.
    for (const Outcome &refused : {DeleteLottery(QStringLiteral("Joe's Lotto")), ClearLottery(QStringLiteral("Joe's Lotto")),
                                   Purge(QStringLiteral("Joe's Lotto"))}) {
        QVERIFY(!refused.ok);
        QVERIFY(!refused.error.isEmpty());
    }
    // Prune is given a drawing table directly, not a lottery's name, so the bad text reaches it
    // through its argument and not through the LOTTERIES row.
    QVERIFY(!Prune(QStringLiteral("L001; drop table L001"), PruneSpan::Before, QDate(2020, 1, 1), {}).ok);
    QCOMPARE(dates(f.fx.db(), QStringLiteral("L001")).size(), 1);
}

// Each row starts from drawings on 1, 4, 8 and 11 March and lists the dates that remain. For
// example, Before 4 March deletes only the 1st, After 4 March deletes the 8th and 11th, and
// Between 4 and 8 March deletes both of those days and keeps the 1st and 11th.
void TestLotteryMaintenance::pruneByDates_data()
{
    // The span travels through the table as an int and is cast back in the test. Before and After
    // use the first date alone, so their rows leave the second one null, and that must not make
    // Prune fail.
    QTest::addColumn<int>("span");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("second");
    QTest::addColumn<QStringList>("left");
    const QDate mar4(2015, 3, 4);
    const QDate mar8(2015, 3, 8);
    QTest::newRow("before keeps the day itself") << int(PruneSpan::Before) << mar4 << QDate()
                                                 << QStringList{QStringLiteral("2015-03-04"), QStringLiteral("2015-03-08"), QStringLiteral("2015-03-11")};
    QTest::newRow("before the earliest deletes nothing")
        << int(PruneSpan::Before) << QDate(2015, 3, 1) << QDate()
        << QStringList{QStringLiteral("2015-03-01"), QStringLiteral("2015-03-04"), QStringLiteral("2015-03-08"), QStringLiteral("2015-03-11")};
    QTest::newRow("after keeps the day itself") << int(PruneSpan::After) << mar4 << QDate()
                                                << QStringList{QStringLiteral("2015-03-01"), QStringLiteral("2015-03-04")};
    QTest::newRow("between includes both days") << int(PruneSpan::Between) << mar4 << mar8
                                                << QStringList{QStringLiteral("2015-03-01"), QStringLiteral("2015-03-11")};
    QTest::newRow("between on one day") << int(PruneSpan::Between) << mar8 << mar8
                                        << QStringList{QStringLiteral("2015-03-01"), QStringLiteral("2015-03-04"), QStringLiteral("2015-03-11")};
    // A reversed range matches no date, so it counts as success with nothing deleted, not as an
    // error, and the two dates are not swapped.
    QTest::newRow("between reversed deletes nothing")
        << int(PruneSpan::Between) << mar8 << mar4
        << QStringList{QStringLiteral("2015-03-01"), QStringLiteral("2015-03-04"), QStringLiteral("2015-03-08"), QStringLiteral("2015-03-11")};
}

void TestLotteryMaintenance::pruneByDates()
{
    QFETCH(int, span);
    QFETCH(QDate, first);
    QFETCH(QDate, second);
    QFETCH(QStringList, left);
    Fixture f;
    QVERIFY(f.setUp());
    const Outcome outcome = Prune(QStringLiteral("L000"), PruneSpan(span), first, second);
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    QCOMPARE(dates(f.fx.db(), QStringLiteral("L000")), left);
    // The other lottery's drawing, on 2 March, falls inside some of these spans, so it would be
    // lost if the delete reached beyond the given table.
    QCOMPARE(dates(f.fx.db(), QStringLiteral("L001")).size(), 1);
}

// A date that is no day of the stored form is refused and nothing is deleted; "after" such a
// date once deleted every drawing.
void TestLotteryMaintenance::pruneRefusesADateThatIsNoDay_data()
{
    // The last column is the word the error uses for the date at fault. In the Between row the
    // first date is good, so the message must name the second.
    QTest::addColumn<int>("span");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("second");
    QTest::addColumn<QString>("which");
    // A null QDate turns into an empty text, and every stored date sorts after an empty text.
    // Compared without a check, "after" would therefore match all four drawings.
    QTest::newRow("after no date") << int(PruneSpan::After) << QDate() << QDate() << QStringLiteral("first");
    // Stored dates compare as text, where "10000-01-01" sorts before "2015-03-01" because 1 comes
    // before 2. A year of five digits therefore cannot be compared with them correctly.
    QTest::newRow("before a year past 9999")
        << int(PruneSpan::Before) << QDate(10000, 1, 1) << QDate() << QStringLiteral("first");
    QTest::newRow("after a year before 1")
        << int(PruneSpan::After) << QDate(-5, 1, 1) << QDate() << QStringLiteral("first");
    QTest::newRow("between and no second date")
        << int(PruneSpan::Between) << QDate(2015, 3, 4) << QDate() << QStringLiteral("second");
}

void TestLotteryMaintenance::pruneRefusesADateThatIsNoDay()
{
    QFETCH(int, span);
    QFETCH(QDate, first);
    QFETCH(QDate, second);
    QFETCH(QString, which);
    Fixture f;
    QVERIFY(f.setUp());
    const QStringList before = dates(f.fx.db(), QStringLiteral("L000"));
    const Outcome outcome = Prune(QStringLiteral("L000"), PruneSpan(span), first, second);
    QVERIFY(!outcome.ok);
    // The whole sentence is compared, so a change to its wording in Prune has to be made here as
    // well.
    QCOMPARE(outcome.error,
             QStringLiteral("The %1 date is not a day from the year 1 to 9999; no drawing was deleted.")
                 .arg(which));
    QCOMPARE(dates(f.fx.db(), QStringLiteral("L000")), before);
    QVERIFY(!f.fx.db().InTransaction());
}

// PoolColumns decides which range applies to each number column, and Purge relies on the same
// split of main and bonus pools. The drawn count includes the bonus balls: type 1 with 3 drawn has
// two main columns and a third from bonus pool 1.
void TestLotteryMaintenance::poolColumnsByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("drawn");
    QTest::addColumn<QString>("columns"); // column:min-max, …
    // Pools: main 1-40, bonus 1 from 1 to 20, bonus 2 from 0 to 10.
    QTest::newRow("standard") << 0 << 3 << QStringLiteral("1:1-40 2:1-40 3:1-40");
    QTest::newRow("one bonus ball") << 1 << 3 << QStringLiteral("1:1-40 2:1-40 3:1-20");
    // With 4 drawn, columns 1 and 2 are main numbers, column 3 comes from bonus pool 1 and column
    // 4 from bonus pool 2. Type 5 below also has two bonus balls, but both use pool 1, so column 4
    // is 1-20 there and 0-10 here.
    QTest::newRow("two bonus pools") << 2 << 4 << QStringLiteral("1:1-40 2:1-40 3:1-20 4:0-10");
    QTest::newRow("two bonus balls one pool") << 5 << 4 << QStringLiteral("1:1-40 2:1-40 3:1-20 4:1-20");
    QTest::newRow("extra numbers use the main pool") << 8 << 3 << QStringLiteral("1:1-40 2:1-40 3:1-40");
    QTest::newRow("digits use the main pool") << 3 << 3 << QStringLiteral("1:1-40 2:1-40 3:1-40");
    // An unknown type gives no columns at all, so there is no range to judge a number by.
    QTest::newRow("unknown type") << 17 << 3 << QStringLiteral("");
}

void TestLotteryMaintenance::poolColumnsByType()
{
    QFETCH(int, type);
    QFETCH(int, drawn);
    QFETCH(QString, columns);
    // The values after the type and the count are three pairs of minimum and maximum: main, bonus
    // 1, bonus 2. They are given by position, so the order of the fields in LotteryPools matters
    // to this test.
    const QList<PoolColumn> got = PoolColumns(LotteryPools{type, drawn, 1, 40, 1, 20, 0, 10});
    QStringList text;
    for (const PoolColumn &c : got)
        text << QStringLiteral("%1:%2-%3").arg(c.column).arg(c.min).arg(c.max);
    QCOMPARE(text.join(QLatin1Char(' ')), columns);
}

// A drawing is purged for a number above its pool's maximum, or for text that is no number.
// Numbers below the minimum and NULL are no reason to delete it. The column kept says whether the
// drawing under test is still there after the purge.
void TestLotteryMaintenance::purgeKeepsNumbersInTheirPools_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("values"); // N1 to N3 of one drawing, as SQL literals
    QTest::addColumn<bool>("kept");
    // Main pool 1 to 9, bonus pool 1 from 1 to 12.
    QTest::newRow("equal to the maximum") << 0 << QStringLiteral("1, 5, 9") << true;
    // As text "10" sorts before "9" and the drawing would stay; compared as numbers 10 is above 9
    // and it goes.
    QTest::newRow("above the maximum, 10 against 9 as numbers") << 0 << QStringLiteral("1, 10, 2") << false;
    QTest::newRow("below the minimum keeps the drawing") << 0 << QStringLiteral("0, 5, 6") << true;
    QTest::newRow("negative keeps the drawing") << 0 << QStringLiteral("-3, 5, 6") << true;
    QTest::newRow("text that is no number") << 0 << QStringLiteral("1, 'x', 2") << false;
    QTest::newRow("NULL keeps the drawing") << 0 << QStringLiteral("1, NULL, 2") << true;
    // The third number of type 1 is the bonus ball, with a maximum of 12. Judged by the main
    // pool's maximum of 9, this drawing would be wrongly deleted.
    QTest::newRow("bonus ball at its own maximum") << 1 << QStringLiteral("1, 2, 12") << true;
    QTest::newRow("bonus ball above its pool") << 1 << QStringLiteral("1, 2, 13") << false;
    QTest::newRow("digits at the main maximum") << 3 << QStringLiteral("9, 9, 9") << true;
    QTest::newRow("digit above the main maximum") << 3 << QStringLiteral("9, 10, 9") << false;
    QTest::newRow("unknown type purges nothing") << 17 << QStringLiteral("99, 99, 99") << true;
}

void TestLotteryMaintenance::purgeKeepsNumbersInTheirPools()
{
    QFETCH(int, type);
    QFETCH(QString, values);
    QFETCH(bool, kept);
    TempEnvironment env;
    FixtureDatabase fx;
    FixtureDatabase::Lottery l;
    l.name = QStringLiteral("Pick's");
    l.table = QStringLiteral("L000");
    l.lotteryType = type;
    l.numbersDrawn = 3;
    l.minPool = 1;
    l.maxPool = 9;
    l.minBonus1 = 1;
    l.maxBonus1 = 12;
    QVERIFY(fx.isValid() && fx.addLottery(l));
    // A drawing with all its numbers in range stands beside the one under test. It must survive in
    // every row, which shows that the purge picks out drawings and does not empty the table.
    QVERIFY(fx.addDrawing(QStringLiteral("L000"), QStringLiteral("2015-01-01"), QStringLiteral("2100"), {1, 2, 3}));
    // The values go into the statement as they are written, so that a column can hold NULL or text
    // and not just a number.
    QVERIFY(fx.db().SQLExecute(QStringLiteral("insert into L000 values ('2015-01-02', '2100', ") + values +
                               QLatin1Char(')')));
    QVERIFY(fx.db().Commit());

    // Starts at a value no count can have, so the later comparison with 0 shows that Purge really
    // set it, on a refusal too.
    int deleted = -1;
    const Outcome outcome = Purge(QStringLiteral("Pick's"), &deleted);
    const QStringList expected = kept ? QStringList{QStringLiteral("2015-01-01"), QStringLiteral("2015-01-02")} : QStringList{QStringLiteral("2015-01-01")};
    // A type no lottery has is a damaged definition: refused, with nothing purged.
    if (type > DefinitionLimits::MaxLotteryType) {
        QVERIFY2(!outcome.ok && outcome.error.contains(u"its definition is damaged"),
                 qPrintable(outcome.error));
        QCOMPARE(dates(fx.db(), QStringLiteral("L000")), expected);
        QCOMPARE(deleted, 0);
        return;
    }
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    QCOMPARE(dates(fx.db(), QStringLiteral("L000")), expected);
    QCOMPARE(deleted, kept ? 0 : 1);
    // A second purge finds nothing more.
    QVERIFY(Purge(QStringLiteral("Pick's"), &deleted).ok);
    QCOMPARE(deleted, 0);
}

// Each command is a change of its own: work the caller has open on the connection is neither
// committed nor dropped by it.
void TestLotteryMaintenance::commandsLeaveTheCallersWorkOpen()
{
    Fixture f;
    QVERIFY(f.setUp());
    FixtureDatabase::Lottery joint;
    joint.name = QStringLiteral("Joint");
    joint.table = QStringLiteral("V005");
    joint.tableType = QStringLiteral("V");
    QVERIFY(f.fx.addLottery(joint));
    Database &db = f.fx.db();
    // The virtual lottery and creation functions return an error text, empty for success. This
    // turns it into an Outcome so that one loop can check all the commands alike.
    const auto outcome = [](const QString &error) { return Outcome{error.isEmpty(), error}; };
    const std::function<Outcome()> commands[] = {
        [] { return DeleteLottery(QStringLiteral("Joe's Lotto")); },
        [] { return ClearLottery(QStringLiteral("Joe's Lotto")); },
        [] { return Purge(QStringLiteral("Joe's Lotto")); },
        [] { return Prune(QStringLiteral("L000"), PruneSpan::Before, QDate(2015, 3, 5), {}); },
        [&] { return outcome(VirtualLotteries::Clear(db, QStringLiteral("Joint"))); },
        [&] { return outcome(VirtualLotteries::Delete(db, QStringLiteral("Joint"))); },
        [&] {
            // A candidate's fields are texts, numbers included. L000 is listed twice below so that
            // the virtual lottery gets two members.
            VirtualLotteries::Candidate member;
            member.type = QStringLiteral("0");
            member.numbersDrawn = QStringLiteral("6");
            member.numbersPlayed = QStringLiteral("6");
            member.minPool = QStringLiteral("1");
            member.maxPool = QStringLiteral("49");
            member.days = QStringLiteral("127");
            member.table = QStringLiteral("L000");
            return outcome(VirtualLotteries::Create(db, {member, member}, QStringLiteral("Joint Two")));
        },
        [&] {
            LotteryDefinition d = customLottery(QStringLiteral("Made Here"));
            return outcome(LotteryCreation::Create(db, d, QStringLiteral("2100")));
        },
    };
    // The order of the commands does not matter, because the rollback at the end of each pass
    // restores the data. That is how "Joe's Lotto" can be cleared after it has been deleted, with
    // all four drawings back in between.
    for (const auto &command : commands) {
        // This insert is left uncommitted on purpose and is what opens the caller's transaction.
        QVERIFY(db.SQLExecute(
            QStringLiteral("insert into L001 values ('2015-03-09', '2100', 1, 2, 3, 4, 5, 6)")));
        const Outcome result = command();
        QVERIFY2(result.ok, qPrintable(result.error));
        // A command that committed or rolled back the whole connection would have ended the
        // transaction, and this check would fail.
        QVERIFY(f.fx.db().InTransaction());
        QVERIFY(f.fx.db().Rollback());
        // Just the fixture's own drawing is left. If 2015-03-09 were here too, the command would
        // have committed the caller's insert.
        QCOMPARE(dates(f.fx.db(), QStringLiteral("L001")), QStringList{QStringLiteral("2015-03-02")});
        QCOMPARE(dates(f.fx.db(), QStringLiteral("L000")).size(), 4);
    }
}

// Clear, Prune and Purge delete drawings only from the program's own table: a trigger left on it
// would run at every drawing deleted. Each says why, and nothing is deleted.
void TestLotteryMaintenance::deletesTouchOnlyTheProgramsTable_data()
{
    QTest::addColumn<int>("command");
    // The number is an index into the array of commands in the test, so the two lists have to keep
    // the same order.
    QTest::newRow("clear") << 0;
    QTest::newRow("prune") << 1;
    QTest::newRow("purge") << 2;
}

void TestLotteryMaintenance::deletesTouchOnlyTheProgramsTable()
{
    QFETCH(int, command);
    Fixture f;
    QVERIFY(f.setUp());
    Database &db = f.fx.db();
    // RAN collects the date of each drawing deleted from L000 through the trigger, so an empty RAN
    // shows that no delete ran, not even one that was undone by hand. The 99 on 11 March is above
    // the pool's 49 and gives Purge a drawing it would delete; Prune would take those of 1 and 4
    // March.
    QVERIFY(db.SQLExecute(QStringLiteral("create table RAN (DRAWDATE)")) &&
            db.SQLExecute(QStringLiteral(
                "create trigger T after delete on L000 begin insert into RAN values (old.DRAWDATE); end")) &&
            db.SQLExecute(QStringLiteral("update L000 set N1 = 99 where DRAWDATE = '2015-03-11'")) &&
            db.Commit());
    const QStringList before = dates(db, QStringLiteral("L000"));
    const std::function<Outcome()> commands[] = {
        [] { return ClearLottery(QStringLiteral("Joe's Lotto")); },
        [] { return Prune(QStringLiteral("L000"), PruneSpan::Before, QDate(2015, 3, 5), {}); },
        [] { return Purge(QStringLiteral("Joe's Lotto")); },
    };
    // The trigger is committed before this call, so the refusal must come from looking at the
    // table as it stands, and must come before the first delete.
    const Outcome outcome = commands[command]();
    QVERIFY(!outcome.ok);
    QCOMPARE(outcome.error,
             QStringLiteral("No drawing was deleted: the drawing table \"L000\" is not one the program "
                            "made (it has the trigger T, which the program does not make; the statement drop "
                            "trigger \"T\" in the SQL Interface removes it)."));
    QCOMPARE(dates(db, QStringLiteral("L000")), before);
    QCOMPARE(dates(db, QStringLiteral("RAN")).size(), 0);
    QVERIFY(!db.InTransaction());
}

// Clearing a virtual lottery deletes from its own table only when it is exactly the program's: a
// trigger there would run at every row deleted.
void TestLotteryMaintenance::virtualClearTouchesOnlyTheProgramsTable()
{
    Fixture f;
    QVERIFY(f.setUp());
    FixtureDatabase::Lottery joint;
    joint.name = QStringLiteral("Joint");
    joint.table = QStringLiteral("V005");
    joint.tableType = QStringLiteral("V");
    QVERIFY(f.fx.addLottery(joint));
    Database &db = f.fx.db();
    // The virtual lottery's table gets a row of its own, without which the clear would have
    // nothing to delete and the trigger nothing to record.
    QVERIFY(db.SQLExecute(QStringLiteral("insert into V005 values ('2015-03-09 2100', '2100', 1, 2, 3, 4, 5, 6)")) &&
            db.SQLExecute(QStringLiteral("create table RAN (DRAWDATE)")) &&
            db.SQLExecute(QStringLiteral(
                "create trigger T after delete on V005 begin insert into RAN values (old.DRAWDATE); end")) &&
            db.Commit());
    // Clear returns its error as text where the plain commands return an Outcome, but the sentence
    // is the same one with the table's name changed.
    QCOMPARE(VirtualLotteries::Clear(db, QStringLiteral("Joint")),
             QStringLiteral("No drawing was deleted: the drawing table \"V005\" is not one the program made (it "
                            "has the trigger T, which the program does not make; the statement drop trigger \"T\" "
                            "in the SQL Interface removes it)."));
    QCOMPARE(dates(db, QStringLiteral("V005")).size(), 1);
    QCOMPARE(dates(db, QStringLiteral("RAN")).size(), 0);
    QVERIFY(!db.InTransaction());
}

// A row whose TABLETYPE is not its table's kind (a script may write one; a plain lottery said
// virtual was refilled, so emptied, by the main window and the export), or a second row naming
// its table, LOTID or name in other letter case (another program's or an older version's: a
// script's is refused), makes every
// command refuse the lottery: showing, exporting, clearing, deleting, purging. A backup keeps
// the row as it stands or refuses it, and a restore of the copy brings the drawings back. The
// lottery's drawings stay as they were throughout.
void TestLotteryMaintenance::damagedRowKeepsItsDrawings_data()
{
    // A row fills either the script column or the one for another program, and the test picks the
    // way to write the damage by which of them is empty.
    QTest::addColumn<QString>("script");  // the damage, written by a script's statement
    QTest::addColumn<QString>("another"); // or by another program
    QTest::addColumn<QString>("lottery"); // the lottery whose commands are refused
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("backup"); // what Backup refuses with; empty: it copies the row
    // These are SQL literals with their quotes, so null is a real NULL and not a word. All four
    // disagree with the kind "L" of table L001, even 'v', which differs from 'V' only in case. The
    // last column is empty: a backup copies such a row as it is.
    for (const char *type : {"'V'", "'v'", "null", "'X'"})
        QTest::addRow("TABLETYPE %s", type)
            << QStringLiteral("update LOTTERIES set TABLETYPE = %1 where LOTTERYNAME = 'Lotto'")
                   .arg(QLatin1String(type))
            << QString() << QStringLiteral("Lotto")
            << QStringLiteral("the kind of its drawing table L001 is \"L\"") << QString();
    // SQLite ignores letter case in table names, so 'l001' and 'L001' are one table and the two
    // lotteries would share its drawings. Clearing or deleting "Shadow" would then take the
    // drawings of "Lotto".
    const QString shadow = QStringLiteral("insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, "
                                          "TABLETYPE, DRAWTIME, NUMBERSDRAWN, MAXPOOLNUMBER) "
                                          "values ('l001', 'S', 'Shadow', 'L', '2100', 6, 49)");
    const QString shared =
        QStringLiteral("\"Lotto\" names the drawing table L001 and \"Shadow\" names it as \"l001\"");
    // The same damage is tried from both sides: the row added later and the one that was there
    // first are refused with the same reason, as nothing in the data says which is the rightful
    // owner.
    QTest::newRow("a second row of its table, the second")
        << QString() << shadow << QStringLiteral("Shadow") << shared << shared;
    QTest::newRow("a second row of its table, the first")
        << QString() << shadow << QStringLiteral("Lotto") << shared << shared;
    // Binary data of the table's name reads as that name, to every reader and to a backup.
    const QString binary =
        QString(shadow).replace(QStringLiteral("'l001'"), QStringLiteral("cast('L001' as blob)"));
    const QString sameTable =
        QStringLiteral("\"Lotto\" names the drawing table L001 and \"Shadow\" names it as \"L001\"");
    QTest::newRow("a second row of its table as binary data")
        << QString() << binary << QStringLiteral("Shadow") << sameTable << sameTable;
    // As an older version let them in: the refusal says which row to rename, and how.
    const QString rename = QStringLiteral(
        "which differ only in letter case: a name belongs to one lottery; rename one of them: the statement "
        "update LOTTERIES set LOTTERYNAME = 'new name' where LOTTERYTABLE = 'L002' in the SQL Interface "
        "renames the second");
    QTest::newRow("a second row of its name in other letter case")
        << QString()
        << QStringLiteral("update LOTTERIES set LOTTERYNAME = 'LOTTO' where LOTTERYTABLE = 'L002'")
        << QStringLiteral("Lotto") << rename << rename;
    const QString newId = QStringLiteral(
        "\"Lotto\" and \"Lotto B\" have the LOTIDs \"L001\" and \"l001\", which differ only in letter case: "
        "a "
        "LOTID belongs to one lottery; give one of them a LOTID of its own: the statement update LOTTERIES "
        "set "
        "LOTID = 'new id' where LOTTERYTABLE = 'L002' in the SQL Interface changes the second's");
    QTest::newRow("a second row of its LOTID in other letter case")
        << QString() << QStringLiteral("update LOTTERIES set LOTID = 'l001' where LOTTERYTABLE = 'L002'")
        << QStringLiteral("Lotto") << newId << newId;
}

void TestLotteryMaintenance::damagedRowKeepsItsDrawings()
{
    QFETCH(QString, script);
    QFETCH(QString, another);
    QFETCH(QString, lottery);
    QFETCH(QString, problem);
    QFETCH(QString, backup);
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase fx;
    QVERIFY(AddLotteryFamily(fx));
    Database &db = fx.db();
    // The script goes through the checks made on a script's statements, and "OK" shows that this
    // kind of damage is let in. Damage that a script is refused has to be written directly to the
    // database instead.
    if (!script.isEmpty()) {
        scripting::HeadlessHost host;
        const ScriptRun run = RunScript(host, QStringLiteral("Print SQLExecute(\"%1\")").arg(script));
        QCOMPARE(run.output(), QStringLiteral("OK"));
    } else {
        QVERIFY(db.SQLExecute(another) && db.Commit());
    }
    const QStringList drawings = dates(db, QStringLiteral("L001"));
    QCOMPARE(drawings.size(), 3);
    // A failed check inside this lambda leaves the lambda and not the test, so the test goes on
    // and later failures are reported too. It also compares the drawings after each refusal, which
    // shows which command did the harm.
    const auto refused = [&](const QString &error) {
        QVERIFY2(
            error.contains(QStringLiteral("\"%1\" cannot be used: its definition is damaged").arg(lottery)) &&
                error.contains(problem),
            qPrintable(error));
        QCOMPARE(dates(db, QStringLiteral("L001")), drawings);
        QVERIFY(!db.InTransaction());
    };

    QVERIFY(!GameLoader::LoadGame(db, lottery));
    // LoadGame reports through the prompter instead of an error argument. If it said nothing,
    // value(0) gives an empty string and the check fails, where an index would run past the end of
    // the list.
    refused(prompter->messages().value(0));
    QString error;
    QVERIFY(!DrawingExport::Lookup(db, lottery, &error));
    refused(error);
    for (const Outcome &outcome : {ClearLottery(lottery), DeleteLottery(lottery), Purge(lottery)}) {
        QVERIFY(!outcome.ok);
        refused(outcome.error);
    }
    // Prune knows the table and not the lottery's name, so its refusal is checked without the
    // sentence that quotes the name.
    QVERIFY(!Prune(QStringLiteral("L001"), PruneSpan::After, QDate(2000, 1, 1), {}).ok);
    QCOMPARE(dates(db, QStringLiteral("L001")), drawings);
    // The virtual lottery's refill writes only its own table.
    QVERIFY(!GlobalModule::PopulateVLTable(db, QStringLiteral("L001"), QString()));
    QCOMPARE(dates(db, QStringLiteral("L001")), drawings);

    const QString path = env.root() + QStringLiteral("/copy.sql");
    const DatabaseReload::Outcome saved = DatabaseReload::Export(db, path);
    // Where two rows contradict each other no copy is written and the test ends here. The rows
    // with a wrong TABLETYPE go on to the restore below.
    if (!backup.isEmpty()) {
        QVERIFY(!saved.ok);
        QVERIFY2(saved.error.contains(backup), qPrintable(saved.error));
        return;
    }
    QVERIFY2(saved.ok, qPrintable(saved.error));
    // The table is emptied first, so that drawings found after the restore can only have come from
    // the copy.
    QVERIFY(db.SQLExecute(QStringLiteral("delete from L001")) && db.Commit());
    const DatabaseReload::Outcome restored = DatabaseReload::Restore(db, path);
    QVERIFY2(restored.ok, qPrintable(restored.error));
    QCOMPARE(dates(db, QStringLiteral("L001")), drawings);
    // The restore brings the row back as it was and does not repair it, so the lottery is still
    // reported as damaged.
    QCOMPARE(LotteryRow::Find(db, LotteryRow::Key::Name, lottery).outcome, LotteryRow::Found::Damaged);
}

// A refill empties and fills a table only when it is a virtual lottery's own, named by one row
// whose members are plain lotteries naming it exactly; otherwise it says why and deletes
// nothing. A virtual lottery made its own member doubled its rows at each showing.
void TestLotteryMaintenance::refillWritesOnlyAVirtualLotterysOwnTable_data()
{
    // VIRTUALMEMBER stands on a member's row and holds the drawing table of the virtual lottery it
    // belongs to. Setting it to V004 on the row of V004 itself therefore makes that lottery its
    // own member, and a refill would read from the table it is filling.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("table"); // refilled
    QTest::addColumn<QString>("reason");
    QTest::newRow("its own member")
        << "update LOTTERIES set VIRTUALMEMBER = 'V004' where LOTTERYTABLE = 'V004'"
        << "V004"
        << "\"Lotto BC\" is a member of itself";
    QTest::newRow("a member that is virtual")
        << "insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE, DRAWTIME, NUMBERSDRAWN, "
           "MAXPOOLNUMBER, VIRTUALMEMBER) values ('V005', 'V005', 'Lotto BCD', 'V', 'MUL', 6, 49, 'V004')"
        << "V004"
        << "\"Lotto BCD\" is a virtual lottery";
    // The member's row says 'v004' where the table is V004. A match by exact case would silently
    // leave that member's drawings out of the refill, so the difference is refused and named.
    QTest::newRow("a member in other letter case")
        << "update LOTTERIES set VIRTUALMEMBER = 'v004' where LOTTERYTABLE = 'L003'"
        << "V004"
        << "only in other letter case";
    QTest::newRow("a second row of its table")
        << "insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE, DRAWTIME, NUMBERSDRAWN, "
           "MAXPOOLNUMBER) values ('v004', 'S', 'Shadow', 'V', 'MUL', 6, 49)"
        << "V004"
        << "a drawing table belongs to one lottery";
    // No damage is done here: a sound plain lottery must be refused as well, because its drawings
    // are the originals and emptying the table would lose them.
    QTest::newRow("a plain lottery's table") << ""
                                             << "L002"
                                             << "which is no virtual lottery";
    QTest::newRow("a plain lottery said virtual")
        << "update LOTTERIES set TABLETYPE = 'V' where LOTTERYTABLE = 'L002'"
        << "L002"
        << "TABLETYPE is \"V\", but the kind of its drawing table L002 is \"L\"";
    QTest::newRow("a plain lottery a member of it")
        << "update LOTTERIES set TABLETYPE = 'V' where LOTTERYTABLE = 'L002'; "
           "update LOTTERIES set VIRTUALMEMBER = 'L002' where LOTTERYTABLE = 'L001'"
        << "L002"
        << "TABLETYPE is \"V\"";
    // The table V004 is still there with its rows, but no lottery claims it, so it must not be
    // emptied.
    QTest::newRow("no row of it") << "delete from LOTTERIES where LOTTERYTABLE = 'V004'"
                                  << "V004"
                                  << "no lottery has the drawing table V004";
}

void TestLotteryMaintenance::refillWritesOnlyAVirtualLotterysOwnTable()
{
    QFETCH(QString, damage);
    QFETCH(QString, table);
    QFETCH(QString, reason);
    TempEnvironment env;
    FixtureDatabase fx;
    QVERIFY(AddLotteryFamily(fx));
    Database &db = fx.db();
    QString error;
    // The refill has to work on sound data first; otherwise the refusals below could come from
    // something other than the damage.
    QVERIFY(GlobalModule::RefreshVLTable(db, QStringLiteral("V004"), &error));
    // Counts the drawings of all four tables, so that a refill which wrote to the wrong one is
    // noticed too.
    const auto rows = [&] {
        QStringList all;
        for (const char *t : {"L001", "L002", "L003", "V004"})
            all << QString::number(dates(db, QLatin1String(t)).size());
        return all;
    };
    const QStringList before = rows();
    // The 6 in V004 are the 3 drawings of each of its two members.
    QCOMPARE(before, (QStringList{QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3"),
                                  QStringLiteral("6")}));
    // The damage may be two statements in one text, which is why the script form of execute is
    // used.
    QVERIFY(db.SQLExecuteScript(damage) && db.Commit());
    // Two passes, because rows that pile up would do so at every refill. PopulateVLTable is called
    // directly as well, since it must refuse by itself and not count on RefreshVLTable having
    // checked.
    for (int showing = 0; showing < 2; ++showing) {
        QVERIFY(!GlobalModule::RefreshVLTable(db, table, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QVERIFY(!GlobalModule::PopulateVLTable(db, table, QString()));
        QCOMPARE(rows(), before);
        QVERIFY(!db.InTransaction());
    }
}

// A catalogue entry whose drawing table another lottery has, in any letter case, is refused in
// the program's words before anything is written; written all the same, the row is undone with
// the reason, not with SQLite's "index l002_DRAWTIME already exists".
void TestLotteryMaintenance::creationRefusesATableInUse()
{
    TempEnvironment env;
    FixtureDatabase fx;
    QVERIFY(AddLotteryFamily(fx));
    LotteryDefinition d = customLottery(QStringLiteral("Lotto Two"));
    // The family already has L002, and this differs from it only in case. The name "Lotto Two" is
    // free, so the table and the LOTID are the reasons left to refuse it.
    d.LotTableName = QStringLiteral("l002");
    d.LotID = QStringLiteral("l002");
    QCOMPARE(LotteryCreation::Refusal(d),
             std::optional<QString>(
                 QStringLiteral("This lottery already exists in your database under the name \"Lotto B\".")));
    // Create is called although Refusal has said no, to show that it does not depend on its caller
    // having asked first.
    QCOMPARE(LotteryCreation::Create(fx.db(), d, QStringLiteral("2100")),
             QStringLiteral(
                 "Unable to create this lottery: its definition is damaged (\"Lotto B\" names the drawing "
                 "table L002 and \"Lotto Two\" names it as \"l002\": a drawing table belongs to one "
                 "lottery)."));
    // L002 belongs to "Lotto B", and undoing the creation must not take that table or its drawings
    // along.
    QCOMPARE(dates(fx.db(), QStringLiteral("L002")).size(), 3);
    QVERIFY(!GlobalModule::LotteryNameExists(QStringLiteral("Lotto Two")));
    QVERIFY(!fx.db().InTransaction());
}

// A backup is refused rather than written with rows a restore would refuse, and a restore of a
// file whose rows break a relation (here edited by hand) leaves the database as it was.
void TestLotteryMaintenance::backupAndRestoreKeepTheRelations()
{
    TempEnvironment env;
    FixtureDatabase fx;
    QVERIFY(AddLotteryFamily(fx));
    Database &db = fx.db();
    const QString path = env.root() + QStringLiteral("/copy.sql");
    // This copy is taken while the relations are sound; it is the file edited further down.
    QVERIFY(DatabaseReload::Export(db, path).ok);

    QVERIFY(db.SQLExecute(
                QStringLiteral("update LOTTERIES set VIRTUALMEMBER = 'V004' where LOTTERYTABLE = 'V004'")) &&
            db.Commit());
    const QString itself = QStringLiteral("\"Lotto BC\" is a member of itself");
    // The refused copy goes to another path, so the good one stays as it is for the second half of
    // the test.
    const DatabaseReload::Outcome saved =
        DatabaseReload::Export(db, env.root() + QStringLiteral("/other.sql"));
    QVERIFY(!saved.ok);
    QVERIFY2(saved.error.contains(itself), qPrintable(saved.error));
    // The database is put right again before the restore, so that the problem can come from the
    // file alone and the final check of the relations means something.
    QVERIFY(db.SQLExecute(
                QStringLiteral("update LOTTERIES set VIRTUALMEMBER = null where LOTTERYTABLE = 'V004'")) &&
            db.Commit());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    // This is the start of the virtual lottery's row as the backup writes it, up to the comma
    // before its VIRTUALMEMBER value.
    const QByteArray row = "'V004','V004','Lotto BC','V',0,";
    const qsizetype at = text.indexOf(row);
    // Makes sure that the row was found and that an empty value follows. If the backup's layout
    // changes, the test stops here instead of editing some other part of the file.
    QVERIFY(at > 0 && text.mid(at + row.size(), 2) == "''");
    text.replace(at + row.size(), 2, "'V004'");
    // The file is opened anew for writing and cut to nothing first. The close that follows writes
    // out what is still buffered, and must come before Restore reads the file.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size());
    file.close();
    const DatabaseReload::Outcome restored = DatabaseReload::Restore(db, path);
    QVERIFY(!restored.ok);
    QVERIFY2(restored.error.contains(itself), qPrintable(restored.error));
    // The refused restore has left neither the bad relation from the file nor an emptied L001, so
    // the rows were either checked before the database was touched or undone as a whole.
    QCOMPARE(LotteryRelations::TableProblem(db), QString());
    QCOMPARE(dates(db, QStringLiteral("L001")).size(), 3);
}

// Every naming of a lottery (the wizard's, Edit Lottery's rename, a virtual lottery's, a script's,
// the old versions' imports) refuses what Backup refuses and nothing more: whatever it let in,
// Backup writes, and Restore takes back. Only the letters A to Z have a case to the rule, as to
// SQLite: names and LOTIDs apart in "É" and "é" are two.
using Naming = std::function<bool(Database &db, const QString &folder)>; // true: it took the name
// Qt needs this declaration to carry the function type through a test table's column. It must
// stand at global scope, which is why the unnamed namespace opens again after it.
Q_DECLARE_METATYPE(Naming)

namespace {

// The wizard's Finish: its refusal, else the lottery made.
bool finish(Database &db, LotteryDefinition d)
{
    return !LotteryCreation::Refusal(d) && LotteryCreation::Create(db, d, QStringLiteral("2100")).isEmpty();
}

// Takes no database, because Apply finds the connection itself. Any outcome other than Applied
// counts as the name being refused.
bool rename(const QString &from, const QString &table, const QString &to)
{
    LotterySettings::Change change;
    change.oldName = from;
    change.table = table;
    change.newName = to;
    change.days = 127;
    return LotterySettings::Apply(change).kind == LotterySettings::Outcome::Applied;
}

// Of "Lotto" and a lottery drawn at another time.
bool virtualLottery(Database &db, const QString &name)
{
    // "Lotto D" is committed to the list of lotteries even when the virtual lottery's name is then
    // refused, so the checks after the naming cover a database with this extra lottery in it.
    LotteryDefinition d = customLottery(QStringLiteral("Lotto D"));
    if (!LotteryCreation::Create(db, d, QStringLiteral("1100")).isEmpty())
        return false;
    // An empty optional means that the candidates could not be read, which is different from an
    // empty list. Check is asked about the name before Create is called, as in the wizard's path
    // above.
    const std::optional<QList<VirtualLotteries::Candidate>> candidates = VirtualLotteries::Candidates(db);
    return candidates && !VirtualLotteries::Check(*candidates, name) &&
           VirtualLotteries::Create(db, *candidates, name).isEmpty();
}

// Statements are separated by a bar, so none may contain one, nor a double quote, which would end
// the script's string. Every statement must print "OK": one bar means two statements, and the
// output expected is "OK", a line break and "OK".
bool runScript(const QString &statements)
{
    scripting::HeadlessHost host;
    QString source;
    for (const QString &statement : statements.split(u'|'))
        source += QStringLiteral("Print SQLExecute(\"%1\")\n").arg(statement);
    const ScriptRun run = RunScript(host, source);
    return run.output() == QStringList(statements.count(u'|') + 1, QStringLiteral("OK")).join(u'\n');
}

// An old version's database of two lotteries whose names and LOTIDs are given, imported into the
// empty database; true when both came over.
bool import(Database &db, const QString &folder, OldDatabaseImport::Version version,
            const std::array<std::pair<const char *, const char *>, 2> &lotteries)
{
    const QString path = folder + QStringLiteral("/old.rsd");
    {
        // The inner block ends the old database object before the import opens the same file, so
        // the two are never at work on it together.
        OldVersionDatabase old(version == OldDatabaseImport::Version::V6 ? OldVersionDatabase::Version::V6
                                                                         : OldVersionDatabase::Version::V7,
                               path);
        int number = 1;
        // The tables are numbered L001 and L002 in the order of the list. Names and LOTIDs are
        // read as UTF-8 because some of them hold accented letters.
        for (const auto &[name, id] : lotteries) {
            OldVersionDatabase::Lottery l(QString::fromUtf8(name), QStringLiteral("L00%1").arg(number++));
            l.lotId = QString::fromUtf8(id);
            if (!old.addLottery(l) || !old.addDrawings(l.table, 6, 2))
                return false;
        }
        if (!old.finish())
            return false;
    }
    StopToken stop;
    const OldDatabaseImport::Outcome outcome = OldDatabaseImport::Run(db, path, {version}, stop);
    // An import that finishes but brings over just one of the two lotteries counts as a refusal
    // here.
    return outcome.end == OldDatabaseImport::End::Done && outcome.added == 2;
}

} // namespace

void TestLotteryMaintenance::namingsLeaveWhatBackupWrites_data()
{
    QTest::addColumn<bool>("family"); // the four lotteries of AddLotteryFamily are there first
    QTest::addColumn<Naming>("naming");
    QTest::addColumn<bool>("takes");
    using V = OldDatabaseImport::Version;
    // Puts the naming last, so that a long lambda can close the call, and reorders the values to
    // match the columns.
    const auto row = [](const char *name, bool family, bool takes, const Naming &naming) {
        QTest::newRow(name) << family << naming << takes;
    };
    row("wizard, a custom lottery", true, true,
        [](Database &db, const QString &) { return finish(db, customLottery(QStringLiteral("Lotto D"))); });
    row("wizard, a name in other letter case", true, false,
        [](Database &db, const QString &) { return finish(db, customLottery(QStringLiteral("LOTTO b"))); });
    // A built-in lottery brings its own table name and LOTID, where the custom one above leaves
    // them unset.
    row("wizard, a built-in lottery", true, true, [](Database &db, const QString &) {
        LotteryDefinition d = customLottery(QStringLiteral("Ontario 49"));
        d.LotTableName = QStringLiteral("D101");
        d.LotID = QStringLiteral("CA_ON1");
        d.LotTableType = QStringLiteral("D");
        return finish(db, d);
    });
    // Name and table are free here; only the LOTID clashes, 'l002' with the L002 of "Lotto B", so
    // this row tests the LOTID rule by itself.
    row("wizard, a built-in lottery of a LOTID in use", true, false, [](Database &db, const QString &) {
        LotteryDefinition d = customLottery(QStringLiteral("Ontario 49"));
        d.LotTableName = QStringLiteral("D101");
        d.LotID = QStringLiteral("l002");
        d.LotTableType = QStringLiteral("D");
        return finish(db, d);
    });
    // A lottery does not clash with itself: the comparison has to leave out the row being renamed,
    // or a change of case alone could not be made.
    row("Edit Lottery, its own name in other letter case", true, true, [](Database &, const QString &) {
        return rename(QStringLiteral("Lotto"), QStringLiteral("L001"), QStringLiteral("LOTTO"));
    });
    row("Edit Lottery, another's name in other letter case", true, false, [](Database &, const QString &) {
        return rename(QStringLiteral("Lotto"), QStringLiteral("L001"), QStringLiteral("lotto c"));
    });
    row("a virtual lottery", true, true,
        [](Database &db, const QString &) { return virtualLottery(db, QStringLiteral("Lotto V")); });
    row("a virtual lottery of a name in other letter case", true, false,
        [](Database &db, const QString &) { return virtualLottery(db, QStringLiteral("LOTTO bc")); });
    // With only A to Z folded, the two names become "lottÉ" and "lotté", which still differ.
    // Folding the accented letter too would refuse names that a backup accepts.
    row("a script, names apart in a letter beyond A to Z", true, true, [](Database &, const QString &) {
        return runScript(
            QStringLiteral("update LOTTERIES set LOTTERYNAME = 'LOTTÉ' where LOTTERYTABLE = 'L002'|"
                           "update LOTTERIES set LOTTERYNAME = 'lotté' where LOTTERYTABLE = 'L003'"));
    });
    row("a script, LOTIDs apart in a letter beyond A to Z", true, true, [](Database &, const QString &) {
        return runScript(QStringLiteral("update LOTTERIES set LOTID = 'É2' where LOTTERYTABLE = 'L002'|"
                                        "update LOTTERIES set LOTID = 'é2' where LOTTERYTABLE = 'L003'"));
    });
    row("a script, a name in other letter case", true, false, [](Database &, const QString &) {
        return runScript(
            QStringLiteral("update LOTTERIES set LOTTERYNAME = 'LOTTO' where LOTTERYTABLE = 'L002'"));
    });
    row("a script, a LOTID in other letter case", true, false, [](Database &, const QString &) {
        return runScript(QStringLiteral("update LOTTERIES set LOTID = 'l001' where LOTTERYTABLE = 'L002'"));
    });
    // Both lotteries are expected to come over, and the test then finds no problem in the
    // relations. The import therefore cannot leave the two names differing only in case.
    row("version 6, names in other letter case", false, true, [](Database &db, const QString &folder) {
        return import(db, folder, V::V6, {{{"Lotto", ""}, {"LOTTO", ""}}});
    });
    row("version 7, LOTIDs apart in a letter beyond A to Z", false, true,
        [](Database &db, const QString &folder) {
            return import(db, folder, V::V7, {{{"Lotto", "é1"}, {"Lotto Two", "É1"}}});
        });
    // Here the clash is in the LOTIDs, and the import is expected not to bring both lotteries
    // over. Compare the row above, where the letters differ beyond A to Z and both are taken.
    row("version 7, LOTIDs in other letter case", false, false, [](Database &db, const QString &folder) {
        return import(db, folder, V::V7, {{{"Lotto", "x1"}, {"Lotto Two", "X1"}}});
    });
}

void TestLotteryMaintenance::namingsLeaveWhatBackupWrites()
{
    QFETCH(bool, family);
    QFETCH(Naming, naming);
    QFETCH(bool, takes);
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase fx;
    Database &db = fx.db();
    // The imports start from an empty database; the other namings need the family's lotteries to
    // clash with.
    QVERIFY(!family || AddLotteryFamily(fx));
    QCOMPARE(naming(db, env.root()), takes);
    QVERIFY(!db.InTransaction());
    // These checks run for refused namings as well: a refusal must leave nothing behind that would
    // make the backup fail.
    QCOMPARE(LotteryRelations::TableProblem(db), QString());

    const QString path = env.root() + QStringLiteral("/copy.sql");
    const DatabaseReload::Outcome saved = DatabaseReload::Export(db, path);
    QVERIFY2(saved.ok, qPrintable(saved.error));
    QVERIFY(QFileInfo(path).size() > 0);
    // The copy goes back into the database it came from, which shows that Restore accepts whatever
    // Export has written.
    const DatabaseReload::Outcome restored = DatabaseReload::Restore(db, path);
    QVERIFY2(restored.ok, qPrintable(restored.error));
}

// This main makes an application object without a GUI, so the tests run where there is no display.
// The include after it brings in the code that moc generates for the Q_OBJECT class, which is
// needed because the class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestLotteryMaintenance)
#include "tst_lotterymaintenance.moc"
