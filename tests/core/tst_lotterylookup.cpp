/*
 * Checks the lookups on the LOTTERIES table: whether a name or table is taken, which virtual
 * lottery belongs to another, how many rows a table has and which table number is free next. Most
 * tests fill a FixtureDatabase, reached through the shared db() connection, and compare the
 * answers. The last ones take away first the table and then the connection, to fix which lookups
 * report a failure and which just answer nothing.
 */
#include "core/GlobalModule.h"
#include "core/LotteryLookup.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"

#include <QTest>

#include <functional>

// Lets a column of the failedQueries table hold a callable, since test rows store their values as
// QVariant.
Q_DECLARE_METATYPE(std::function<bool()>)

using namespace GlobalModule;

class TestLotteryLookup : public QObject
{
    Q_OBJECT

private:
    // The first letter of the table name doubles as its type, so D012 gets type D. The optional
    // member is the table name of a virtual lottery, not its display name.
    static FixtureDatabase::Lottery lottery(const QString &name, const QString &table,
                                            const QString &member = {})
    {
        FixtureDatabase::Lottery l;
        l.name = name;
        l.table = table;
        l.tableType = table.left(1);
        l.virtualMember = member;
        return l;
    }

    // A LOTTERIES row alone, for table names that no drawing table could have.
    static bool addRow(const QString &table, const QString &name = QStringLiteral("x"))
    {
        // The commit runs only if the insert succeeded. TABLETYPE is L whatever letter the table
        // name starts with, so rows made here suit tests that depend on the name alone.
        return db()->SQLExecute(
                   QStringLiteral("insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE) "
                                  "values (?, ?, ?, 'L')"),
                   {table, table, name}) &&
               db()->Commit();
    }

private Q_SLOTS:
    void tableExistsCountsOrRefuses()
    {
        FixtureDatabase fx;
        QVERIFY(fx.isValid());
        QVERIFY(fx.addLottery(lottery(QStringLiteral("Lotto"), QStringLiteral("L000"))));
        // Zero means an empty table and -1 no table, so a caller must not treat the result as a
        // plain yes or no.
        QCOMPARE(TableExists(QStringLiteral("L000")), 0);
        QVERIFY(fx.addDrawing(QStringLiteral("L000"), QStringLiteral("2015-03-04"), QStringLiteral("2100"),
                              {1, 2, 3, 4, 5, 6}));
        QCOMPARE(TableExists(QStringLiteral("L000")), 1);
        QCOMPARE(TableExists(QStringLiteral("LOTTERIES")), 1);
        QCOMPARE(TableExists(QStringLiteral("L999")), -1);
        // A name that is no table name never reaches SQL.
        QCOMPARE(TableExists(QStringLiteral("LOTTERIES; drop table LOTTERIES")), -1);
        // A trailing line feed is worth its own case because a pattern ending in a plain $ can
        // match just before it.
        QCOMPARE(TableExists(QStringLiteral("LOTTERIES\n")), -1);
        // The same count as before shows that the drop inside the refused name did not run.
        QCOMPARE(TableExists(QStringLiteral("LOTTERIES")), 1);
    }

