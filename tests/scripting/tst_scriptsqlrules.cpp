#include "platform/Database.h"
#include "scripting/HeadlessHost.h"
#include "support/FixtureDatabase.h"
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
};

QTEST_MAIN(TestScriptSqlRules)
#include "tst_scriptsqlrules.moc"
