/*
 * Runs the reading side of an analysis against a database made anew for each test. Lotteries and
 * drawings go in through the fixture, and the functions of VistrelSource read them back by lottery
 * name or by table name. A virtual lottery has its members' drawings merged into a scratch table,
 * which is then counted like any other drawing table and has to be dropped through ScratchTables.
 * Failure cases check that an error text is set and that neither a table nor an open transaction
 * remains.
 */
#include "analysis/FrequencyDistribution.h"
#include "analysis/VistrelSource.h"
#include "core/ScratchTables.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/QueryRows.h"

#include <QRandomGenerator>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The pattern is an SQL LIKE pattern, where % stands for any run of characters. Sorting by name
// gives the lists a fixed order to compare with.
QStringList tablesLike(Database &db, const QString &pattern)
{
    return rowsOf(db, u"select name from sqlite_master where type = 'table' and name like ? order by name"_s,
                  {pattern});
}

// One count query per number and per analysed column, as the frequency page once counted:
// the reference the one-pass tally must agree with.
QList<int> countsByQueries(Database &db, const QString &table, int firstField, int lastField, int firstNumber,
                           int lastNumber, const QString &start, const QString &end)
{
    QList<int> counts;
    for (int n = firstNumber; n <= lastNumber; ++n) {
        int count = 0;
        // A column name cannot be bound as a value, so k goes into the text of the statement. The
        // number and the dates are bound.
        for (int k = firstField; k <= lastField; ++k) {
            const auto rs = db.SQLSelect(u"select count(*) from "_s + Database::QuoteTable(table) +
                                             u" where N%1 = ? and DRAWDATE between ? and ?"_s.arg(k),
                                         {n, start, end});
            // IdxField counts from 1. A query that fails pulls the sum far down instead of adding
            // 0, so the comparison fails rather than passing by chance.
            count += rs && !rs->atEnd() ? rs->IdxField(1).toInt() : -1000;
        }
        counts.append(count);
    }
    return counts;
}

} // namespace

// Where an analysis reads its drawings: definitions, counts, dates, ranges and the scratch
// table of a virtual lottery.
class tst_VistrelSource : public QObject
{
    Q_OBJECT

private:
    // Owned by the running test: init() fills it and cleanup() empties it. db() dereferences it
    // and may be called only in between.
    std::unique_ptr<FixtureDatabase> fixture;
    Database &db() { return fixture->db(); }

    // Registers the virtual lottery under its own table name and each member as a lottery of its
    // own. The link is the member's virtualMember, which holds the virtual lottery's table name.
    void addVirtual(const QString &name, const QString &table, const QStringList &members)
    {
        FixtureDatabase::Lottery v(name, table);
        v.tableType = u"V"_s;
        QVERIFY(fixture->addLottery(v));
        int i = 0;
        for (const QString &member : members) {
            FixtureDatabase::Lottery m(name + u" member "_s + member, member);
            // Members get draw times an hour apart, in the order given: 1200, 1300 and so on.
            m.drawTime = u"%1"_s.arg(1200 + 100 * i++);
            m.virtualMember = table;
            QVERIFY(fixture->addLottery(m));
        }
    }

private Q_SLOTS:
    // Called before each test and each data row, so nothing one of them stores can be seen by the
    // next.
    void init()
    {
        fixture = std::make_unique<FixtureDatabase>();
        QVERIFY(fixture->isValid());
    }
    void cleanup() { fixture.reset(); }

    void readsTheLotteryByItsName()
    {
        // The apostrophe in the name would end a quoted SQL string, so finding this lottery shows
        // that the name is passed on as a plain value.
        FixtureDatabase::Lottery l001(u"Joe's 6/49"_s, u"L001"_s);
        l001.lotteryType = 1;
        l001.numbersDrawn = 7;
        l001.minBonus1 = 1;
        l001.maxBonus1 = 49;
        QVERIFY(fixture->addLottery(l001));
        QString error;
        const auto lottery = VistrelSource::ReadLottery(db(), u"Joe's 6/49"_s, error);
        QVERIFY2(lottery, qPrintable(error));
        QCOMPARE(lottery->table, u"L001"_s);
        QCOMPARE(lottery->lotteryType, 1);
        QCOMPARE(lottery->numbersDrawn, 7);
        QCOMPARE(lottery->maxPool, 49);
        QCOMPARE(lottery->maxBonus1, 49);
        QVERIFY(!lottery->isVirtual());
        // An unknown name gives an empty result, with the reason in error.
        QVERIFY(!VistrelSource::ReadLottery(db(), u"Nobody's"_s, error));
        QVERIFY(error.contains(u"could not be found"_s));
    }

