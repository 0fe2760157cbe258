#include "platform/Database.h"
#include "scripting/HeadlessHost.h"
#include "scripting/ScriptMainWindow.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptRun.h"
#include "support/ScriptedPrompter.h"

#include <QFileInfo>
#include <QTest>

#include <vector>

using scripting::ScriptMainWindow;

namespace {

// A main window as plain state: each setter does what the real window's handler does that
// matters to the built-ins (and no more), and records the call, so the tests see exactly what
// the built-ins asked of the window.
class FakeMainWindow final : public ScriptMainWindow
{
public:
    QStringList rows;
    QString analysisText, notesText;
    QStringList lotteries{QStringLiteral("(Select lottery from this list)"), QStringLiteral("Lotto")};
    int lottery = 0;
    int starts = 0;
    int choices[4] = {0, 2, 1, 0};
    int choiceCounts[4] = {3, 4, 6, 8};
    QString depth = QStringLiteral("-");
    QDate scopeDate{2020, 1, 1};
    std::vector<bool> on[3] = {std::vector<bool>(7), std::vector<bool>(14), std::vector<bool>(10)};
    std::vector<bool> enabled[3] = {std::vector<bool>(7, true), std::vector<bool>(14, true),
                                    std::vector<bool>(10, true)};
    int deviation = 2;
    QStringList calls;

    QStringList suggestions() const override { return rows; }
    void setSuggestions(const QStringList &r) override { rows = r; }
    QString analysis() const override { return analysisText; }
    QString notes() const override { return notesText; }
    void setNotes(const QString &text) override { notesText = text; }
    int lotteryCount() const override { return int(lotteries.size()); }
    QString lotteryText() const override { return lotteries.at(lottery); }
    void selectLottery(int index) override
    {
        calls << QStringLiteral("lottery %1").arg(index);
        lottery = index;
    }
    bool pressStart() override
    {
        ++starts;
        return startRuns;
    }
    bool startRuns = true; // false: Start refuses the run
    int choiceCount(Choice c) const override { return choiceCounts[int(c)]; }
    int choiceIndex(Choice c) const override { return choices[int(c)]; }
    void setChoiceIndex(Choice c, int index) override
    {
        calls << QStringLiteral("choice %1 %2").arg(int(c)).arg(index);
        choices[int(c)] = index;
    }
    QString depthText() const override { return depth; }
    void setDepthPosition(int position) override
    {
        calls << QStringLiteral("depth %1").arg(position);
        depth = QString::number(position + 1);
    }
    QDate scope() const override { return scopeDate; }
    void setScope(const QDate &date) override { scopeDate = date; }
    int filterCount(Filters g) const override { return int(on[int(g)].size()); }
    bool filterOn(Filters g, int box) const override { return on[int(g)].at(box); }
    bool filterEnabled(Filters g, int box) const override { return enabled[int(g)].at(box); }
    void setFilter(Filters g, int box, bool value) override
    {
        QVERIFY(enabled[int(g)].at(box));
        on[int(g)].at(box) = value;
        // The assertion rule: "Adjacent 2" and "Repeat 1" on clear and disable the rejection
        // boxes they contradict.
        if (g == Filters::Assertion && (box == 0 || box == 1)) {
            const int rejection = box == 0 ? 1 : 12;
            if (value)
                on[1].at(rejection) = false;
            enabled[1].at(rejection) = !value;
        }
    }
    int deviationCount() const override { return 3; }
    bool deviationOn(int button) const override { return button == deviation; }
    void setDeviation(int button) override { deviation = button; }
};

// The lines of a script, joined.
QString lines(std::initializer_list<const char *> list)
{
    QStringList joined;
    for (const char *line : list)
        joined << QString::fromUtf8(line);
    return joined.join(QLatin1Char('\n'));
}

} // namespace

