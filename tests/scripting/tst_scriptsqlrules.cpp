#include "platform/Database.h"
#include "scripting/HeadlessHost.h"
#include "support/FixtureDatabase.h"
#include "support/LotteryFamily.h"
#include "support/OpenSqliteTempFiles.h"
#include "support/ScriptRun.h"
#include "support/ScriptedPrompter.h"

#include <QFileInfo>
#include <QSet>
#include <QTest>

#include <atomic>
#include <thread>

// What a script's SQL may not do to the program: call a function outside the allow-list, make
// objects that outlive the run or stand in for the program's tables, hold a step long in one
// call, or keep half of a change it began itself.
class TestScriptSqlRules : public QObject
{
    Q_OBJECT

    // A lottery table L001 with `drawings` drawings, committed.
    static void addLottery(FixtureDatabase &db, int drawings)
    {
        FixtureDatabase::Lottery lotto;
        lotto.name = QStringLiteral("Lotto");
        lotto.table = QStringLiteral("L001");
        QVERIFY(db.addLottery(lotto));
        for (int day = 0; day < drawings; ++day)
            QVERIFY(db.addDrawing(lotto.table, QDate(2020, 1, 1).addDays(day).toString(Qt::ISODate),
                                  QStringLiteral("2100"), {1, 2, 3, 4, 5, 6}));
        QVERIFY(db.db().Commit());
    }
    static int count(Database &db, const QString &sql)
    {
        const auto rs = db.SQLSelect(sql);
        return rs && !rs->atEnd() ? rs->IdxField(1).toInt() : -1;
    }

private Q_SLOTS:
    // Only functions of the allow-list run: the one that hands SQLite a machine address (and
    // crashed the program at the next use of the tokenizer), and any other outside the list,
    // are refused with the built-in's code before anything runs. The functions SQLite calls
    // itself (renaming a table, adding a column) are not the script's and still work.
    void functionsOutsideTheAllowListRefused_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("function");
        QTest::newRow("tokenizer address read") << "select hex(fts3_tokenizer('simple'))"
                                                << "fts3_tokenizer";
        QTest::newRow("tokenizer address given") << "select fts3_tokenizer('t', x'4141414141414141')"
                                                 << "fts3_tokenizer";
        QTest::newRow("json") << "select json_patch('{}', '{}')"
                              << "json_patch";
        QTest::newRow("an extension") << "select load_extension('x')"
                                      << "load_extension";
        QTest::newRow("json's rows") << "select key from json_each('[1, 2]')"
                                     << "json_each";
        QTest::newRow("json's tree, rows not read") << "select count(*) from json_tree('{}')"
                                                    << "json_tree";
        QTest::newRow("inside a common table") << "with v(s) as (select sqlite_source_id()) select s from v"
                                               << "sqlite_source_id";
    }
    void functionsOutsideTheAllowListRefused()
    {
        QFETCH(QString, statement);
        QFETCH(QString, function);
        ScopedPrompter prompter;
        FixtureDatabase db;
        scripting::HeadlessHost host;
        const ScriptRun run =
            RunScript(host, QStringLiteral("Print \"[\" & SQLExecute(\"%1\") & \"]\"\n"
                                           "Print SQLSelect(\"select upper('ok'), abs(-2), "
                                           "date('2020-01-31', '+1 day')\")\n"
                                           "Print SQLExecute(\"create table A (x)\")\n"
                                           "Print SQLExecute(\"alter table A rename to B\")\n"
                                           "Print SQLExecute(\"alter table B add column y\")\n"
                                           "Print SQLExecute(\"alter table B rename column x to z\")\n"
                                           "Print SQLExecute(\"alter table B drop column y\")")
                                .arg(statement));
        QCOMPARE(run.output(), QStringLiteral("[]\nOK\t2\t2020-02-01\n\nOK\nOK\nOK\nOK\nOK"));
        QCOMPARE(prompter->messages().size(), 1);
        QCOMPARE(prompter->messages().at(0),
                 QStringLiteral("The SQL function %1 is not for scripts. (error code 41C)").arg(function));
    }

    // Not even the program's own statements can hand the tokenizer an address: the two-argument
    // form is off on every connection.
    void tokenizerTakesNoAddress()
    {
        FixtureDatabase db;
        QVERIFY(!db.db().SQLExecute(QStringLiteral("select fts3_tokenizer('t', x'4141414141414141')")));
        QVERIFY(!db.db().SQLExecute(QStringLiteral("create virtual table temp.t using fts3(a, tokenize=t)")));
    }

    // Objects that would go on acting after the run, or that the program would read in place
    // of its own tables, are refused; plain temporary tables of other names are the script's.
    void objectsThatOutliveTheRunRefused_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a table named as the program's")
            << "CREATE TEMP TABLE LOTTERIES AS SELECT * FROM main.LOTTERIES WHERE 0"
            << "temporary table or view";
        QTest::newRow("a view named as a drawing table, other case") << "create view temp.l001 as select 1"
                                                                     << "temporary table or view";
        QTest::newRow("a trigger on a drawing table")
            << "CREATE TEMP TRIGGER T AFTER INSERT ON main.L001 BEGIN DELETE FROM main.L001; END"
            << "CREATE TRIGGER";
        QTest::newRow("a renamed temporary table") << "alter table temp.X rename to LOTTERIES"
                                                   << "ALTER TABLE";
        QTest::newRow("a full-text table") << "create virtual table temp.F using fts5(a)"
                                           << "CREATE VIRTUAL TABLE";
        QTest::newRow("an r-tree") << "create virtual table R using rtree(id, a, b)"
                                   << "CREATE VIRTUAL TABLE";
    }
    void objectsThatOutliveTheRunRefused()
    {
        QFETCH(QString, statement);
        QFETCH(QString, refusal);
        ScopedPrompter prompter;
        FixtureDatabase db;
        addLottery(db, 3);
        scripting::HeadlessHost host;
        const ScriptRun run = RunScript(host, QStringLiteral("Print SQLExecute(\"create temp table X (A)\")\n"
                                                             "Print \"[\" & SQLExecute(\"%1\") & \"]\"\n"
                                                             "Print SQLSelect(\"select count(*) from L001\")")
                                                  .arg(statement));
        QCOMPARE(run.output(), QStringLiteral("OK\n[]\n3\n"));
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY2(prompter->messages().at(0).contains(refusal), qPrintable(prompter->messages().at(0)));
        QVERIFY(db.db().SQLExecute(QStringLiteral("insert into L001 (DRAWDATE) values ('2021-01-01')")) &&
                db.db().Commit());
        QCOMPARE(count(db.db(), QStringLiteral("select count(*) from L001")), 4);
        QCOMPARE(count(db.db(), QStringLiteral("select count(*) from LOTTERIES")), 1);
    }

    // Whatever ends the run, nothing it made in the temp schema is left for the program.
    void temporaryObjectsEndWithTheRun_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("the end") << "";
        QTest::newRow("a run-time error") << "Dim a() As Integer\nPrint a(5)";
    }
    void temporaryObjectsEndWithTheRun()
    {
        QFETCH(QString, ending);
        ScopedPrompter prompter;
        FixtureDatabase db;
        scripting::HeadlessHost host;
        const ScriptRun run =
            RunScript(host, QStringLiteral("Print SQLExecute(\"create temp table X (A)\")\n"
                                           "Print SQLExecute(\"create index temp.XA on X (A)\")\n"
                                           "Print SQLExecute(\"create temp view V as select * from X\")\n%1")
                                .arg(ending));
        QCOMPARE(run.printed.mid(0, 3),
                 (QStringList{QStringLiteral("OK"), QStringLiteral("OK"), QStringLiteral("OK")}));
        QCOMPARE(run.unsaved, QString());
        QCOMPARE(count(db.db(), QStringLiteral("select count(*) from temp.sqlite_master")), 0);
        QCOMPARE(RunScript(host, QStringLiteral("Print SQLExecute(\"create temp table X (A)\")")).output(),
                 QStringLiteral("OK"));
    }

    // No single call of a script's SQL works long: a call past its bound is refused before it
    // runs (the statement's message, or run-time error 5 for a value too long), and the run
    // goes on.
    void longCallsRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("told");
        const QString pattern = QStringLiteral("LIKE or GLOB pattern too complex");
        const QString needle = QStringLiteral("searches for a text of at most 4,096 bytes");
        const QString tooLong =
            QStringLiteral("5: A value of the statement would be longer than 1,048,576 bytes");
        QTest::newRow("a LIKE pattern") << "select 'a' like '%' || printf('%.*c', 50, 'a')" << pattern;
        QTest::newRow("a GLOB pattern") << "select 'a' glob printf('%.*c', 51, '?')" << pattern;
        QTest::newRow("a needle") << "select instr('a', printf('%.*c', 4097, 'a'))" << needle;
        QTest::newRow("a replaced text") << "select replace('a', printf('%.*c', 4097, 'a'), 'b')" << needle;
        QTest::newRow("a set to trim") << "select rtrim('a', printf('%.*c', 33, 'b'))"
                                       << "trims a text of at most 32 characters";
        QTest::newRow("a width of two thousand million")
            << "select printf('%.*c', 2147483647, 'x')" << tooLong;
        QTest::newRow("a precision past the longest value")
            << "select printf('%.*s', 2000000, 'x')" << tooLong;
        QTest::newRow("widths that add up") << "select format('%*d%.*f', 600000, 1, 600000, 1.5)" << tooLong;
        // Values that are each within the length, put together past it: SQLite's printf gives NULL.
        QTest::newRow("texts that add up")
            << "select printf('%s%s', printf('%.600000c', 'x'), printf('%.600000c', 'y'))" << tooLong;
        QTest::newRow("a text quoted past the length")
            << "select format('%q', printf('%.600000c', ''''))" << tooLong;
        QTest::newRow("many calls") << QStringLiteral("select ") +
                                           QStringList(65, QStringLiteral("abs(1)")).join(u'+')
                                    << "calls at most 64 SQL functions";
    }
    void longCallsRefused()
    {
        QFETCH(QString, sql);
        QFETCH(QString, told);
        ScopedPrompter prompter;
        FixtureDatabase db;
        scripting::HeadlessHost host;
        const ScriptRun run = RunScript(host, QStringLiteral("Try\n"
                                                             "  Print SQLExecute(\"%1\")\n"
                                                             "Catch e\n"
                                                             "  Print e.ErrorNumber & \": \" & e.Message\n"
                                                             "End Try\n"
                                                             "Print \"after\"")
                                                  .arg(sql));
        const QString shown = (run.printed + prompter->messages()).join(u'|');
        QVERIFY2(shown.contains(told) && run.printed.constLast() == QLatin1String("after"),
                 qPrintable(shown));
        QCOMPARE(run.runtimeMessage, QString());
    }

    // A value may be as long as a script's SQL makes or reads (1,048,576 bytes), also where
    // printf, format or replace makes it; a text that SQLite's own functions cannot make as
    // long is refused in words true of it.
    void valuesReachTheLongestLength_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("shown");
        QTest::newRow("printf of two texts")
            << "select length(printf('%s%s', 'a', printf('%.1048575c', 'x')))" << "1048576";
        QTest::newRow("format") << "select length(format('%.1048576c', 'x'))" << "1048576";
        QTest::newRow("replace") << "select length(replace(printf('%.1048576c', 'x'), 'x', 'y'))" << "1048576";
        QTest::newRow("upper")
            << "select length(upper(printf('%.1048576c', 'x')))"
            << "5: A value of the statement would be longer than 1,048,576 bytes, the most a script's SQL may "
               "make or read (upper, lower, hex, quote and group_concat make 1,048,575 at most";
    }
    void valuesReachTheLongestLength()
    {
        QFETCH(QString, sql);
        QFETCH(QString, shown);
        ScopedPrompter prompter;
        FixtureDatabase db;
        scripting::HeadlessHost host;
        const ScriptRun run = RunScript(host, QStringLiteral("Try\n"
                                                             "  Print Trim(SQLSelect(\"%1\"))\n"
                                                             "Catch e\n"
                                                             "  Print e.ErrorNumber & \": \" & e.Message\n"
                                                             "End Try")
                                                  .arg(sql));
        QVERIFY2(run.printed.value(0).startsWith(shown), qPrintable(run.output()));
        QCOMPARE(run.runtimeMessage, QString());
    }

    // Calls that run one after another in one step of SQLite let the host answer its user
    // between them, so a Stop lands within one call, not at the step's end.
    void callsInOneStepAnswerTheHost_data()
    {
        QTest::addColumn<QString>("call");
        QTest::newRow("instr") << "instr(H, N)";
        QTest::newRow("LIKE") << "H like '%aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab'";
        QTest::newRow("GLOB") << "H glob '*aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab'";
    }
    void callsInOneStepAnswerTheHost()
    {
        QFETCH(QString, call);
        ScopedPrompter prompter;
        FixtureDatabase db;
        scripting::HeadlessHost host;
        int answers = 0;
        host.duringWork = [&] { return ++answers == 1; };
        const QString searches = QStringList(60, call).join(u',');
        // The long value is made before the run, so that the searches are the run's only
        // long step whatever the machine's speed.
        QVERIFY(db.db().SQLExecute(QStringLiteral("create temp table T as select printf('%.*c', 1000000, 'a') "
                                                  "as H, printf('%.*c', 4095, 'a') || 'b' as N")));
        QVERIFY(db.db().Commit());
        const ScriptRun run = RunScript(host, QStringLiteral("Print SQLSelect(\"select %1 from T\")").arg(searches));
        QCOMPARE(run.output(), QStringLiteral("RecordSet is NIL."));
        QCOMPARE(answers, 1);
    }

    // The bounded functions are a script's only: the program's own statements get SQLite's, which
    // find a prefix of LIKE or GLOB through an index, on a connection that never ran a script's
    // statement and on one whose script run has ended; the run itself still meets the bounds.
    void programUsesSQLitesFunctions_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("afterRun");
        const QString glob = QStringLiteral("select DRAWDATE from K where DRAWDATE glob '2020-01*'");
        const QString like = QStringLiteral("select NAME from K where NAME like 'vis%'");
        QTest::newRow("GLOB prefix") << glob << false;
        QTest::newRow("LIKE prefix") << like << false;
        QTest::newRow("GLOB prefix after a run") << glob << true;
        QTest::newRow("LIKE prefix after a run") << like << true;
    }
    void programUsesSQLitesFunctions()
    {
        QFETCH(QString, query);
        QFETCH(bool, afterRun);
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.db().SQLExecute(
            QStringLiteral("create table K (DRAWDATE text primary key, NAME text collate nocase)")));
        QVERIFY(db.db().SQLExecute(QStringLiteral("create index KNAME on K (NAME)")));
        QVERIFY(db.db().Commit());
        if (afterRun) {
            scripting::HeadlessHost host;
            const ScriptRun run = RunScript(host, QStringLiteral("Print SQLSelect(\"select count(*) from K where "
                                                                 "NAME like 'v%' or DRAWDATE glob '2*'\")"));
            QCOMPARE(run.output().trimmed(), QStringLiteral("0"));
        }
        const auto plan = db.db().SQLSelect(QStringLiteral("explain query plan ") + query);
        QVERIFY(plan && !plan->atEnd());
        const QString detail = plan->Field(QStringLiteral("detail")).toString();
        QVERIFY2(detail.startsWith(u"SEARCH") && detail.contains(u"INDEX"), qPrintable(detail));
    }

    // The memory bound of a script's statement is the statement's own: a worker's connection
    // (a suggestion run, an import, the SQL window) working at the same moment still gets what
    // it needs.
    void workersKeepTheirMemory()
    {
        ScopedPrompter prompter;
        FixtureDatabase db;
        std::atomic<bool> running{true};
        std::atomic<int> queries{0};
        QStringList failures;
        std::thread worker([&] {
            Database own;
            if (!own.Connect(db.path(), false)) {
                failures << own.ErrorMessage();
                return;
            }
            while (running || queries == 0) {
                if (!own.SQLSelect(QStringLiteral("select length(randomblob(40000000))")))
                    failures << own.ErrorMessage();
                ++queries;
            }
        });
        scripting::HeadlessHost host;
        const ScriptRun run =
            RunScript(host, QStringLiteral(
                                "For i As Integer = 1 To 20\n"
                                "  Call SQLExecute(\"with recursive c(x) as (select 1 union all select x + 1 "
                                "from c where x < 100000) select count(*) from c\")\n"
                                "Next\n"
                                "Print \"done\""));
        running = false;
        worker.join();
        QCOMPARE(run.output(), QStringLiteral("done"));
        QVERIFY(queries > 0);
        QCOMPARE(failures, QStringList());
    }

    // A script's DELETE or DROP TABLE of a large table is one step of SQLite no Stop reaches
    // unless its rows go one at a time: asked to stop as soon as the host is asked, the
    // statement ends there, and the table keeps every row, whatever transaction was open.
    void stoppedDeletionLeavesTheTable_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("delete") << "Print SQLExecute(\"delete from BIG\")";
        QTest::newRow("drop") << "Print SQLExecute(\"drop table BIG\")";
        QTest::newRow("delete after another change")
            << "Call SQLExecute(\"update BIG set V = 'b' where ID = 1\")\nPrint SQLExecute(\"delete from BIG\")";
        QTest::newRow("drop in the script's transaction")
            << "Call SQLExecute(\"BEGIN\")\nPrint SQLExecute(\"drop table BIG\")";
    }
    void stoppedDeletionLeavesTheTable()
    {
        QFETCH(QString, source);
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.db().SQLExecute(QStringLiteral("create table BIG (ID integer primary key, V text)")));
        QVERIFY(db.db().SQLExecute(QStringLiteral("create index BIGV on BIG (V)")));
        QVERIFY(db.db().SQLExecute(
            QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 from c where x < 300000) "
                           "insert into BIG select x, hex(randomblob(8)) from c")));
        QVERIFY(db.db().Commit());
        scripting::HeadlessHost host;
        host.duringWork = [] { return true; };
        const ScriptRun run = RunScript(host, source);
        QVERIFY2(run.output().contains(u"interrupted"), qPrintable(run.output()));
        QCOMPARE(run.unsaved, QString());
        QCOMPARE(count(db.db(), QStringLiteral("select count(*) from BIG where V <> 'b'")), 300000);
    }

    // A script's GROUP BY too large for SQLite's memory sorts in temporary files: they lie beside
    // the database, never in the system's temporary folder, and count with the run's memory,
    // so past the budget's room the run ends with error 5 instead of filling the disk.
    void temporaryFilesStayInTheDataFolderAndBounded()
    {
        ScopedPrompter prompter;
        FixtureDatabase db;
        scripting::HeadlessHost host;
        QSet<QString> folders; // of SQLite's temporary files the process holds open
        host.duringWork = [&] {
            for (const OpenSqliteTempFile &file : OpenSqliteTempFiles())
                folders.insert(file.folder);
            return false;
        };
        const ScriptRun run = RunScript(host,
                                        QStringLiteral("Print SQLSelect(\"with recursive c(x) as (select 1 union all "
                                                       "select x + 1 from c where x < 400000) select count(*) from "
                                                       "(select hex(randomblob(16)) as k from c group by k)\")"),
                                        0, 8 * 1024 * 1024);
        QCOMPARE(folders, QSet<QString>{QFileInfo(db.path()).absolutePath()});
        QCOMPARE(run.runtimeNumber, 5);
    }

    // A transaction the script began itself is kept only when the run reaches its end; ended
    // by a run-time error it is undone. What the script committed, and the changes of a run
    // that began no transaction, are kept as before.
    void halfAChangeIsUndone_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("left");
        const QString fail = QStringLiteral("\nDim a() As Integer\nPrint a(5)");
        const QString remove =
            QStringLiteral("Call SQLExecute(\"delete from L001 where DRAWDATE > '2020-01-05'\")");
        QTest::newRow("begun, then an error")
            << QStringLiteral("Call SQLExecute(\"BEGIN\")\n") + remove + fail << 10;
        QTest::newRow("a savepoint, then an error")
            << QStringLiteral("Call SQLExecute(\"savepoint s\")\n") + remove + fail << 10;
        QTest::newRow("begun and committed, then an error")
            << QStringLiteral("Call SQLExecute(\"BEGIN\")\n") + remove +
                   QStringLiteral("\nCall SQLExecute(\"COMMIT\")") + fail
            << 5;
        QTest::newRow("begun, to the end") << QStringLiteral("Call SQLExecute(\"BEGIN\")\n") + remove << 5;
        QTest::newRow("no transaction begun, then an error") << remove + fail << 5;
    }
    void halfAChangeIsUndone()
    {
        QFETCH(QString, source);
        QFETCH(int, left);
        ScopedPrompter prompter;
        FixtureDatabase db;
        addLottery(db, 10);
        scripting::HeadlessHost host;
        const ScriptRun run = RunScript(host, source);
        QCOMPARE(run.unsaved, QString());
        QVERIFY(!db.db().InTransaction());
        QCOMPARE(count(db.db(), QStringLiteral("select count(*) from L001")), left);
    }

    // A DEFAULT runs whenever a row is added later, by the script or by the program: it calls
    // only functions of the allow-list, checked when the table is made, as CHECK is. A refused
    // table is not left behind, and what the run did before it stays.
    void defaultsPassTheAllowList_data()
    {
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("function");
        QTest::newRow("a patch of two objects") << ""
                                                << "create table T (a, b default (json_patch('{}', '{}')))"
                                                << "json_patch";
        QTest::newRow("inside the script's own transaction")
            << "BEGIN"
            << "CREATE TABLE T (a DEFAULT (sqlite_source_id()))"
            << "sqlite_source_id";
        QTest::newRow("a temporary table") << ""
                                           << "create temp table T (a default (load_extension('x')))"
                                           << "load_extension";
        QTest::newRow("among allowed ones") << "SAVEPOINT s"
                                            << "create table T (a default (abs(-1)), b default "
                                               "(upper(json_quote('x'))), c default current_time)"
                                            << "json_quote";
    }
    void defaultsPassTheAllowList()
    {
        QFETCH(QString, begin);
        QFETCH(QString, statement);
        QFETCH(QString, function);
        ScopedPrompter prompter;
        FixtureDatabase db;
        scripting::HeadlessHost host;
        const ScriptRun run = RunScript(
            host,
            QStringLiteral("Call SQLExecute(\"%1\")\n"
                           "Print SQLExecute(\"create table K (x default (abs(-2)), y default 'y', "
                           "z default current_timestamp)\")\n"
                           "Print \"[\" & SQLExecute(\"%2\") & \"]\"\n"
                           "Print SQLSelect(\"select count(*) from sqlite_master where name = 'T'\")\n"
                           "Print SQLSelect(\"select count(*) from temp.sqlite_master where name = 'T'\")\n"
                           "Print SQLExecute(\"insert into K default values\")")
                .arg(begin, statement));
        QCOMPARE(run.output(), QStringLiteral("OK\n[]\n0\n\n0\n\nOK"));
        QCOMPARE(
            prompter->messages(),
            QStringList{
                QStringLiteral("The SQL function %1 is not for scripts. (error code 41C)").arg(function)});
        QCOMPARE(count(db.db(), QStringLiteral("select count(*) from K where x = 2")), 1);
    }

    // No table, view or index of a script takes a name the program owns or may create: the
    // shared tables and their indices, the drawing tables (of the program's forms, and those
    // LOTTERIES and the catalogue name) with their drawing-time indices, the scratch tables. The
    // program would read the script's object in its place, or fail to make its own. Nothing of
    // the refused statement runs; the script's other names stay free.
    void programNamesRefused_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("name");
        QTest::newRow("a view as a catalogue lottery's table") << "create view D001 as select 1"
                                                               << "D001";
        QTest::newRow("a view as the next drawing table") << "create view l002 as select 1"
                                                          << "l002";
        QTest::newRow("a table as one, made from a query") << "create table V010 as select 1 as x"
                                                           << "V010";
        QTest::newRow("a shared table") << "create table if not exists LotDef (x)"
                                        << "LotDef";
        QTest::newRow("the wheel table") << "create table if not exists \"WHEELS\" (x)"
                                         << "WHEELS";
        QTest::newRow("a temporary view") << "create temp view L005 as select 1"
                                          << "L005";
        QTest::newRow("a scratch table") << "create table TEMP000000000001 (x)"
                                         << "TEMP000000000001";
        QTest::newRow("a drawing-time index") << "create index L003_DRAWTIME on K (x)"
                                              << "L003_DRAWTIME";
        QTest::newRow("an index of LOTTERIES") << "create table lotid (x)"
                                               << "lotid";
        QTest::newRow("a table LOTTERIES names") << "create view Zed as select 1"
                                                 << "Zed";
        QTest::newRow("a table the catalogue names") << "create table Kat9 (x)"
                                                     << "Kat9";
        QTest::newRow("a table renamed") << "alter table K rename to L007"
                                         << "L007";
    }
    void programNamesRefused()
    {
        QFETCH(QString, statement);
        QFETCH(QString, name);
        ScopedPrompter prompter;
        FixtureDatabase db;
        FixtureDatabase::Lottery zed(QStringLiteral("Zed lotto"), QStringLiteral("Zed"));
        QVERIFY(db.addLottery(zed));
        QVERIFY(db.db().SQLExecute(QStringLiteral("drop table Zed")));
        QVERIFY(db.db().SQLExecute(QStringLiteral(
            "insert into LOTDEF (LOTID, LOTTERYTABLE, LOTTERYNAME) values ('K9', 'Kat9', 'K')")));
        QVERIFY(db.db().Commit());
        scripting::HeadlessHost host;
        const ScriptRun run =
            RunScript(host, QStringLiteral("Print SQLExecute(\"create table K (x)\")\n"
                                           "Print \"[\" & SQLExecute(\"%1\") & \"]\"\n"
                                           "Print SQLExecute(\"create table A1 (x)\")\n"
                                           "Print SQLExecute(\"create view W as select 1\")")
                                .arg(QString(statement).replace(u'"', QLatin1String("\"\""))));
        QCOMPARE(run.output(), QStringLiteral("OK\n[]\nOK\nOK"));
        QCOMPARE(
            prompter->messages(),
            QStringList{QStringLiteral("A script may not make a table, view or index named %1: the program "
                                       "keeps that name for its own tables. (error code 41C)")
                            .arg(name)});
        QCOMPARE(count(db.db(), QStringLiteral("select count(*) from sqlite_master where name = 'K'")), 1);
        const bool programs =
            QStringList{QStringLiteral("lotid"), QStringLiteral("LotDef"), QStringLiteral("WHEELS")}.contains(
                name); // the program's own
        QCOMPARE(count(db.db(),
                       QStringLiteral("select count(*) from sqlite_master where name like '%1'").arg(name)),
                 programs ? 1 : 0);
    }

    // The program's tables keep the program's form: a script changes their rows, never their
    // schema. No index is added to them, no ALTER changes them, and no row of LOTTERIES or the
    // catalogue comes to name a table or view that is not of a drawing table's form (its CHECK,
    // its index or the view's query would run at every drawing the program stores, and a new
    // lottery would take the script's table for its own). The refused statement leaves nothing,
    // in the script's own transaction too, and the run goes on.
    void programTablesKeepTheirForm_data()
    {
        QTest::addColumn<QString>("setUp"); // statements that pass, one a line
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("told");
        const QString index = QStringLiteral("A script may not add an index to %1: the program's tables keep "
                                             "the form the program gave them.");
        const QString alter =
            QStringLiteral("ALTER TABLE of %1 is not for scripts: the program's tables keep "
                           "the form the program gave them.");
        const QString named =
            QStringLiteral("A row of LOTTERIES or LOTDEF may name as its drawing table only "
                           "one of the form the program makes, and %1 is not: %2.");
        const QString remake = QStringLiteral("; Optimize Database makes it again as the program does");
        const auto dropIndex = [](const QString &index) {
            return QStringLiteral("its index %1 is not one the program makes; the statement drop index \"%1\" in "
                                  "the SQL Interface removes it")
                .arg(index);
        };
        QTest::newRow("a partial index on a drawing table")
            << ""
            << "create index P on L001 (DRAWDATE) where DRAWDATE > '2014-04-11' and "
               "length(hex(zeroblob(N1 * 2000000))) > 0"
            << index.arg(QStringLiteral("L001"));
        QTest::newRow("an expression index on LOTTERIES")
            << ""
            << "create index E on lotteries (length(hex(zeroblob(1000))))"
            << index.arg(QStringLiteral("LOTTERIES"));
        QTest::newRow("a plain index on the catalogue, in the script's transaction")
            << "BEGIN"
            << "create index S2 on LOTDEF (URL)" << index.arg(QStringLiteral("LOTDEF"));
        QTest::newRow("an index on the wheels")
            << ""
            << "create unique index W2 on \"wheels\" (wheeldesc)" << index.arg(QStringLiteral("wheels"));
        QTest::newRow("a column with a default on an emptied catalogue")
            << "delete from LOTDEF"
            << "alter table LOTDEF add column Z default (zeroblob(100000000))"
            << alter.arg(QStringLiteral("LOTDEF"));
        QTest::newRow("a column on a drawing table")
            << ""
            << "alter table L001 add column N7 integer" << alter.arg(QStringLiteral("L001"));
        QTest::newRow("an index of LOTTERIES dropped")
            << ""
            << "drop index LOTID"
            << "A script may not drop the index LOTID of LOTTERIES: the program's tables keep the form the "
               "program gave them.";
        QTest::newRow("LOTTERIES renamed")
            << ""
            << "alter table LOTTERIES rename to OLD" << alter.arg(QStringLiteral("LOTTERIES"));
        QTest::newRow("a table with a CHECK named by LOTTERIES")
            << "create table QQ (DRAWDATE text primary key, DRAWTIME text, N1 integer, N2 integer, N3 "
               "integer, "
               "N4 integer, N5 integer, N6 integer check (length(printf('%.*c', 1000000, 'x')) > 0))"
            << "update LOTTERIES set LOTTERYTABLE = 'QQ' where LOTTERYTABLE = 'L001'"
            << named.arg(QStringLiteral("QQ"),
                         QStringLiteral("SQLite keeps its definition as \"…N6 integer check (length(printf('%.*c', "
                                        "1000000,…\" where the program writes \"…N6 integer)\"") +
                             remake);
        QTest::newRow("a script's table named by the catalogue, in the script's transaction")
            << "BEGIN\ncreate table QQ (x)"
            << "update LOTDEF set LOTTERYTABLE = 'QQ'"
            << named.arg(QStringLiteral("QQ"),
                         QStringLiteral("its columns are X where a drawing table has DRAWDATE, "
                                        "DRAWTIME, N1, N2, …"));
        QTest::newRow("an endless view named by a new lottery")
            << "create view QV as with recursive c(x) as (select 1 union all select x + 1 from c) select * "
               "from c"
            << "insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME) values ('QV', 'QV', 'Q')"
            << named.arg(QStringLiteral("QV"), QStringLiteral("it is a view, not a table"));
        QTest::newRow("a drawing table's index on an expression")
            << "create table QI (DRAWDATE text primary key, DRAWTIME text, N1 integer)\n"
               "create index QIX on QI (hex(zeroblob(N1 * 1000)))"
            << "insert into LOTDEF (LOTID, LOTTERYTABLE, LOTTERYNAME, NUMBERSDRAWN) values ('QI', 'QI', 'Q', "
               "1)"
            << named.arg(QStringLiteral("QI"), dropIndex(QStringLiteral("QIX")));
        // A drawing table is exactly the program's, whatever else would have passed a list of
        // refused forms: its indices, each column's declaration, the table's own clauses.
        const QString ta = QStringLiteral("create table TA (DRAWDATE text primary key, DRAWTIME text, %1)");
        const QString nameTa =
            QStringLiteral("update LOTTERIES set LOTTERYTABLE = 'TA' where LOTTERYTABLE = 'L001'");
        QTest::newRow("plain indices made before the naming")
            << ta.arg(QStringLiteral("N1 integer")) +
                   QStringLiteral("\ncreate index TA1 on TA (N1)\ncreate index "
                                  "TA2 on TA (DRAWTIME, N1)")
            << "update LOTDEF set LOTTERYTABLE = 'TA'"
            << named.arg(QStringLiteral("TA"), dropIndex(QStringLiteral("TA1")));
        QTest::newRow("a drawing-time index of another form")
            << ta.arg(QStringLiteral("N1 integer")) +
                   QStringLiteral("\ncreate index TA_DRAWTIME on TA (DRAWTIME desc)")
            << nameTa
            << named.arg(QStringLiteral("TA"), dropIndex(QStringLiteral("TA_DRAWTIME")));
        QTest::newRow("a number that ignores a repeat")
            << ta.arg(QStringLiteral("N1 integer unique on conflict ignore")) << nameTa
            << named.arg(QStringLiteral("TA"), QStringLiteral("it declares N1 UNIQUE") + remake);
        QTest::newRow("a key of whole numbers")
            << "create table TA (DRAWDATE integer primary key, DRAWTIME text, N1 integer)" << nameTa
            << named.arg(QStringLiteral("TA"),
                         QStringLiteral("SQLite reads its column DRAWDATE as of type \"INTEGER\" where the "
                                        "program's is TEXT"));
        QTest::newRow("a collation") << ta.arg(QStringLiteral("N1 integer collate nocase")) << nameTa
                                     << named.arg(QStringLiteral("TA"),
                                                  QStringLiteral("SQLite keeps its definition as \"…N1 integer "
                                                                 "collate nocase)\" where the program writes "
                                                                 "\"…N1 integer)\"") +
                                                      remake);
        QTest::newRow("a constraint in the column list")
            << ta.arg(QStringLiteral("N1 integer, unique (N1, DRAWTIME)")) << nameTa
            << named.arg(QStringLiteral("TA"), QStringLiteral("it declares N1, DRAWTIME UNIQUE") + remake);
        QTest::newRow("without rowid")
            << ta.arg(QStringLiteral("N1 integer")) + QStringLiteral(" without rowid") << nameTa
            << named.arg(QStringLiteral("TA"), QStringLiteral("it is a table WITHOUT ROWID") + remake);
        // A space SQLite does not take for one joins the type and the key: no key, where the
        // import counts on the key to find a drawing stored already.
        QTest::newRow("a key SQLite does not read, after U+00A0")
            << QStringLiteral("create table TA (DRAWDATE text\u00A0primary key, DRAWTIME text, N1 integer)") << nameTa
            << named.arg(QStringLiteral("TA"), QStringLiteral("SQLite reads its column DRAWDATE as of type "
                                                              "\"text\u00A0primary key\" where the program's is TEXT"));
        QTest::newRow("a temporary view named by LOTTERIES")
            << "create temp view QT as with recursive c(x) as (select 1 union all select x + 1 from c) "
               "select x as "
               "DRAWDATE from c"
            << "update LOTTERIES set LOTTERYTABLE = 'QT' where LOTTERYTABLE = 'L001'"
            << named.arg(QStringLiteral("QT"),
                         QStringLiteral("a temporary view of that name stands beside it"));
        QTest::newRow("a temporary table, then a table of the program's form")
            << "create temp table QT (x)\ncreate table QT (DRAWDATE text primary key, DRAWTIME text, N1 "
               "integer)"
            << "update LOTDEF set LOTTERYTABLE = 'QT'"
            << named.arg(QStringLiteral("QT"),
                         QStringLiteral("a temporary table of that name stands beside it"));
        // The other order: once named, the name is the program's.
        QTest::newRow("a temporary view made after the naming")
            << "update LOTDEF set LOTTERYTABLE = 'QT'"
            << "create temp view QT as with recursive c(x) as (select 1 union all select x + 1 from c) select x as "
               "DRAWDATE from c"
            << "A script may not make a table, view or index named QT: the program keeps that name for its own "
               "tables.";
        QTest::newRow("an index made after the naming")
            << ta.arg(QStringLiteral("N1 integer")) + QStringLiteral("\nupdate LOTDEF set LOTTERYTABLE = 'TA'")
            << "create index TA1 on TA (N1)" << index.arg(QStringLiteral("TA"));
        for (const char *own : {"sqlite_master", "sqlite_stmt", "dbstat", "SQLITE_SCHEMA"})
            QTest::newRow(own)
                << ""
                << QStringLiteral("update LOTTERIES set LOTTERYTABLE = '%1' where LOTTERYTABLE = 'L001'")
                       .arg(QLatin1String(own))
                << named.arg(QLatin1String(own),
                             QStringLiteral("it is one SQLite provides, not a table of the database"));
    }
    void programTablesKeepTheirForm()
    {
        QFETCH(QString, setUp);
        QFETCH(QString, statement);
        QFETCH(QString, told);
        ScopedPrompter prompter;
        FixtureDatabase db;
        addLottery(db, 10);
        QVERIFY(db.db().SQLExecute(QStringLiteral(
            "insert into LOTDEF (LOTID, LOTTERYTABLE, LOTTERYNAME) values ('K9', 'Kat9', 'K')")));
        QVERIFY(db.db().Commit());
        const auto form = [&db] {
            return count(db.db(),
                         QStringLiteral("select count(*) from sqlite_master where lower(tbl_name) in "
                                        "('lotteries', 'lotdef', 'wheels', 'l001')")) *
                       1000 +
                   count(db.db(), QStringLiteral("select count(*) from pragma_table_info('LOTDEF')")) * 100 +
                   count(db.db(), QStringLiteral("select count(*) from pragma_table_info('L001')"));
        };
        const int before = form();
        const auto names = [&db] {
            QStringList list;
            if (const auto rs = db.db().SQLSelect(QStringLiteral(
                    "select LOTTERYTABLE from LOTTERIES union all select LOTTERYTABLE from LOTDEF")))
                for (const auto &row : rs->rows())
                    list << row.at(0).toString();
            return list;
        };
        const QStringList namedBefore = names();
        QString source;
        for (const QString &line : setUp.split(u'\n', Qt::SkipEmptyParts))
            source += QStringLiteral("Print SQLExecute(\"%1\")\n")
                          .arg(QString(line).replace(u'"', QLatin1String("\"\"")));
        source += QStringLiteral("Print \"[\" & SQLExecute(\"%1\") & \"]\"\n"
                                 "Print SQLExecute(\"create table A1 (x)\")")
                      .arg(QString(statement).replace(u'"', QLatin1String("\"\"")));
        scripting::HeadlessHost host;
        const ScriptRun run = RunScript(host, source);
        const int setUps = int(setUp.split(u'\n', Qt::SkipEmptyParts).size());
        QCOMPARE(run.output(),
                 (QStringList(setUps, QStringLiteral("OK")) << QStringLiteral("[]") << QStringLiteral("OK"))
                     .join(u'\n'));
        QCOMPARE(prompter->messages(), QStringList{told + QStringLiteral(" (error code 41C)")});
        QCOMPARE(run.unsaved, QString());
        QCOMPARE(form(), before);
        if (!setUp.contains(QLatin1String("LOTDEF")))
            QCOMPARE(names(), namedBefore);
        QCOMPARE(count(db.db(), QStringLiteral("select count(*) from sqlite_master where name = 'A1'")), 1);
    }

    // A DROP does what it says: the table, view or index goes (SQLite asks for the delete of a
    // table's rows, which the rows' going one at a time must not turn into a drop of nothing),
    // and its name is free again. A drop of an index frees its pages without writing them, so a
    // large index goes within the statement's bound of temporary storage.
    void dropsWhatItSays_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("again");
        QTest::newRow("a table with rows") << "drop table QD"
                                           << "QD"
                                           << "create table QD (x)";
        QTest::newRow("a table in the script's transaction") << "drop table if exists qd"
                                                             << "QD"
                                                             << "create table QD (y)";
        QTest::newRow("a view") << "drop view QV"
                                << "QV"
                                << "create view QV as select 2";
        QTest::newRow("a temporary table") << "drop table temp.QT"
                                           << "QT"
                                           << "create temp table QT (x)";
        QTest::newRow("a large index") << "drop index QDV"
                                       << "QDV"
                                       << "create index QDV on QT (x)";
    }
    void dropsWhatItSays()
    {
        QFETCH(QString, statement);
        QFETCH(QString, name);
        QFETCH(QString, again);
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.db().SQLExecute(QStringLiteral("create table QD (ID integer primary key, V text)")));
        QVERIFY(db.db().SQLExecute(
            QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 from c where x < 200000) "
                           "insert into QD select x, hex(randomblob(16)) from c")));
        QVERIFY(db.db().SQLExecute(QStringLiteral("create index QDV on QD (V)")));
        QVERIFY(db.db().SQLExecute(QStringLiteral("create view QV as select 1")));
        QVERIFY(db.db().Commit());
        scripting::HeadlessHost host;
        const QString begin = QString::fromLatin1(QTest::currentDataTag()).contains(u"transaction")
                                  ? QStringLiteral("Call SQLExecute(\"BEGIN\")\n")
                                  : QString();
        // The index's pages, written, would take some 12 MB of the statement journal.
        const ScriptRun run =
            RunScript(host,
                      begin + QStringLiteral("Call SQLExecute(\"create temp table QT (x)\")\n"
                                             "Print SQLExecute(\"%1\")\n"
                                             "Print SQLSelect(\"select count(*) from sqlite_master "
                                             "where name = '%2'\")\n"
                                             "Print SQLSelect(\"select count(*) from "
                                             "temp.sqlite_master where name = '%2'\")\n"
                                             "Print SQLExecute(\"%3\")")
                                  .arg(statement, name, again),
                      0, 6 * 1024 * 1024);
        QCOMPARE(run.output(), QStringLiteral("OK\n0\n\n0\n\nOK"));
        QCOMPARE(prompter->messages(), QStringList());
        QCOMPARE(run.unsaved, QString());
    }

    // A text of more than one statement runs none of them and says so; one statement followed
    // by semicolons, blanks or comments runs as before.
    void severalStatementsRefused_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("runs");
        QTest::newRow("two tables") << "SQLExecute"
                                    << "create table A1(x); create table A2(x)" << false;
        QTest::newRow("a query, then a drop") << "SQLSelect"
                                              << "select 1; drop table L001" << false;
        QTest::newRow("a second after a comment") << "SQLExecute"
                                                  << "create table A1(x); /* c */ drop table L001" << false;
        QTest::newRow("a trailing semicolon") << "SQLExecute"
                                              << "create table A1(x);" << true;
        QTest::newRow("a comment left open") << "SQLExecute"
                                             << "create table A1(x); /* to the end" << true;
        QTest::newRow("semicolons and comments")
            << "SQLSelect"
            << "create table A1(x) ; ; -- done\" & Chr(10) & \" /* c */ ;" << true;
    }
    void severalStatementsRefused()
    {
        QFETCH(QString, call);
        QFETCH(QString, text);
        QFETCH(bool, runs);
        ScopedPrompter prompter;
        FixtureDatabase db;
        addLottery(db, 3);
        scripting::HeadlessHost host;
        const ScriptRun run =
            RunScript(host, QStringLiteral("Print \"[\" & %1(\"%2\" & Chr(10)) & \"]\"").arg(call, text));
        QCOMPARE(
            count(db.db(), QStringLiteral("select count(*) from sqlite_master where name in ('A1', 'A2')")),
            runs ? 1 : 0);
        QCOMPARE(count(db.db(), QStringLiteral("select count(*) from L001")), 3);
        if (runs) {
            QCOMPARE(prompter->messages(), QStringList());
            return;
        }
        QCOMPARE(run.output(), QStringLiteral("[]"));
        QCOMPARE(
            prompter->messages(),
            QStringList{QStringLiteral("The text holds more than one statement, and a script's SQL runs one "
                                       "at a time: nothing of it ran. (error code %1)")
                            .arg(call == QLatin1String("SQLExecute") ? QStringLiteral("41C")
                                                                     : QStringLiteral("407"))});
    }

    // SQLite takes the text to end at a Chr(0): such a text is refused for it, not told as
    // holding a second statement, and nothing of it runs.
    void nulCharacterRefused_data()
    {
        QTest::addColumn<QString>("call");
        QTest::newRow("a query") << "SQLSelect(\"select 1\" & Chr(0))";
        QTest::newRow("a table, then a drop") << "SQLExecute(\"create table A1(x)\" & Chr(0) & \"; drop table L001\")";
    }
    void nulCharacterRefused()
    {
        QFETCH(QString, call);
        ScopedPrompter prompter;
        FixtureDatabase db;
        addLottery(db, 3);
        scripting::HeadlessHost host;
        const ScriptRun run = RunScript(host, QStringLiteral("Print \"[\" & %1 & \"]\"").arg(call));
        QCOMPARE(run.output(), QStringLiteral("[]"));
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY2(prompter->messages().at(0).startsWith(
                     QStringLiteral("The statement's text holds the character Chr(0), where SQLite would take the "
                                    "text to end: nothing of it ran.")),
                 qPrintable(prompter->messages().at(0)));
        QCOMPARE(count(db.db(), QStringLiteral("select count(*) from sqlite_master where name = 'A1'")), 0);
        QCOMPARE(count(db.db(), QStringLiteral("select count(*) from L001")), 3);
    }

    // What a statement's text may cost is bounded before and while SQLite reads it: a text past
    // its length is refused unread, and the memory reading it takes counts toward the
    // statement's bound and the run's budget, so a long VALUES list ends with run-time error 5
    // at once. The run goes on after either.
    void statementTextBounded_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<QString>("told");
        const QString memory =
            QStringLiteral("5: The statement needs more than the 16,777,216 bytes of memory");
        QTest::newRow("a text past its length")
            << 600000 << qint64(0) << "5: The statement's text is longer than 2,097,152 bytes";
        QTest::newRow("a list within its length") << 200000 << qint64(0) << memory;
        QTest::newRow("a list under a small budget") << 20000 << qint64(4 * 1024 * 1024) << "";
    }
    void statementTextBounded()
    {
        QFETCH(int, rows);
        QFETCH(qint64, budget);
        QFETCH(QString, told);
        ScopedPrompter prompter;
        FixtureDatabase db;
        scripting::HeadlessHost host;
        const ScriptRun run =
            RunScript(host,
                      QStringLiteral("Dim s As String = \"select count(*) from (values (1)%1)\"\n"
                                     "Try\n"
                                     "  Print SQLSelect(s)\n"
                                     "Catch e\n"
                                     "  Print e.ErrorNumber & \": \" & e.Message\n"
                                     "End Try\n"
                                     "Print \"after\"")
                          .arg(QStringLiteral(",(1)").repeated(rows)),
                      0, budget);
        if (budget > 0) { // past the run's budget: the run ends
            QCOMPARE(run.runtimeNumber, 5);
            QCOMPARE(run.printed, QStringList());
            return;
        }
        QCOMPARE(run.printed.size(), 2);
        QVERIFY2(run.printed.at(0).startsWith(told), qPrintable(run.printed.at(0)));
        QCOMPARE(run.printed.at(1), QStringLiteral("after"));
    }

    // A script's write of LOTTERIES leaves its rows standing to each other as the program keeps
    // them, whether it inserts, updates or upserts: each drawing table one row's in any letter
    // case (Clear and Delete of a second row would empty or drop the first one's table), each
    // name one row's, and a member of a virtual lottery a plain lottery naming it exactly (a
    // refill of a virtual lottery that is its own member doubles its rows). What breaks them is
    // undone and told; what keeps them passes.
    void lotteriesKeepTheirRelations_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("told"); // empty: it passes
        const QString undone =
            QStringLiteral("The change of LOTTERIES was undone, since %1. (error code 41C)");
        const QString shared =
            undone.arg(QStringLiteral("\"%1\" names the drawing table %2 and \"%3\" names it as \"%4\": a "
                                      "drawing table belongs to one lottery"));
        QTest::newRow("a second row of a table in other letter case")
            << "insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE, NUMBERSDRAWN, "
               "MAXPOOLNUMBER) "
               "values ('l001', 'S1', 'Shadow', 'L', 6, 49)"
            << shared.arg(QStringLiteral("Lotto"), QStringLiteral("L001"), QStringLiteral("Shadow"),
                          QStringLiteral("l001"));
        // Read as text, as every reader and a backup take it, binary data names the same table.
        QTest::newRow("a second row of a table as binary data")
            << "insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE, NUMBERSDRAWN, "
               "MAXPOOLNUMBER) values (cast('L001' as blob), 'S1', 'Shadow', 'L', 6, 49)"
            << shared.arg(QStringLiteral("Lotto"), QStringLiteral("L001"), QStringLiteral("Shadow"),
                          QStringLiteral("L001"));
        QTest::newRow("a row updated onto another's table")
            << "update LOTTERIES set LOTTERYTABLE = 'l002' where LOTTERYTABLE = 'L001'"
            << shared.arg(QStringLiteral("Lotto"), QStringLiteral("l002"), QStringLiteral("Lotto B"),
                          QStringLiteral("L002"));
        QTest::newRow("an upsert onto another's table")
            << "insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME) values ('L002', 'X', 'X') "
               "on conflict(LOTTERYTABLE) do update set LOTTERYTABLE = 'l003'"
            << shared.arg(QStringLiteral("Lotto B"), QStringLiteral("l003"), QStringLiteral("Lotto C"),
                          QStringLiteral("L003"));
        QTest::newRow("a second lottery of a name")
            << "update LOTTERIES set LOTTERYNAME = 'Lotto' where LOTTERYTABLE = 'L003'"
            << undone.arg(QStringLiteral("two lotteries are named \"Lotto\" (of the drawing tables L001 and "
                                         "L003): a name belongs to one lottery"));
        // A name and a LOTID, letter case aside, as a backup holds them: a restore of two would
        // find one lottery where it looks for the other.
        const QString caseApart = QStringLiteral(", which differ only in letter case");
        const QString names = undone.arg(
            QStringLiteral("two lotteries are named \"%1\" and \"%2\" (of the drawing tables %3 and "
                           "%4)") +
            caseApart + QStringLiteral(": a name belongs to one lottery"));
        QTest::newRow("a name in other letter case, inserted")
            << "insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE, NUMBERSDRAWN, "
               "MAXPOOLNUMBER) "
               "values ('L005', 'L005', 'lotto', 'L', 6, 49)"
            << names.arg(QStringLiteral("Lotto"), QStringLiteral("lotto"), QStringLiteral("L001"),
                         QStringLiteral("L005"));
        QTest::newRow("a name in other letter case, updated")
            << "update LOTTERIES set LOTTERYNAME = 'LOTTO' where LOTTERYTABLE = 'L003'"
            << names.arg(QStringLiteral("Lotto"), QStringLiteral("LOTTO"), QStringLiteral("L001"),
                         QStringLiteral("L003"));
        QTest::newRow("a name in other letter case, upserted")
            << "insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME) values ('L002', 'X', 'X') "
               "on conflict(LOTTERYTABLE) do update set LOTTERYNAME = 'LOTTO c'"
            << names.arg(QStringLiteral("LOTTO c"), QStringLiteral("Lotto C"), QStringLiteral("L002"),
                         QStringLiteral("L003"));
        const QString ids = undone.arg(QStringLiteral("\"%1\" and \"%2\" have the LOTIDs \"%3\" and \"%4\"") +
                                       caseApart + QStringLiteral(": a LOTID belongs to one lottery"));
        QTest::newRow("a LOTID in other letter case, inserted")
            << "insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE, NUMBERSDRAWN, "
               "MAXPOOLNUMBER) "
               "values ('L005', 'l001', 'Lotto E', 'L', 6, 49)"
            << ids.arg(QStringLiteral("Lotto"), QStringLiteral("Lotto E"), QStringLiteral("L001"),
                       QStringLiteral("l001"));
        QTest::newRow("a LOTID in other letter case, updated")
            << "update LOTTERIES set LOTID = 'l002' where LOTTERYTABLE = 'L003'"
            << ids.arg(QStringLiteral("Lotto B"), QStringLiteral("Lotto C"), QStringLiteral("L002"),
                       QStringLiteral("l002"));
        QTest::newRow("a LOTID in other letter case, upserted")
            << "insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME) values ('L002', 'X', 'X') "
               "on conflict(LOTTERYTABLE) do update set LOTID = 'v004'"
            << ids.arg(QStringLiteral("Lotto B"), QStringLiteral("Lotto BC"), QStringLiteral("v004"),
                       QStringLiteral("V004"));
        // A backup writes a missing LOTID as the empty one, which a restore's index takes once.
        QTest::newRow("two lotteries without a LOTID")
            << "insert into LOTTERIES (LOTTERYTABLE, LOTTERYNAME, TABLETYPE, NUMBERSDRAWN, MAXPOOLNUMBER) "
               "values ('L005', 'Lotto E', 'L', 6, 49), ('L006', 'Lotto F', 'L', 6, 49)"
            << undone.arg(
                   QStringLiteral("\"Lotto E\" and \"Lotto F\" have no LOTID, which a backup writes as the "
                                  "same empty one: a LOTID belongs to one lottery"));
        // A row is no other row: a lottery may take its own name in other letter case. Only the
        // letters A to Z have a case to the rule, as to SQLite: "É" and "é" are two letters.
        QTest::newRow("a lottery renamed in other letter case")
            << "update LOTTERIES set LOTTERYNAME = 'LOTTO', LOTID = 'l001' where LOTTERYTABLE = 'L001'"
            << "";
        QTest::newRow("names apart in a letter beyond A to Z")
            << "update LOTTERIES set LOTTERYNAME = iif(LOTTERYTABLE = 'L002', 'LOTTÉ', 'lotté') "
               "where LOTTERYTABLE in ('L002', 'L003')"
            << "";
        QTest::newRow("a virtual lottery its own member")
            << "update LOTTERIES set VIRTUALMEMBER = 'V004' where LOTTERYNAME = 'Lotto BC'"
            << undone.arg(
                   QStringLiteral("\"Lotto BC\" is a member of itself: its VIRTUALMEMBER names its own "
                                  "drawing table V004"));
        QTest::newRow("a member of a plain lottery")
            << "update LOTTERIES set VIRTUALMEMBER = 'L001' where LOTTERYTABLE = 'L002'"
            << undone.arg(QStringLiteral("\"Lotto B\" is a member of \"Lotto\" (L001), which is no virtual "
                                         "lottery"));
        QTest::newRow("a member naming its virtual lottery in other letter case")
            << "update LOTTERIES set VIRTUALMEMBER = 'v004' where LOTTERYTABLE = 'L002'"
            << undone.arg(QStringLiteral("\"Lotto B\" is a member of \"v004\", which names the drawing table "
                                         "V004 of \"Lotto BC\" only in other letter case"));
        QTest::newRow("a virtual lottery as a member")
            << "insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE, VIRTUALMEMBER) values "
               "('V005', 'V005', 'Lotto BCD', 'V', 'V004')"
            << undone.arg(QStringLiteral("\"Lotto BCD\" is a virtual lottery, and a virtual lottery is no "
                                         "member of another (its VIRTUALMEMBER is \"V004\")"));
        QTest::newRow("a member of a virtual lottery not there")
            << "update LOTTERIES set VIRTUALMEMBER = 'V009' "
               "where LOTTERYTABLE = 'L001'"
            << "";
        QTest::newRow("a virtual lottery deleted") << "delete from LOTTERIES where LOTTERYTABLE = 'V004'"
                                                   << "";
        // A value no lottery can have is the reader's to refuse, wherever the row is read.
        QTest::newRow("a plain lottery said virtual")
            << "update LOTTERIES set TABLETYPE = 'V' where LOTTERYNAME = 'Lotto'"
            << "";
    }
    void lotteriesKeepTheirRelations()
    {
        QFETCH(QString, statement);
        QFETCH(QString, told);
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(AddLotteryFamily(db));
        const QString all = QStringLiteral("select * from LOTTERIES order by rowid");
        const auto rows = [&] {
            QStringList list;
            if (const auto rs = db.db().SQLSelect(all))
                for (const auto &row : rs->rows())
                    for (const QVariant &value : row)
                        list << value.toString();
            return list;
        };
        const QStringList before = rows();
        scripting::HeadlessHost host;
        // In the script's own transaction the refused statement alone is undone.
        const ScriptRun run = RunScript(host, QStringLiteral("Print SQLExecute(\"begin\")\n"
                                                             "Print SQLExecute(\"%1\")\n"
                                                             "Print SQLExecute(\"commit\")")
                                                  .arg(statement));
        QCOMPARE(run.unsaved, QString());
        QCOMPARE(prompter->messages(), told.isEmpty() ? QStringList() : QStringList{told});
        QCOMPARE(run.output(), told.isEmpty() ? QStringLiteral("OK\nOK\nOK") : QStringLiteral("OK\n\nOK"));
        if (!told.isEmpty())
            QCOMPARE(rows(), before);
        QCOMPARE(count(db.db(), QStringLiteral("select count(*) from L001")), 3);
    }

    // What an older version let in (two names apart only in letter case) is the reader's to
    // refuse: a statement is undone for what it breaks, so a script may still change the other
    // rows and mend the pair as the reader's message says.
    void aStatementIsRefusedOnlyForWhatItBreaks()
    {
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(AddLotteryFamily(db));
        QVERIFY(db.db().SQLExecute(QStringLiteral(
                    "update LOTTERIES set LOTTERYNAME = 'LOTTO' where LOTTERYTABLE = 'L002'")) &&
                db.db().Commit());
        scripting::HeadlessHost host;
        const ScriptRun run = RunScript(
            host, QStringLiteral(
                      "Print SQLExecute(\"update LOTTERIES set URL = 'x' where LOTTERYTABLE = 'L003'\")\n"
                      "Print SQLExecute(\"update LOTTERIES set LOTTERYNAME = 'lotto' where LOTTERYTABLE = "
                      "'L003'\")\n"
                      "Print SQLExecute(\"update LOTTERIES set LOTTERYNAME = 'new name' where LOTTERYTABLE "
                      "= 'L002'\")"));
        QCOMPARE(run.output(), QStringLiteral("OK\n\nOK"));
        QCOMPARE(
            prompter->messages(),
            QStringList{QStringLiteral(
                "The change of LOTTERIES was undone, since two lotteries are named \"Lotto\" and \"lotto\" "
                "(of "
                "the drawing tables L001 and L003), which differ only in letter case: a name belongs to one "
                "lottery. (error code 41C)")});
        QCOMPARE(count(db.db(), QStringLiteral("select count(*) from LOTTERIES where URL = 'x' and "
                                               "LOTTERYNAME = 'Lotto C'")),
                 1);
        QCOMPARE(
            count(db.db(), QStringLiteral("select count(*) from LOTTERIES where LOTTERYNAME = 'new name'")),
            1);
    }

    // A run may begin its transaction as a writer; a statement SQLite adds of its own (the
    // check of a table's rows when a column is added) is not reported as if the script had
    // written it; a PRAGMA refused inside a query says so, as one written on its own does.
    void refusalsSayWhatTheScriptDid_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("told");
        QTest::newRow("begun as a writer") << "SQLExecute"
                                           << "BEGIN IMMEDIATE"
                                           << "OK"
                                           << "";
        QTest::newRow("begun exclusive") << "SQLExecute"
                                         << "begin exclusive transaction"
                                         << "OK"
                                         << "";
        QTest::newRow("a column added with a CHECK")
            << "SQLExecute"
            << "alter table C add column y check (y is null or y > 0)"
            << ""
            << "ALTER TABLE … ADD COLUMN is not for scripts on a table with a CHECK constraint: SQLite would "
               "check every row of the table in one step that Stop cannot interrupt. (error code 41C)";
        QTest::newRow("a setting changed in a query")
            << "SQLSelect"
            << "select * from pragma_journal_mode('delete')"
            << ""
            << "pragma_journal_mode reads the setting and changes nothing, and an argument names a database; "
               "the "
               "statement failed: unknown database 'delete' (error code 407)";
    }
    void refusalsSayWhatTheScriptDid()
    {
        QFETCH(QString, call);
        QFETCH(QString, statement);
        QFETCH(QString, result);
        QFETCH(QString, told);
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.db().SQLExecute(QStringLiteral("create table C (x check (x > 0))")));
        QVERIFY(db.db().SQLExecute(QStringLiteral("insert into C values (1)")) && db.db().Commit());
        scripting::HeadlessHost host;
        const ScriptRun run = RunScript(host, QStringLiteral("Print \"[\" & %1(\"%2\") & \"]\"\n"
                                                             "Print SQLExecute(\"insert into C values (2)\")")
                                                  .arg(call, statement));
        QCOMPARE(run.output(), QStringLiteral("[%1]\nOK").arg(result));
        QCOMPARE(prompter->messages(), told.isEmpty() ? QStringList() : QStringList{told});
        QCOMPARE(run.unsaved, QString());
        QCOMPARE(count(db.db(), QStringLiteral("select count(*) from C")), 2);
        QCOMPARE(count(db.db(), QStringLiteral("select count(*) from pragma_table_info('C')")), 1);
    }
};

QTEST_MAIN(TestScriptSqlRules)
#include "tst_scriptsqlrules.moc"