    // A drawing table name from the database is checked before it reaches SQL.
    void refusesTableNamesThatAreNotOurs_data()
    {
        QTest::addColumn<QString>("table");
        // The double quote would close a quoted table name, and the rest would then run as a
        // statement of its own.
        QTest::newRow("statement") << u"L001\"; drop table LOTTERIES; --"_s;
        // This table does exist, so the refusal has to come from the name and not from a missing
        // table.
        QTest::newRow("our own table") << u"LOTTERIES"_s;
        QTest::newRow("engine table") << u"sqlite_master"_s;
    }
    void refusesTableNamesThatAreNotOurs()
    {
        QFETCH(QString, table);
        // The row is written directly, with the table name bound as a value, so that it is stored
        // exactly as given.
        QVERIFY(db().SQLExecute(u"insert into LOTTERIES (LOTTERYTABLE, LOTTERYNAME, TABLETYPE, NUMBERSDRAWN) "
                                "values (?, 'Bad', 'L', 6)"_s,
                                {table}) &&
                db().Commit());
        QString error;
        QVERIFY(!VistrelSource::ReadLottery(db(), u"Bad"_s, error));
        QVERIFY(!error.isEmpty());
        // The functions that take a table name check it themselves; they do not rely on
        // ReadLottery() having refused it before.
        QCOMPARE(VistrelSource::RecordCount(db(), table, error), -1);
        VistrelSource::Drawings drawings;
        QVERIFY(!VistrelSource::ReadDrawings(db(), table, 1, 6, u"2000-01-01"_s, u"2030-01-01"_s, drawings,
                                             error));
        // LOTTERIES is still there and holds just the row inserted above.
        QCOMPARE(rowsOf(db(), u"select count(*) from LOTTERIES"_s), QStringList{u"1"_s});
    }

    void countsAndDates()
    {
        FixtureDatabase::Lottery l001(u"Lotto"_s, u"L001"_s);
        l001.numbersDrawn = 3;
        QVERIFY(fixture->addLottery(l001));
        QString error;
        // An empty table counts 0. A table that cannot be read counts -1, as below for L009, so
        // callers can tell the two apart.
        QCOMPARE(VistrelSource::RecordCount(db(), u"L001"_s, error), 0);
        QVERIFY(VistrelSource::FirstDate(db(), u"L001"_s, error).isEmpty());
        // Neither the earliest nor the latest date is entered in its place, so the order of entry
        // cannot give the right answer.
        for (const QString &date : {u"2024-11-30"_s, u"2001-03-05"_s, u"2010-06-15"_s})
            QVERIFY(fixture->addDrawing(u"L001"_s, date, u"2100"_s, {1, 2, 3}));
        QCOMPARE(VistrelSource::RecordCount(db(), u"L001"_s, error), 3);
        QCOMPARE(VistrelSource::FirstDate(db(), u"L001"_s, error), u"2001-03-05"_s);
        QCOMPARE(VistrelSource::LastDate(db(), u"L001"_s, error), u"2024-11-30"_s);
        QCOMPARE(VistrelSource::RecordCount(db(), u"L009"_s, error), -1);
        QVERIFY(error.contains(u"L009"_s));
    }

    // Both ends of the range count; the numbers of the chosen columns come row after row.
    void readsTheDrawingsOfARange()
    {
        FixtureDatabase::Lottery l001(u"Lotto"_s, u"L001"_s);
        l001.numbersDrawn = 4;
        QVERIFY(fixture->addLottery(l001));
        QVERIFY(fixture->addDrawing(u"L001"_s, u"2015-07-01"_s, u"2100"_s, {1, 2, 3, 4}));
        QVERIFY(fixture->addDrawing(u"L001"_s, u"2015-07-08"_s, u"2100"_s, {5, 6, 7, 8}));
        // Entered after the 8th on purpose: the result has to come back by date, not by order of
        // entry.
        QVERIFY(fixture->addDrawing(u"L001"_s, u"2015-07-04"_s, u"2100"_s, {9, 10, 11, 12}));
        QVERIFY(fixture->addDrawing(u"L001"_s, u"2015-07-11"_s, u"2100"_s, {13, 14, 15, 16}));
        VistrelSource::Drawings drawings;
        QString error;
        QVERIFY(VistrelSource::ReadDrawings(db(), u"L001"_s, 2, 3, u"2015-07-04"_s, u"2015-07-08"_s, drawings,
                                            error));
        QCOMPARE(drawings.dates, (QList<QString>{u"2015-07-04"_s, u"2015-07-08"_s}));
        // Columns N2 and N3 of the 4th, then those of the 8th. With two columns, drawing d starts
        // at index 2 * d.
        QCOMPARE(drawings.numbers, (QList<int>{10, 11, 6, 7}));
        // A range that ends before it starts is no error. The same object is passed again, so the
        // two drawings read before have to be gone.
        QVERIFY(VistrelSource::ReadDrawings(db(), u"L001"_s, 1, 4, u"2015-07-09"_s, u"2015-07-02"_s, drawings,
                                            error));
        QCOMPARE(drawings.size(), 0);
        // The table has only N1 to N4, so asking for N5 fails as a whole instead of returning the
        // columns that exist.
        QVERIFY(!VistrelSource::ReadDrawings(db(), u"L001"_s, 1, 5, u"2015-07-01"_s, u"2015-07-31"_s,
                                             drawings, error));
        QVERIFY(error.contains(u"fewer than 5 number columns"_s));
    }