class TestLotteryBuiltins : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The database built-ins over a small lottery: their texts, and every failure told in the
    // result (no dialog), a refused table name included.
    void databaseBuiltins_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("output");

        QTest::newRow("game parameters")
            << lines({"Print GetGameParams(\"L001\")"}) << "6,6,1,49,0,0,0,0,Lotto";
        QTest::newRow("game parameters, no such lottery")
            << lines({"Print \"[\" & GetGameParams(\"L999\") & \"]\""}) << "[]";
        QTest::newRow("game parameters, refused name")
            << lines({"Print \"[\" & GetGameParams(\"L001' or 'a'='a\") & \"]\""}) << "[]";
        QTest::newRow("last drawing") << lines({"Print GetLastDraw(\"l001\")"}) << "2020-01-09";
        QTest::newRow("last drawing, no such table")
            << lines({"Print GetLastDraw(\"x\")"}) << "NO SUCH TABLE ('x')";
        QTest::newRow("last drawing, refused name")
            << lines({"Print GetLastDraw(\"L001 where 1; drop table LOTTERIES\")",
                      "Print GetRecordCount(\"LOTTERIES\")"})
            << "NO SUCH TABLE ('L001 where 1; drop table LOTTERIES')\n1";
        QTest::newRow("record counts")
            << lines({"Print GetRecordCount(\"L001\"), GetRecordCount(\"x\"), GetRecordCount(\"L001\"\"\")"})
            << "3\t0\t0";
        // The built-ins' own statements are not bounded as a script's are: a view, which could run
        // any query there, is not read.
        QTest::newRow("a view is no table")
            << lines({"Print SQLExecute(\"create view W as select * from L001\")",
                      "Print SQLExecute(\"create temp view T as select * from L001\")",
                      "Print GetLastDraw(\"w\"), GetRecordCount(\"W\"), GetRecordCount(\"T\")"})
            << "OK\nOK\nNO SUCH TABLE ('w')\t0\t0";
        // Nor is a table SQLite provides (dbstat walks every page of the file).
        QTest::newRow("SQLite's own tables")
            << lines({"Print GetRecordCount(\"dbstat\"), GetLastDraw(\"sqlite_master\"), "
                      "GetRecordCount(\"sqlite_stmt\")"})
            << "0\tNO SUCH TABLE ('sqlite_master')\t0";
        QTest::newRow("table schema")
            << lines({"Print SQLExecute(\"create table T (A integer primary key, B text)\")",
                      "Print GetTableSchema(\"T\") & \"|\" & GetTableSchema(\"x\") & \"|\" & "
                      "GetTableSchema(\"T;\")"})
            << "OK\nA,INTEGER,True\nB,TEXT,False\n|ERROR|ERROR";
        QTest::newRow("select: TAB between fields, a line end after each record")
            << lines({"Print SQLSelect(\"select DRAWDATE, N1 from L001 order by DRAWDATE limit 2\") & \"|\""})
            << "2020-01-01\t1\n2020-01-05\t8\n|";
        QTest::newRow("select of nothing")
            << lines({"Print \"[\" & SQLSelect(\"select 1 where 0\") & \"]\""}) << "[]";
        QTest::newRow("select, NULL and real fields")
            << lines({"Print SQLSelect(\"select null, 2.5, 'x'\")"}) << "\t2.5\tx\n";
        QTest::newRow("select that fails") << lines({"Print SQLSelect(\"selec 1\")"}) << "RecordSet is NIL.";
        QTest::newRow("execute that fails")
            << lines({"Print SQLExecute(\"insert into nowhere values (1)\")"}) << "no such table: nowhere";
        QTest::newRow("execute, then select what it wrote")
            << lines({"Print SQLExecute(\"update L001 set N1 = ? \")",
                      "Print SQLExecute(\"delete from L001 where DRAWDATE > '2020-01-01'\")",
                      "Print GetRecordCount(\"L001\")"})
            << "Fewer values than the statement has parameters.\nOK\n1";
    }
    void databaseBuiltins()
    {
        QFETCH(QString, source);
        QFETCH(QString, output);
        ScopedPrompter prompter;
        FixtureDatabase db;
        FixtureDatabase::Lottery lotto;
        lotto.name = QStringLiteral("Lotto");
        lotto.table = QStringLiteral("L001");
        QVERIFY(db.addLottery(lotto));
        for (int day = 1; day <= 9; day += 4) // 1, 5 and 9 January
            QVERIFY(db.addDrawing(lotto.table, QStringLiteral("2020-01-0%1").arg(day), QStringLiteral("2100"),
                                  {day == 5 ? 8 : day, 10, 20, 30, 40, 49}));

        scripting::HeadlessHost host;
        const ScriptRun run = RunScript(host, source);
        QCOMPARE(run.compileNumber, 0);
        QCOMPARE(run.runtimeMessage, QString());
        QCOMPARE(run.output(), output);
        QCOMPARE(prompter->requests().size(), 0);
    }

    // SQLExecute commits nothing itself: a run's changes stay its own until the run ends,
    // when they are committed, unless the script commits them itself. A command that runs
    // while the script yields may read them, but can neither commit nor drop them, nor write
    // into them: it is told that a running script holds them.
    void runKeepsItsWritesUntilItEnds()
    {
        ScopedPrompter prompter;
        FixtureDatabase db;
        scripting::HeadlessHost host;
        QVERIFY(db.db().SQLExecute(QStringLiteral("create table T (A)")) && db.db().Commit());
        Database other;
        QVERIFY(other.Connect(db.path(), false));
        QStringList during;
        bool pendingWhileRunning = false;
        {
            scripting::Scripter context(host);
            script::Engine engine;
            engine.setContext(&context);
            // The script waits for the first yield: the "command" run there sets the clipboard.
            engine.setSource(lines({"Print SQLExecute(\"insert into T values (1)\")", "Do While GetClipboard() = \"\"",
                                    "Loop", "Print SQLExecute(\"insert into T values (2)\")"}));
            engine.onYield = [&] {
                if (!during.isEmpty())
                    return;
                host.clipboard = QStringLiteral("yielded");
                pendingWhileRunning = db.db().InTransaction();
                const auto told = [&](bool ok) { during << (ok ? QStringLiteral("done") : db.db().ErrorMessage()); };
                told(db.db().SQLSelect(QStringLiteral("select count(*) from T")) != nullptr);
                told(db.db().SQLExecute(QStringLiteral("insert into T values (3)")));
                told(db.db().Commit());
                told(db.db().Rollback());
            };
            engine.run();
            QVERIFY(pendingWhileRunning);
            QCOMPARE(scripting::ScriptDatabase::FinishRun(GlobalModule::db(), host, false), QString());
        }
        const QString held = QStringLiteral("A script that is still running holds changes to the database that are "
                                            "not saved yet; please try again when it has ended.");
        QCOMPARE(during, (QStringList{QStringLiteral("done"), held, held, held}));
        QVERIFY(!db.db().InTransaction());
        const auto rs = other.SQLSelect(QStringLiteral("select group_concat(A) from T"));
        QVERIFY(rs);
        QCOMPARE(rs->IdxField(1).toString(), QStringLiteral("1,2"));

        QCOMPARE(RunScript(host, QStringLiteral("Print SQLExecute(\"insert into T values (4)\")\n"
                                                "Print SQLExecute(\"commit\")"))
                     .output(),
                 QStringLiteral("OK\nOK"));
        QVERIFY(!db.db().InTransaction());
    }

    // A script's SQL is for the program's database and changes nothing that outlasts the run:
    // statements that open, write or drop other database files, and PRAGMAs that would change
    // the connection or the file's make-up, are refused with the reason and the built-in's
    // code, and nothing is made; the connection itself (the SQL window's tool) keeps them, and
    // a plain VACUUM still runs.
    void statementsReachingBeyondTheRunRefused_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("refused");
        QTest::newRow("attach") << "attach database '%1' as x" << "ATTACH";
        QTest::newRow("attach of an expression") << "attach database '%1' || '' as x" << "ATTACH";
        QTest::newRow("detach") << "detach database x" << "DETACH";
        QTest::newRow("vacuum into") << "vacuum into '%1'" << "VACUUM INTO";
        QTest::newRow("vacuum into, behind a comment") << "/* c */ vacuum main into '%1'" << "VACUUM INTO";
        QTest::newRow("schema made writable") << "PRAGMA writable_schema = ON" << "PRAGMA writable_schema";
        QTest::newRow("schema made writable, read form") << "pragma writable_schema" << "PRAGMA writable_schema";
        QTest::newRow("temporary files elsewhere")
            << "PRAGMA temp_store_directory = '%1'" << "PRAGMA temp_store_directory";
        QTest::newRow("temporary tables in memory") << "PRAGMA temp_store = MEMORY" << "PRAGMA temp_store";
        QTest::newRow("a setting, called with its schema")
            << "pragma main.cache_size(1000000)" << "PRAGMA cache_size";
        QTest::newRow("an action") << "pragma shrink_memory" << "PRAGMA shrink_memory";
        QTest::newRow("a pragma SQLite does not know") << "pragma no_such_thing = 1" << "PRAGMA no_such_thing";
    }
    void statementsReachingBeyondTheRunRefused()
    {
        QFETCH(QString, statement);
        QFETCH(QString, refused);
        ScopedPrompter prompter;
        FixtureDatabase db;
        const QString other = QFileInfo(db.db().path()).absolutePath() + QStringLiteral("/other.rsd");
        scripting::HeadlessHost host;
        const QString sql = statement.contains(QLatin1String("%1")) ? statement.arg(other) : statement;
        const ScriptRun run = RunScript(host, QStringLiteral("Print \"[\" & SQLExecute(\"%1\") & \"]\"\n"
                                                             "Print SQLExecute(\"vacuum\")")
                                                  .arg(sql));
        QCOMPARE(run.output(), QStringLiteral("[]\nOK"));
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY2(prompter->messages().at(0).startsWith(refused + QLatin1Char(',')) ||
                     prompter->messages().at(0).startsWith(refused + QLatin1Char(' ')),
                 qPrintable(prompter->messages().at(0)));
        QVERIFY(prompter->messages().at(0).endsWith(QStringLiteral("(error code 41C)")));
        QVERIFY(!QFileInfo::exists(other));
        QVERIFY(db.db().SQLExecute(QStringLiteral("attach database '%1' as x").arg(other)));
        QVERIFY(db.db().SQLExecute(QStringLiteral("detach database x")));
    }

    // PRAGMAs that only read stay open to scripts: a setting's value, the structure of a table,
    // also in the function form.
    void readingPragmasAllowed()
    {
        ScopedPrompter prompter;
        FixtureDatabase db;
        scripting::HeadlessHost host;
        const ScriptRun run = RunScript(
            host, lines({"Print SQLExecute(\"create table T (A integer primary key, B text)\")",
                         "Print SQLSelect(\"pragma main.journal_mode\") & SQLSelect(\"PRAGMA temp_store\")",
                         "Print SQLSelect(\"pragma table_info(T)\")",
                         "Print SQLSelect(\"select name from pragma_table_info('T') order by cid\")"}));
        QCOMPARE(run.runtimeMessage, QString());
        QCOMPARE(run.output(), QStringLiteral("OK\nwal\n0\n\n0\tA\tINTEGER\t0\t\t1\n1\tB\tTEXT\t0\t\t0\n\nA\nB\n"));
        QCOMPARE(prompter->requests().size(), 0);
    }

    // The way a script once broke the database for good: the schema made writable, then its
    // record of a table overwritten. Both are refused, and the database opens as it was.
    void scriptCannotCorruptTheSchema()
    {
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.db().Commit());
        scripting::HeadlessHost host;
        const ScriptRun run = RunScript(
            host, lines({"Print SQLExecute(\"PRAGMA writable_schema = ON\")",
                         "Print SQLExecute(\"UPDATE sqlite_master SET sql = 'CREATE TABLE LOTTERIES(' "
                         "WHERE name = 'LOTTERIES'\")",
                         "Print SQLExecute(\"commit\")"}));
        QCOMPARE(run.printed.size(), 3);
        QCOMPARE(run.printed.at(0), QString());
        QVERIFY2(run.printed.at(1).contains(QStringLiteral("may not be modified")), qPrintable(run.printed.at(1)));
        Database reopened;
        QVERIFY2(reopened.Connect(db.db().path(), false), qPrintable(reopened.ErrorMessage()));
        QVERIFY2(reopened.SQLSelect(QStringLiteral("select count(*) from LOTTERIES")),
                 qPrintable(reopened.ErrorMessage()));
    }

    // SQLite's own work is bounded while a script's statement runs: a value past the length a
    // script's SQL may make is refused before it is made, and a statement whose values together
    // take more memory than a statement may fails when it reaches that; both raise run-time
    // error 5 at once (Try can catch it), and the run goes on with the database as it was.
    void sqliteWorkStaysBounded_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("message");
        const QString tooLong = QStringLiteral("longer than 1,048,576 bytes");
        const QString tooBig = QStringLiteral("more than the 16,777,216 bytes of memory");
        QTest::newRow("a long random blob") << "select randomblob(60000000)" << tooLong;
        QTest::newRow("a long hex text") << "select hex(randomblob(3000000))" << tooLong;
        QTest::newRow("a replacement that grows")
            << "select replace(printf('%.*c', 600000, 'a'), 'a', 'bc')" << tooLong;
        QTest::newRow("a joined text") << "select printf('%.*c', 600000, 'a') || printf('%.*c', 600000, 'a')"
                                       << tooLong;
        QTest::newRow("a row of twenty long values")
            << QStringLiteral("select ") + QStringList(20, QStringLiteral("randomblob(50000000)")).join(u',') << tooLong;
        QTest::newRow("a row of twenty values within the length")
            << QStringLiteral("select ") + QStringList(20, QStringLiteral("randomblob(1000000)")).join(u',') << tooBig;
        QTest::newRow("a temporary table of long values")
            << "with recursive c(x) as (select 1 union all select x + 1 from c where x < 100) "
               "insert into TempBlobs select randomblob(20000000) from c"
            << tooLong;
    }
    void sqliteWorkStaysBounded()
    {
        QFETCH(QString, statement);
        QFETCH(QString, message);
        ScopedPrompter prompter;
        FixtureDatabase db;
        scripting::HeadlessHost host;
        for (const QString &builtin : {QStringLiteral("SQLExecute"), QStringLiteral("SQLSelect")}) {
            const ScriptRun run = RunScript(
                host, lines({"Call SQLExecute(\"create temp table TempBlobs (B)\")",
                             "Try"})
                          + QStringLiteral("\n  Print Len(%1(\"%2\"))\n").arg(builtin, statement) +
                          lines({"Catch e",
                                 "  Print e.ErrorNumber & \": \" & e.Message",
                                 "End Try",
                                 "Print SQLSelect(\"select count(*) from TempBlobs\")"}));
            QCOMPARE(run.compileNumber, 0);
            QCOMPARE(run.runtimeMessage, QString());
            QCOMPARE(run.printed.size(), 2);
            QVERIFY2(run.printed.at(0).startsWith(QStringLiteral("5: ")) && run.printed.at(0).contains(message),
                     qPrintable(builtin + QStringLiteral(": ") + run.printed.at(0)));
            QCOMPARE(run.printed.at(1), QStringLiteral("0\n"));
        }
        QCOMPARE(prompter->requests().size(), 0);
        QCOMPARE(Database::SetHeapLimit(0), qint64(0)); // the program's connections are free again
    }

    // No query result is longer than a text may be: a value past it is never made, and a query
    // without end stops there; both raise the out-of-memory run-time error.
    void queryResultsKeepToTheTextLimit_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("a blob past the limit") << "select zeroblob(100000000)";
        QTest::newRow("rows without end")
            << "with recursive c(x) as (select 1 union all select x + 1 from c) "
               "select x, printf('%.*c', 1000000, 'y') from c";
    }
    void queryResultsKeepToTheTextLimit()
    {
        QFETCH(QString, sql);
        ScopedPrompter prompter;
        FixtureDatabase db;
        scripting::HeadlessHost host;
        const ScriptRun run = RunScript(host, QStringLiteral("Print Len(SQLSelect(\"%1\"))").arg(sql));
        QCOMPARE(run.runtimeNumber, int(script::ErrOutOfMemory));
        QVERIFY(run.printed.isEmpty());
        QCOMPARE(prompter->requests().size(), 0);
        QCOMPARE(RunScript(host, QStringLiteral("Print SQLSelect(\"select 7\")")).output(), QStringLiteral("7\n"));
    }

    // A query counts against the run's memory budget while it runs: its text while it is read,
    // and SQLite's own memory, which may take only the room the budget has left. Past the budget
    // the run ends, which no Try catches; within it the same query gives its whole text.
    void queryResultsCountAgainstTheMemoryBudget_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("length");
        QTest::newRow("the result's text")
            << "with recursive c(x) as (select 1 union all select x + 1 from c where x < 100) "
               "select printf('%.*c', 100000, 'y') from c"
            << "10000100";
        QTest::newRow("SQLite's memory")
            << QStringLiteral("select ") + QStringList(8, QStringLiteral("printf('%.*c', 1000000, 'a')")).join(u',')
            << "8000008";
    }
    void queryResultsCountAgainstTheMemoryBudget()
    {
        QFETCH(QString, sql);
        QFETCH(QString, length);
        ScopedPrompter prompter;
        FixtureDatabase db;
        scripting::HeadlessHost host;
        const QString source = QStringLiteral("Try\n"
                                              "  Print Len(SQLSelect(\"%1\"))\n"
                                              "Catch e\n"
                                              "  Print \"caught\"\n"
                                              "End Try")
                                   .arg(sql);
        const ScriptRun run = RunScript(host, source, 0, 6 * 1024 * 1024);
        QCOMPARE(run.runtimeNumber, int(script::ErrOutOfMemory));
        QVERIFY(run.printed.isEmpty());
        QCOMPARE(RunScript(host, source, 0, 64 * 1024 * 1024).output(), length);
    }

    // A long statement lets the host answer its user; when the host asks it to stop, the
    // statement ends and the script hears that it was interrupted.
    void longStatementAnswersTheHost()
    {
        ScopedPrompter prompter;
        FixtureDatabase db;
        scripting::HeadlessHost host;
        int answers = 0;
        host.duringWork = [&] { return ++answers == 3; };
        const ScriptRun run = RunScript(
            host, QStringLiteral("Print SQLExecute(\"with recursive c(x) as (select 1 union all select x + 1 "
                                 "from c) select count(*) from c\")"));
        QCOMPARE(run.output(), QStringLiteral("interrupted"));
        QCOMPARE(answers, 3);
    }

    // GetTable lets the user pick a lottery of the mode and gives its drawing table; Cancel,
    // and a mode the chooser does not know, give the empty text.
    void getTable()
    {
        ScopedPrompter prompter;
        FixtureDatabase db;
        FixtureDatabase::Lottery lotto;
        lotto.name = QStringLiteral("Lotto");
        lotto.table = QStringLiteral("L001");
        QVERIFY(db.addLottery(lotto));
        prompter->queueChoice(0);
        prompter->queueChoiceCancel();
        scripting::HeadlessHost host;
        const ScriptRun run =
            RunScript(host, lines({"Print \"[\" & GetTable(1) & \"]\"", "Print \"[\" & GetTable(7) & \"]\"",
                                   "Print \"[\" & GetTable(8) & \"]\""}));
        QCOMPARE(run.output(), QStringLiteral("[L001]\n[]\n[]"));
        const auto asked = prompter->requestsOf(ScriptedPrompter::Kind::Choose);
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(0).choice.choices, QStringList{QStringLiteral("Lotto")});
        QCOMPARE(prompter->messages().size(), 1); // mode 8
    }

    // Without a main window a coded built-in says why, reports its code and the script goes
    // on with its empty result; one without a code raises the reason to the script.
    void withoutMainWindow()
    {
        ScopedPrompter prompter;
        scripting::HeadlessHost host;
        const ScriptRun run =
            RunScript(host, lines({"SetNeuralDepth(3)", "Print GetRejectionFilters()", "Try",
                                   "Print GetNeuralDepth()", "Catch e", "Print e.Message", "End Try"}));
        QCOMPARE(run.runtimeNumber, 0);
        const QString reason = QStringLiteral(" works on the program's main window, which this script run "
                                              "does not have.");
        QCOMPARE(run.output(), QStringLiteral("0\nGetNeuralDepth") + reason);
        const QStringList messages = prompter->messages();
        QCOMPARE(messages.size(), 4);
        QCOMPARE(messages.at(0), QStringLiteral("SetNeuralDepth") + reason);
        QVERIFY2(messages.at(1).startsWith(QStringLiteral("An exception of type '06' in module '432'")),
                 qPrintable(messages.at(1)));
        QCOMPARE(messages.at(2), QStringLiteral("GetRejectionFilters") + reason);
        QVERIFY(messages.at(3).contains(QStringLiteral("module '416'")));
    }

    // The rules that lie in the built-ins themselves: which indexes and values reach the
    // window, and how the bit sets read and set the boxes.
    void settingRules_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("calls");

        QTest::newRow("depth: a position, its sign dropped")
            << lines({"Print GetNeuralDepth()", "SetNeuralDepth(10)", "Print GetNeuralDepth()",
                      "SetNeuralDepth(-10)", "Print GetNeuralDepth()", "SetNeuralDepth(300)",
                      "SetNeuralDepth(257)", "Print GetNeuralDepth()"})
            << "0\n11\n11\n11" << QStringList{QStringLiteral("depth 10"), QStringLiteral("depth 10")};
        QTest::newRow("depth: 256 and below -255 stop at the slider's end")
            << lines({"SetNeuralDepth(256)", "SetNeuralDepth(-1000)", "Print GetNeuralDepth()"}) << "256"
            << QStringList{QStringLiteral("depth 255"), QStringLiteral("depth 255")};
        QTest::newRow("engine menus: only entries that exist")
            << lines({"SetAnalysisEngine_Sectors(6)", "SetAnalysisEngine_Sectors(-1)",
                      "Print GetAnalysisEngine_Sectors()", "SetAnalysisEngine_Sectors(5)",
                      "SetAnalysisEngine_Mode(2)", "SetAnalysisEngine_Engine(4)",
                      "SetAnalysisEngine_SamplingSize(7)",
                      "Print GetAnalysisEngine_Sectors(), GetAnalysisEngine_Mode(), "
                      "GetAnalysisEngine_Engine(), "
                      "GetAnalysisEngine_SamplingSize()"})
            << "1\n5\t2\t2\t7"
            << QStringList{QStringLiteral("choice 2 5"), QStringLiteral("choice 0 2"),
                           QStringLiteral("choice 3 7")};
        QTest::newRow("deviation: the absolute index, below 3")
            << lines({"SetLimitationDeviation(0)", "Print GetLimitationDev()", "SetLimitationDeviation(-2)",
                      "Print GetLimitationDev()", "SetLimitationDeviation(3)", "SetLimitationDeviation(-3)",
                      "Print GetLimitationDev()"})
            << "0\n2\n2" << QStringList();
        QTest::newRow("lottery chooser: only entries that exist")
            << lines({"SelectLottery(2)", "SelectLottery(-1)", "GenerateSuggestions()", "SelectLottery(1)",
                      "GenerateSuggestions()"})
            << "" << QStringList{QStringLiteral("lottery 1")};
        QTest::newRow("limitation bits round trip")
            << lines({"SetLimitationFilters(&h2A5)", "Print GetLimitationFilters()",
                      "SetLimitationFilters(-1)", "Print GetLimitationFilters()"})
            << "677\n1023" << QStringList();
        QTest::newRow("an assertion disables the rejection box a later bit names")
            << lines({"SetAssertionFilters(3)", "SetRejectionFilters(&h3FFF)", "Print GetRejectionFilters()",
                      "SetAssertionFilters(0)", "SetRejectionFilters(&h1002)",
                      "Print GetAssertionFilters(), GetRejectionFilters()"})
            << "12285\n0\t4098" << QStringList();
        QTest::newRow("scope as YYYY-MM-DD") << lines({"SetScope(\"2015-07-25\")", "Print GetScope()",
                                                       "SetScope(\"2015-02-30\")", "Print GetScope()"})
                                             << "2015-07-25\n2015-07-25" << QStringList();
    }
    void settingRules()
    {
        QFETCH(QString, source);
        QFETCH(QString, output);
        QFETCH(QStringList, calls);
        ScopedPrompter prompter;
        FakeMainWindow window;
        scripting::HeadlessHost host;
        host.mainWindowBridge = &window;
        const ScriptRun run = RunScript(host, source);
        QCOMPARE(run.compileNumber, 0);
        QCOMPARE(run.runtimeMessage, QString());
        QCOMPARE(run.output(), output);
        QCOMPARE(window.calls, calls);
        QCOMPARE(window.starts, calls.contains(QStringLiteral("lottery 1")) ? 1 : 0);
    }

    // The list text: one line end after every row; posting splits at line ends, so the text
    // GetSuggestions gives posts back the same rows.
    void suggestionsAndTexts()
    {
        ScopedPrompter prompter;
        FakeMainWindow window;
        window.rows = QStringList{QStringLiteral("01-05-12"), QStringLiteral("03-07-09")};
        window.analysisText = QStringLiteral("report");
        scripting::HeadlessHost host;
        host.mainWindowBridge = &window;
        const ScriptRun run = RunScript(
            host, lines({"Dim s As String = GetSuggestions()", "Print s & \"|\"",
                         "PostSuggestions(\"a\" & Chr(10) & \"b\")", "Print GetSuggestions() & \"|\"",
                         "PostSuggestions(s)", "PostSuggestions(GetSuggestions())", "SetNote(\"my note\")",
                         "Print GetNotes(), GetAnalysis()"}));
        QCOMPARE(run.runtimeMessage, QString());
        QCOMPARE(run.output(), QStringLiteral("01-05-12\n03-07-09\n|\na\nb\n|\nmy note\treport"));
        QCOMPARE(window.rows, (QStringList{QStringLiteral("01-05-12"), QStringLiteral("03-07-09")}));
        window.rows.clear();
        QCOMPARE(RunScript(host, lines({"Print \"[\" & GetSuggestions() & \"]\"", "PostSuggestions(\"\")"}))
                     .output(),
                 QStringLiteral("[]"));
        QVERIFY(window.rows.isEmpty());
    }
};

QTEST_MAIN(TestLotteryBuiltins)
#include "tst_lotterybuiltins.moc"