    // Letters, digits, spaces, parentheses, dashes and apostrophes pass. So does an empty name,
    // which means this check alone does not prove that a name was given.
    void checkLotteryName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("parentheses") << QStringLiteral("Pick 3 (Evening)") << true;
        QTest::newRow("dash") << QStringLiteral("Lotto-649") << true;
        QTest::newRow("apostrophe") << QStringLiteral("Joe's Lotto") << true;
        QTest::newRow("digits") << QStringLiteral("649") << true;
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("underscore") << QStringLiteral("Lotto_649") << false;
        QTest::newRow("slash") << QStringLiteral("Lotto/649") << false;
        // Being a letter is not enough: an accented one is refused.
        QTest::newRow("accent") << QStringLiteral("Loto Qu\u00e9bec") << false;
        QTest::newRow("tab") << QStringLiteral("Lotto\t649") << false;
        QTest::newRow("quote") << QStringLiteral("Lotto \"6\"") << false;
    }
    void checkLotteryName()
    {
        QFETCH(QString, name);
        QFETCH(bool, allowed);
        QCOMPARE(CheckLotteryName(name), allowed);
    }

    // A name and a table are taken letter case aside, as the rows' relations hold them; every
    // other character counts.
    void namesAndTablesLookedUp()
    {
        FixtureDatabase fx;
        // This row names V001 before the row for V001 exists, so the order in which the two are
        // added does not matter to the lookup.
        QVERIFY(fx.addLottery(
            lottery(QStringLiteral("Joe's Lotto"), QStringLiteral("L000"), QStringLiteral("V001"))));
        QVERIFY(fx.addLottery(lottery(QStringLiteral("Lotto Six"), QStringLiteral("D012"))));
        QVERIFY(fx.addLottery(lottery(QStringLiteral("Joe's Virtual"), QStringLiteral("V001"))));

        // The apostrophe would end a quoted SQL text early if the name were pasted into the query
        // as it is.
        QVERIFY(LotteryNameExists(QStringLiteral("Joe's Lotto")));
        QVERIFY(LotteryNameExists(QStringLiteral("Lotto Six")));
        QVERIFY(LotteryNameExists(QStringLiteral("LOTTO SIX")));
        // A match needs the whole name: neither a leading part nor an added trailing space is let
        // through.
        QVERIFY(!LotteryNameExists(QStringLiteral("Joe's")));
        QVERIFY(!LotteryNameExists(QStringLiteral("Lotto Six ")));

        QCOMPARE(LotteryTableExists(QStringLiteral("D012")), QStringLiteral("Lotto Six"));
        QCOMPARE(LotteryTableExists(QStringLiteral("d012")), QStringLiteral("Lotto Six"));
        QCOMPARE(LotteryTableExists(QStringLiteral("L999")), QString());

        // The answer joins two rows: Joe's Lotto names V001 as its member, and the row for V001
        // gives Joe's Virtual. A lottery without a member and an unknown lottery both give the
        // empty text.
        QCOMPARE(VLMember(QStringLiteral("Joe's Lotto")), QStringLiteral("Joe's Virtual"));
        QCOMPARE(VLMember(QStringLiteral("Lotto Six")), QString());
        QCOMPARE(VLMember(QStringLiteral("No Such Lottery")), QString());

        // Of the three rows only D012 counts; the L and V tables do not.
        QCOMPARE(GetBILotteryCount(), 1);
    }

    void genLotteryTableName_data()
    {
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<QStringList>("orphans"); // drawing tables without a LOTTERIES row
        QTest::addColumn<QString>("next");
        QTest::newRow("none") << QStringList() << QStringList() << QStringLiteral("000");
        // The letters share one run of numbers: D001, L000, L002 and V003 together take 0 to 3,
        // which leaves 004.
        QTest::newRow("every kind counts") << QStringList{QStringLiteral("D001"), QStringLiteral("L000"),
                                                          QStringLiteral("L002"), QStringLiteral("V003")}
                                           << QStringList() << QStringLiteral("004");
        // The lowest free number wins, so a gap is filled before the count goes on.
        QTest::newRow("gap") << QStringList{QStringLiteral("L000"), QStringLiteral("L002")} << QStringList()
                             << QStringLiteral("001");
        // DABC has no digits and is read as number 0, so 000 is taken although no table uses it.
        QTest::newRow("no digits reserves 000")
            << QStringList{QStringLiteral("DABC")} << QStringList() << QStringLiteral("001");
        // D1000 lies outside the three-digit range, so it is left out and not cut down to 000,
        // which would make the answer 001.
        QTest::newRow("beyond 999 reserves nothing")
            << QStringList{QStringLiteral("D1000")} << QStringList() << QStringLiteral("000");
        // D1 and D02 count by value, as 1 and 2, however many digits are written.
        QTest::newRow("two digits") << QStringList{QStringLiteral("L000"), QStringLiteral("D1"),
                                                   QStringLiteral("D02")}
                                    << QStringList() << QStringLiteral("003");
        // L000 is known from its row, L001 and x2 from the tables themselves, so 0, 1 and 2 are
        // taken. Handing out 001 could clash with a table that is still in the database.
        QTest::newRow("a table left without its row")
            << QStringList{QStringLiteral("L000")}
            << QStringList{QStringLiteral("L001"), QStringLiteral("x2")} << QStringLiteral("003");
    }
    void genLotteryTableName()
    {
        QFETCH(QStringList, tables);
        QFETCH(QStringList, orphans);
        QFETCH(QString, next);
        FixtureDatabase fx;
        for (const QString &table : tables)
            QVERIFY(addRow(table, table));
        // A table name cannot be bound as a parameter, so it goes into the statement text.
        for (const QString &table : orphans)
            QVERIFY(db()->SQLExecute(QStringLiteral("create table %1 (DRAWDATE text)").arg(table)));
        QVERIFY(db()->Commit());
        QCOMPARE(GenLotteryTableName(), next);
    }

    void genLotteryTableNameAllTaken()
    {
        FixtureDatabase fx;
        for (int i = 0; i < 1000; ++i) {
            // Padding to three digits turns 7 into L007, so the loop covers L000 to L999, the
            // whole range.
            const QString table = QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0'));
            QVERIFY(db()->SQLExecute(
                QStringLiteral("insert into LOTTERIES (LOTTERYTABLE, LOTID, TABLETYPE) values (?, ?, 'L')"),
                {table, table}));
        }
        // One commit for the thousand rows spares a commit per row.
        QVERIFY(db()->Commit());
        // With no number left the answer is empty, which a caller has to check before building a
        // table name from it.
        QCOMPARE(GenLotteryTableName(), QString());
    }

    // A lookup whose query cannot run reports a nil-object failure with its own code and
    // answers false or the empty text; the quiet ones answer -1, empty or 0 without a report.
    void failedQueries_data()
    {
        // Each callable returns true when its lookup gives the answer that stands for nothing, so
        // one test body serves lookups with different return types.
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("reported");
        QTest::addColumn<std::function<bool()>>("answersNothing");
        QTest::newRow("LotteryNameExists")
            << QStringLiteral("245") << true
            << std::function<bool()>([] { return !LotteryNameExists(QStringLiteral("x")); });
        QTest::newRow("LotteryTableExists")
            << QStringLiteral("246") << true
            << std::function<bool()>([] { return LotteryTableExists(QStringLiteral("L000")).isEmpty(); });
        QTest::newRow("GenLotteryTableName")
            << QStringLiteral("09A") << true
            << std::function<bool()>([] { return GenLotteryTableName().isEmpty(); });
        QTest::newRow("TableExists") << QStringLiteral("252") << false << std::function<bool()>([] {
            return TableExists(QStringLiteral("LOTTERIES")) == -1;
        });
        QTest::newRow("VLMember") << QStringLiteral("254") << false << std::function<bool()>([] {
            return VLMember(QStringLiteral("x")).isEmpty();
        });
        QTest::newRow("GetBILotteryCount") << QStringLiteral("219") << false
                                           << std::function<bool()>([] { return GetBILotteryCount() == 0; });
    }
    void failedQueries()
    {
        QFETCH(QString, code);
        QFETCH(bool, reported);
        QFETCH(std::function<bool()>, answersNothing);
        FixtureDatabase fx;
        // Dropping the table makes the queries fail while the connection stays open, which keeps
        // this case apart from noConnectionIsReported.
        QVERIFY(db()->SQLExecute(QStringLiteral("drop table LOTTERIES")));
        QVERIFY(db()->Commit());
        ScopedPrompter prompter;
        QVERIFY(answersNothing());
        if (reported) {
            QCOMPARE(prompter->messages().size(), 1);
            QVERIFY(prompter->messages().at(0).startsWith(
                QStringLiteral("An exception of type '06' in module '") + code +
                QStringLiteral("' has been trapped.")));
        } else {
            QVERIFY(prompter->messages().isEmpty());
            // A quiet lookup shows its code only through Modul. After a report Modul would not
            // help, since ErrHandler leaves 0A0 there, so that branch reads the code from the
            // message.
            QCOMPARE(Modul.get(), code);
        }
    }

    void noConnectionIsReported()
    {
        // A failed query leaves TableExists quiet, but a missing connection is reported under its
        // code 252, with the same -1 as the answer.
        setDb(nullptr);
        ScopedPrompter prompter;
        QCOMPARE(TableExists(QStringLiteral("LOTTERIES")), -1);
        // value(0) gives an empty text if no message came, so the check then fails in the normal
        // way, where at(0) would read past the end.
        QVERIFY(prompter->messages().value(0).contains(QStringLiteral("module '252'")));
    }
};

QTEST_GUILESS_MAIN(TestLotteryLookup)
#include "tst_lotterylookup.moc"