    // Two members drawing on one day at different times stand side by side; the same date and
    // time twice keeps the drawing met first; nothing is left open.
    void mergesTheMembersIntoAScratchTable()
    {
        addVirtual(u"Both"_s, u"V001"_s, {u"L001"_s, u"L002"_s});
        QVERIFY(fixture->addDrawing(u"L001"_s, u"2015-07-25"_s, u"1200"_s, {1, 2, 3, 4, 5, 6}));
        QVERIFY(fixture->addDrawing(u"L002"_s, u"2015-07-25"_s, u"1300"_s, {7, 8, 9, 10, 11, 12}));
        QVERIFY(fixture->addDrawing(u"L001"_s, u"2015-07-26"_s, u"1200"_s, {1, 2, 3, 4, 5, 7}));
        // Same date and time as the drawing of L001 above, with 8 in place of 7 to show which of
        // the two was kept.
        QVERIFY(fixture->addDrawing(u"L002"_s, u"2015-07-26"_s, u"1200"_s, {1, 2, 3, 4, 5, 8}));
        QString error;
        const QString scratch = ScratchTables::Name(u"150725120000"_s);
        QCOMPARE(scratch, u"TEMP150725120000"_s);
        QVERIFY2(VistrelSource::CreateScratchTable(db(), u"V001"_s, 6, scratch, error), qPrintable(error));
        // The merge has to finish its own transaction, or later work on this connection would run
        // inside it.
        QVERIFY(!db().InTransaction());
        // The last column joins date and time into one text, which sorts by time within a day. Of
        // the four drawings three remain, and the one ending in 8 is missing.
        QCOMPARE(rowsOf(db(), u"select * from TEMP150725120000 order by DRAWDATETIME"_s),
                 (QStringList{u"2015-07-25|1200|1|2|3|4|5|6|2015-07-25 1200"_s,
                              u"2015-07-25|1300|7|8|9|10|11|12|2015-07-25 1300"_s,
                              u"2015-07-26|1200|1|2|3|4|5|7|2015-07-26 1200"_s}));
        QCOMPARE(VistrelSource::RecordCount(db(), scratch, error), 3);

        QVERIFY(ScratchTables::Drop(db(), scratch));
        QVERIFY(tablesLike(db(), u"TEMP%"_s).isEmpty());
        // Drop() takes scratch names only. The count after it shows that the member's two drawings
        // are still there.
        QVERIFY(!ScratchTables::Drop(db(), u"L001"_s));
        QCOMPARE(VistrelSource::RecordCount(db(), u"L001"_s, error), 2);
    }

    // A virtual lottery that cannot be merged makes no table and says why.
    void failedMergesLeaveNothing_data()
    {
        QTest::addColumn<QStringList>("members");
        QTest::addColumn<bool>("dropMember");
        QTest::newRow("no members") << QStringList{} << false;
        QTest::newRow("a member's table is gone") << QStringList{u"L001"_s, u"L002"_s} << true;
    }
    void failedMergesLeaveNothing()
    {
        QFETCH(QStringList, members);
        QFETCH(bool, dropMember);
        addVirtual(u"Broken"_s, u"V001"_s, members);
        // Only the drawings go; the definition of L002 stays, so the merge still finds the member
        // and fails when it reads it.
        if (dropMember)
            QVERIFY(db().SQLExecute(u"drop table L002"_s) && db().Commit());
        QString error;
        QVERIFY(!VistrelSource::CreateScratchTable(db(), u"V001"_s, 6, u"TEMP150725120000"_s, error));
        QVERIFY(!error.isEmpty());
        QVERIFY(tablesLike(db(), u"TEMP%"_s).isEmpty());
        // A failure on the way must also end the transaction, not just report an error.
        QVERIFY(!db().InTransaction());
    }

    void aFailedFillUndoesTheTable()
    {
        addVirtual(u"Both"_s, u"V001"_s, {u"L001"_s});
        QVERIFY(fixture->addDrawing(u"L001"_s, u"2015-07-25"_s, u"1200"_s, {1, 2, 3, 4, 5, 6}));
        // A guard that refuses the inserts stands for a disk that fills up on the way.
        db().SetGuard([](Database::Access access, const QString &object, const QString &) {
            // Only inserts into the scratch table are refused. Creating it still works, so the
            // failure comes when there is already a table to take back.
            return access != Database::Access::Insert || object != u"TEMP150725120000"_s;
        });
        QString error;
        QVERIFY(!VistrelSource::CreateScratchTable(db(), u"V001"_s, 6, u"TEMP150725120000"_s, error));
        // The guard is lifted before the database is looked at again, so that it has no part in
        // the checks.
        db().SetGuard({});
        // This wording shows that the merge got as far as filling the table and did not fail
        // earlier.
        QVERIFY(error.contains(u"could not be filled"_s));
        QVERIFY(tablesLike(db(), u"TEMP%"_s).isEmpty());
    }

    // Scratch tables a window left when the program ended go; every other table stays.
    void dropsLeftoverScratchTables()
    {
        QVERIFY(fixture->addLottery({u"Temp lottery"_s, u"TEMPO"_s}));
        // The name has the full shape of a scratch table, TEMP and twelve digits, but a lottery is
        // registered with it, and that protects it.
        QVERIFY(fixture->addLottery({u"Stamped lottery"_s, u"TEMP010101010101"_s}));
        // The first two are leftovers. The third has only five digits after TEMP and does not
        // count as one.
        for (const QString &name : {u"TEMP150725120000"_s, u"TEMP991231235959"_s, u"TEMP12345"_s})
            QVERIFY(db().SQLExecute(u"create table "_s + Database::QuoteTable(name) + u" (X)"_s));
        QVERIFY(db().Commit());
        QCOMPARE(ScratchTables::DropLeftovers(db()), 2);
        QCOMPARE(tablesLike(db(), u"TEMP%"_s),
                 (QStringList{u"TEMP010101010101"_s, u"TEMP12345"_s, u"TEMPO"_s}));
    }

    // The frequency page tallies its drawings in one pass; one count query per number and
    // column, as the page once counted, stays the reference.
    void oneTallyAgreesWithCountQueries_data()
    {
        QTest::addColumn<int>("firstField");
        QTest::addColumn<int>("lastField");
        QTest::addColumn<int>("firstNumber");
        QTest::addColumn<int>("lastNumber");
        QTest::newRow("main numbers") << 1 << 6 << 1 << 49;
        // The bonus ball is in N7 and has its own pool, so its numbers must not mix with the main
        // ones.
        QTest::newRow("bonus column, its own pool") << 7 << 7 << 1 << 10;
        // Numbers below 5 and above 20 occur in the drawings and have to be skipped, as they have
        // no place in the list of counts.
        QTest::newRow("pool narrower than the numbers") << 1 << 6 << 5 << 20;
    }
    void oneTallyAgreesWithCountQueries()
    {
        QFETCH(int, firstField);
        QFETCH(int, lastField);
        QFETCH(int, firstNumber);
        QFETCH(int, lastNumber);
        FixtureDatabase::Lottery l001(u"Lotto"_s, u"L001"_s);
        l001.lotteryType = 1;
        l001.numbersDrawn = 7;
        l001.minBonus1 = 1;
        l001.maxBonus1 = 10;
        QVERIFY(fixture->addLottery(l001));
        // A fixed seed gives the same drawings on every run, so a failure can be repeated.
        QRandomGenerator random(49);
        QDate date(2014, 1, 1);
        // 300 drawings three days apart run from January 2014 into June 2016, so the range below
        // cuts off some at both ends.
        for (int i = 0; i < 300; ++i, date = date.addDays(3)) {
            QList<int> numbers;
            // The upper limit of bounded() is excluded: this gives 1 to 49, and the bonus below 1
            // to 10. A number may come up twice in one drawing, and both ways of counting then
            // count it twice.
            for (int k = 0; k < 6; ++k)
                numbers << int(random.bounded(1, 50));
            numbers << int(random.bounded(1, 11));
            QVERIFY(fixture->addDrawing(u"L001"_s, date.toString(Qt::ISODate), u"2100"_s, numbers));
        }
        const QString start = u"2014-06-01"_s;
        const QString end = u"2015-12-31"_s;
        VistrelSource::Drawings drawings;
        QString error;
        QVERIFY(
            VistrelSource::ReadDrawings(db(), u"L001"_s, firstField, lastField, start, end, drawings, error));
        // One entry for each number of the pool, with firstNumber at index 0. A pool of 5 to 20
        // has 16 entries, and number 7 is at index 2.
        QList<int> counts(lastNumber - firstNumber + 1, 0);
        FrequencyDistribution::Tally(drawings.numbers, firstNumber, counts);
        QCOMPARE(counts, countsByQueries(db(), u"L001"_s, firstField, lastField, firstNumber, lastNumber,
                                         start, end));
    }
};

QTEST_GUILESS_MAIN(tst_VistrelSource)
#include "tst_vistrelsource.moc"
