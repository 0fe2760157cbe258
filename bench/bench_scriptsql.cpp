// How long one step of a script's SQL can hold the window, after the bounds on SQL calls: each
// case runs a statement over a value of 1 MB in a loop, as the laboratory does, and asks to
// stop 300 ms in. The last cases are what a statement's text and a table's DEFAULT could cost:
// an INSERT into a table whose DEFAULT patches two JSON objects of 20,000 keys each (refused
// when the table is made), and VALUES lists of 2^21 rows (8 MiB of text), 3 x 2^20 rows
// (12 MiB) and 500,000 rows (2,000,000 bytes, just within a statement's length), under a run
// budget of 100 MB. Counters: stop_to_end_ms (from the moment Stop is asked to the run's end),
// click_to_end_ms (from the 300 ms mark, when a user's click on Stop comes, to the run's end: a
// step that holds the window delays the asking and the end alike),
// longest_gap_ms (the longest stretch in which neither the engine yielded nor the statement
// let the host answer, which is how long the window stays frozen), peak_rss_MB and growth_MB
// (see CasePeakMemory). Each gap must stay well under a second.
//
// BM_StopDuringLargeWork does the same for statements of large work: over a table BIG of
// 250,000 rows of about 1 KB (about 270 MB: a quarter of the 1 GB a hostile script was tried
// with, so the benchmark runs in a few minutes), and over common tables that grow without end.
// Its counters add temp_outside_MB and temp_inside_MB, the most SQLite's temporary files held
// at once outside the data folder and inside it (read from the files the process has open),
// and rows_left, the rows of BIG after the run (-1: the table is gone), which must be all of
// them after a stopped DELETE or DROP. The drop of an index over BIG's values (about 270 MB of
// pages) must end within a step, neither overwriting each page nor keeping it in the statement
// journal: index_left is 0 after it.
//
// BM_RunDisk: what a run's SQL puts on disk, and how long the run's end holds the window. A
// script inserts values of 1 MB, 700 at most (200 in the last case), into a temporary table or
// a table of the database, going on past a failed statement; counters: stored_MB (what the table holds at
// the run's end), disk_MB (what the database's files and the temp schema grew by at the most),
// finish_ms (the run's end: its commit and the drop of the temp schema, on the window's
// thread). BM_StatementCost: a run of one-row INSERTs, us_per_statement. BM_DropTableWhole: a
// script's DROP TABLE of a table of 1,500,000 rows of a drawing table's shape left to end,
// after a statement that changed the database (so the drop runs inside the run's transaction),
// drop_ms.
//
// BM_OneRowInsert: 100,000 one-row INSERTs (a new text each, as a script's loop makes them)
// through the run's statement path (ScriptDatabase::Execute: the rules and the disk bound,
// inside the run's transaction), beside the same texts through a plain connection to a
// database of the same kind (sqlite3_prepare_v2, step, finalize, inside one transaction too),
// in batches of 2,000 of each in turn; counters us_rules and us_plain (per statement) and
// x_plain, the one over the other.
#include "BenchSmoke.h"
#include "CasePeakMemory.h"
#include "CoreBenchmarkMain.h"

#include "core/GlobalModule.h"
#include "platform/Database.h"
#include "scripting/HeadlessHost.h"
#include "scripting/ScriptDatabase.h"
#include "scripting/Scripter.h"
#include "scripting/engine/Engine.h"
#include "support/FixtureDatabase.h"
#include "support/OpenSqliteTempFiles.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;

// H: a text of 1,000,000 "a"; N: 4,095 "a" and a "b", the longest text instr may look for,
// found nowhere but compared almost whole at every place.
const QString kSetUp =
    QStringLiteral("Call SQLExecute(\"create temp table T as select printf('%.*c', 1000000, 'a') as H, "
                   "printf('%.*c', 4095, 'a') || 'b' as N\")\n");

QString repeated(const char *call, int times)
{
    return QStringList(times, QString::fromLatin1(call)).join(u',');
}

struct Case
{
    const char *name;
    QString select;
    QString setUp = kSetUp;
    qint64 budget = 0; // the run's memory budget in bytes; 0: the engine's own
};

// A JSON object of `keys` members all named `key`, as SQL: merging two of them compares every
// member of one with every member of the other.
QString jsonObject(const char *key, int keys)
{
    return QStringLiteral("'{' || replace(printf('%.*c', %1, 'x'), 'x', '\"\"%2\"\":1,') || '\"\"%2\"\":1}'")
        .arg(keys - 1)
        .arg(QLatin1String(key));
}

// Sets q to a query over a VALUES list of `rows` rows, made by doubling (and, for three
// quarters, adding half again) a text of one row.
QString valuesList(int doublings, bool andHalf)
{
    return QStringLiteral("Dim s As String = \",(1)\"\nFor i As Integer = 1 To %1\n  s = s & s\nNext\n%2"
                          "Dim q As String = \"select count(*) from (values (1)\" & s & \")\"\n")
        .arg(doublings)
        .arg(andHalf ? QStringLiteral("s = s & s & s\n") : QString());
}

constexpr qint64 kSmallBudget = 100 * 1024 * 1024;

const std::vector<Case> &cases()
{
    static const std::vector<Case> list = {
        {"LIKE, the longest pattern",
         QStringLiteral("select H like '%' || printf('%.*c', 47, 'a') || 'b' from T")},
        {"GLOB, the longest pattern",
         QStringLiteral("select H glob '*' || printf('%.*c', 47, 'a') || 'b' from T")},
        {"64 LIKE in one row", QStringLiteral("select ") +
                                   repeated("H like '%aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab'", 64) +
                                   QStringLiteral(" from T")},
        {"printf of 1 MB, eight in one row",
         QStringLiteral("select ") + repeated("length(printf('%.*c', 1000000, 'x'))", 8)},
        {"printf of two thousand million, refused", QStringLiteral("select printf('%.*c', 2147483647, 'x')")},
        {"60 instr with the longest needle in one row",
         QStringLiteral("select ") + repeated("instr(H, N)", 60) + QStringLiteral(" from T")},
        {"30 replace with the longest text in one row",
         QStringLiteral("select ") + repeated("length(replace(H, N, 'c'))", 30) + QStringLiteral(" from T")},
        {"30 rtrim with 32 characters in one row",
         QStringLiteral("select ") + repeated("length(rtrim(H, 'bcdefghijklmnopqrstuvwxyz0123456a'))", 30) +
             QStringLiteral(" from T")},
        {"32 upper in one row",
         QStringLiteral("select ") + repeated("length(upper(H))", 32) + QStringLiteral(" from T")},
        {"32 hex in one row", QStringLiteral("select ") + repeated("length(hex(substr(H, 1, 500000)))", 32) +
                                  QStringLiteral(" from T")},
        {"group_concat over a million rows",
         QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 from c where x < 1000000) "
                        "select length(group_concat(x)) from c")},
        {"sort of 100,000 rows",
         QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 from c where x < 100000) "
                        "select x from c order by random() limit 1")},
        {"INSERT with a DEFAULT of json_patch", QStringLiteral("insert into J (a) values (1)"),
         QStringLiteral("Call SQLExecute(\"create table J (a, b default (json_patch(%1, %2)))\")\n")
             .arg(jsonObject("a", 20000), jsonObject("b", 20000))},
        {"VALUES of 2^21 rows, 8 MiB of text", QString(), valuesList(21, false), kSmallBudget},
        {"VALUES of 3 x 2^20 rows, 12 MiB of text", QString(), valuesList(20, true), kSmallBudget},
        {"VALUES of 500,000 rows, 2,000,000 bytes",
         QStringLiteral("select count(*) from (values (1)") + QStringLiteral(",(1)").repeated(499999) +
             QLatin1Char(')'),
         QString(), kSmallBudget},
    };
    return list;
}

// Runs `source`, a loop of one statement, over the fixture's connection (under `budget` when
// above 0) and asks it to stop `stopAfterMs` in; `sample` runs at every answer. Sets the
// timing counters and fails the case when the run did not end at Stop.
void runUntilStopped(benchmark::State &state, const QString &source, int stopAfterMs, qint64 budget = 0,
                     const std::function<void()> &sample = {})
{
    scripting::HeadlessHost host;
    scripting::Scripter context(host);
    script::Engine engine;
    engine.setContext(&context);
    if (budget > 0)
        engine.setMemoryBudget(budget);
    engine.setSource(source);
    double longest = 0, stopToEnd = 0, clickToEnd = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        Clock::time_point last = start, stopAt{};
        bool stopped = false;
        const auto answer = [&] {
            const Clock::time_point now = Clock::now();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
            if (sample)
                sample();
            if (!stopped && now - start >= std::chrono::milliseconds(stopAfterMs)) {
                stopped = true;
                stopAt = now;
                engine.stop();
            }
            return stopped;
        };
        host.duringWork = answer;
        engine.onYield = [&] { answer(); };
        engine.run();
        scripting::ScriptDatabase::FinishRun(GlobalModule::db(), host, true);
        answer();
        const Clock::time_point end = Clock::now();
        stopToEnd = std::chrono::duration<double, std::milli>(end - stopAt).count();
        clickToEnd = std::chrono::duration<double, std::milli>(end - start).count() - stopAfterMs;
    }
    if (engine.state() != script::Engine::Aborted)
        state.SkipWithError("the run did not end at Stop");
    state.counters["stop_to_end_ms"] = stopToEnd;
    state.counters["click_to_end_ms"] = clickToEnd;
    state.counters["longest_gap_ms"] = longest;
}

// The laboratory's loop over one statement; `statement` is the SQL's text as the script writes it
// (a literal in quotes, or a variable's name).
QString loopOf(const QString &statement)
{
    return QStringLiteral("Do\n  Try\n    Call SQLSelect(%1)\n  Catch e\n  End Try\nLoop\n").arg(statement);
}

QString quoted(const QString &sql)
{
    return QLatin1Char('"') + sql + QLatin1Char('"');
}

void BM_StopDuringSql(benchmark::State &state)
{
    const Case &c = cases().at(size_t(state.range(0)));
    state.SetLabel(c.name);
    FixtureDatabase db;
    CasePeakMemory peak;
    // A case without a statement of its own runs the query its set-up leaves in q.
    runUntilStopped(state, c.setUp + loopOf(c.select.isEmpty() ? QStringLiteral("q") : quoted(c.select)), 300,
                    c.budget);
    peak.report(state);
}
BENCHMARK(BM_StopDuringSql)->DenseRange(0, 15)->Iterations(1)->Unit(benchmark::kMillisecond);

const int kBigRows = BenchSmoke::Size(250000, 2000);

struct LargeCase
{
    const char *name;
    QString statement;
    bool usesBig;
    int stopAfterMs;
    QString setUp = {}; // run over BIG by the program before the script
};

const QString kCounting = QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 from c) ");

const std::vector<LargeCase> &largeCases()
{
    static const std::vector<LargeCase> list = {
        {"delete from BIG", QStringLiteral("delete from BIG"), true, 300},
        {"drop table BIG", QStringLiteral("drop table BIG"), true, 300},
        {"order by over a generated common table",
         kCounting + QStringLiteral("select x from c order by random()"), false, 3000},
        {"recursive common table with ORDER BY",
         QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 from c order by 1 desc) "
                        "select count(*) from c"),
         false, 300},
        {"GROUP BY over a generated common table",
         kCounting +
             QStringLiteral("select count(*) from (select hex(randomblob(16)) as k from c group by k)"),
         false, 300},
        {"cross join of 60,000 by 60,000",
         QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 from c where x < 60000) "
                        "select count(*) from c a, c b"),
         false, 300},
        {"window over 20,000,000 rows",
         QStringLiteral(
             "with recursive c(x) as (select 1 union all select x + 1 from c where x < 20000000) "
             "select max(s) from (select sum(x) over (order by x desc rows 10 preceding) as s from c)"),
         false, 300},
        {"update of every row of BIG", QStringLiteral("update BIG set V = V || 'x'"), true, 300},
        {"create index over BIG", QStringLiteral("create index BIGB on BIG (B)"), true, 300},
        {"drop index of BIG's values", QStringLiteral("drop index BIGVB"), true, 300,
         QStringLiteral("create index BIGVB on BIG (V, B)")},
    };
    return list;
}

// The bytes of SQLite's temporary files the process holds open, outside `folder` and inside it.
std::pair<qint64, qint64> temporaryBytes(const QString &folder)
{
    qint64 outside = 0, inside = 0;
    for (const OpenSqliteTempFile &file : OpenSqliteTempFiles())
        (file.folder == folder ? inside : outside) += file.bytes;
    return {outside, inside};
}

void BM_StopDuringLargeWork(benchmark::State &state)
{
    const LargeCase &c = largeCases().at(size_t(state.range(0)));
    state.SetLabel(c.name);
    FixtureDatabase db;
    Database &connection = *GlobalModule::db();
    if (c.usesBig &&
        (!connection.SQLExecute(
             QStringLiteral("create table BIG (ID integer primary key, V text, B blob)")) ||
         !connection.SQLExecute(
             QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 from c where x < ?) "
                            "insert into BIG select x, hex(randomblob(8)), randomblob(1000) from c"),
             {kBigRows}) ||
         (!c.setUp.isEmpty() && !connection.SQLExecute(c.setUp)) || !connection.Commit())) {
        state.SkipWithError(qPrintable(connection.ErrorMessage()));
        return;
    }
    const QString folder = QFileInfo(db.path()).absolutePath();
    CasePeakMemory peak;
    qint64 outside = 0, inside = 0;
    runUntilStopped(state, loopOf(quoted(c.statement)), c.stopAfterMs, 0, [&] {
        const auto [out, in] = temporaryBytes(folder);
        outside = std::max(outside, out);
        inside = std::max(inside, in);
    });
    state.counters["temp_outside_MB"] = double(outside) / (1024 * 1024);
    state.counters["temp_inside_MB"] = double(inside) / (1024 * 1024);
    if (c.usesBig) {
        const auto rows = connection.SQLSelect(QStringLiteral("select count(*) from BIG"));
        state.counters["rows_left"] = rows && !rows->atEnd() ? rows->IdxField(1).toDouble() : -1;
        const auto indices = connection.SQLSelect(
            QStringLiteral("select count(*) from sqlite_master where type = 'index' and tbl_name = 'BIG'"));
        state.counters["index_left"] = indices && !indices->atEnd() ? indices->IdxField(1).toDouble() : -1;
    }
    peak.report(state);
}
BENCHMARK(BM_StopDuringLargeWork)->DenseRange(0, 9)->Iterations(1)->Unit(benchmark::kMillisecond);

// The bytes of the files in `folder` (the database, its WAL and journals, temporary files the
// folder still lists) and of SQLite's temporary files the process holds open there.
qint64 folderBytes(const QString &folder)
{
    qint64 bytes = temporaryBytes(folder).second;
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
        bytes += file.size();
    return bytes;
}

// Runs `source` to its end (no Stop) and ends the run as the laboratory does; the time of the
// end goes to finish_ms.
void runToEnd(benchmark::State &state, const QString &source, const std::function<void()> &sample = {})
{
    for (auto _ : state) {
        scripting::HeadlessHost host;
        scripting::Scripter context(host);
        script::Engine engine;
        engine.setContext(&context);
        engine.setSource(source);
        if (sample) {
            host.duringWork = [&] {
                sample();
                return false;
            };
            engine.onYield = sample;
        }
        engine.run();
        if (engine.state() != script::Engine::Completed)
            state.SkipWithError("the run did not end");
        const Clock::time_point end = Clock::now();
        scripting::ScriptDatabase::FinishRun(GlobalModule::db(), host, false);
        state.counters["finish_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - end).count();
    }
}

void BM_RunDisk(benchmark::State &state)
{
    const bool temporary = state.range(0) == 0;
    const bool within = state.range(0) == 2; // 200 values, within the run's bound: all are kept
    state.SetLabel(temporary ? "1 MB inserts into a temporary table"
                   : within  ? "200 inserts of 1 MB into a table"
                             : "1 MB inserts into a table");
    FixtureDatabase db;
    const QString folder = QFileInfo(db.path()).absolutePath();
    const qint64 before = folderBytes(folder);
    qint64 most = 0;
    runToEnd(state,
             QStringLiteral("Call SQLExecute(\"create %1 table Z (B blob)\")\n"
                            "For i As Integer = 1 To %2\n"
                            "  Try\n"
                            "    Call SQLExecute(\"insert into Z values (zeroblob(1000000))\")\n"
                            "  Catch e\n"
                            "  End Try\n"
                            "Next\n")
                 .arg(temporary ? QStringLiteral("temp") : QString())
                 .arg(BenchSmoke::Size(within ? 200 : 700, 5)),
             [&] { most = std::max(most, folderBytes(folder) - before); });
    const auto stored = GlobalModule::db()->SQLSelect(QStringLiteral("select total(length(B)) from Z"));
    state.counters["stored_MB"] = stored && !stored->atEnd() ? stored->IdxField(1).toDouble() / 1e6 : 0;
    state.counters["disk_MB"] = double(most) / (1024 * 1024);
}
BENCHMARK(BM_RunDisk)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StatementCost(benchmark::State &state)
{
    FixtureDatabase db;
    const int statements = BenchSmoke::Size(20000, 100);
    const Clock::time_point start = Clock::now();
    runToEnd(state, QStringLiteral("Call SQLExecute(\"create table S (I integer)\")\n"
                                   "For i As Integer = 1 To %1\n"
                                   "  Call SQLExecute(\"insert into S values (\" & i & \")\")\n"
                                   "Next\n")
                        .arg(statements));
    state.counters["us_per_statement"] =
        std::chrono::duration<double, std::micro>(Clock::now() - start).count() / statements;
}
BENCHMARK(BM_StatementCost)->Iterations(1)->Unit(benchmark::kMillisecond);

// The texts of `count` one-row INSERTs into S, as a script's loop builds them.
QStringList insertTexts(int count)
{
    QStringList texts;
    texts.reserve(count);
    for (int i = 1; i <= count; ++i)
        texts << QStringLiteral("insert into S values (%1)").arg(i);
    return texts;
}

// A plain connection to a database of the fixture's kind (WAL, synchronous NORMAL) with the
// table S, inside one transaction.
struct PlainConnection
{
    QTemporaryDir dir;
    sqlite3 *db = nullptr;
    bool open()
    {
        const QByteArray file = QFile::encodeName(dir.filePath(QStringLiteral("plain.rsd")));
        return sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
                   SQLITE_OK &&
               sqlite3_exec(db, "pragma journal_mode=WAL; pragma synchronous=NORMAL; create table S (I integer); "
                                "begin immediate",
                            nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~PlainConnection()
    {
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

void BM_OneRowInsert(benchmark::State &state)
{
    const int batch = BenchSmoke::Size(2000, 10);
    const int batches = BenchSmoke::Size(50, 1);
    const QStringList texts = insertTexts(batch * batches);
    std::vector<QByteArray> utf8;
    utf8.reserve(size_t(texts.size()));
    for (const QString &text : texts)
        utf8.push_back(text.toUtf8());
    PlainConnection plain;
    if (!plain.open()) {
        state.SkipWithError(sqlite3_errmsg(plain.db));
        return;
    }
    FixtureDatabase fixture;
    Database &db = fixture.db();
    if (!db.SQLExecute(QStringLiteral("create table S (I integer)")) || !db.Commit()) {
        state.SkipWithError(qPrintable(db.ErrorMessage()));
        return;
    }
    scripting::HeadlessHost host;
    scripting::Scripter run(host);
    // Batches of each in turn, so that what else the machine does meanwhile weighs on both alike.
    std::chrono::duration<double, std::micro> rules{0}, bare{0};
    for (auto _ : state) {
        for (int b = 0; b < batches; ++b) {
            const int first = b * batch;
            Clock::time_point start = Clock::now();
            for (int i = first; i < first + batch; ++i)
                if (scripting::ScriptDatabase::Execute(&db, texts.at(i), run) != QLatin1String("OK"))
                    state.SkipWithError(qPrintable(db.ErrorMessage()));
            rules += Clock::now() - start;
            start = Clock::now();
            for (int i = first; i < first + batch; ++i) {
                sqlite3_stmt *stmt = nullptr;
                const QByteArray &sql = utf8[size_t(i)];
                sqlite3_prepare_v2(plain.db, sql.constData(), int(sql.size()), &stmt, nullptr);
                if (sqlite3_step(stmt) != SQLITE_DONE)
                    state.SkipWithError(sqlite3_errmsg(plain.db));
                sqlite3_finalize(stmt);
            }
            bare += Clock::now() - start;
        }
    }
    scripting::ScriptDatabase::FinishRun(&db, host, false);
    const double statements = double(batch) * batches * double(state.iterations());
    state.counters["us_rules"] = rules.count() / statements;
    state.counters["us_plain"] = bare.count() / statements;
    state.counters["x_plain"] = rules.count() / bare.count();
}
BENCHMARK(BM_OneRowInsert)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DropTableWhole(benchmark::State &state)
{
    FixtureDatabase db;
    Database &connection = *GlobalModule::db();
    // Of a drawing table's shape: a text key, and numbers.
    if (!connection.SQLExecute(
            QStringLiteral("create table BIG (DRAWDATE text primary key, N1 integer, N2 integer, "
                           "N3 integer, N4 integer, N5 integer, N6 integer)")) ||
        !connection.SQLExecute(
            QStringLiteral(
                "with recursive c(x) as (select 1 union all select x + 1 from c where x < ?) "
                "insert into BIG select printf('%07d', x), x % 49, x % 48, x % 47, x % 46, x % 45, "
                "x % 44 from c"),
            {BenchSmoke::Size(1500000, 2000)}) ||
        !connection.Commit()) {
        state.SkipWithError(qPrintable(connection.ErrorMessage()));
        return;
    }
    const Clock::time_point start = Clock::now();
    runToEnd(state, QStringLiteral(
                        "Print SQLExecute(\"create table X (A)\")\nPrint SQLExecute(\"drop table BIG\")\n"));
    state.counters["drop_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const auto left =
        connection.SQLSelect(QStringLiteral("select count(*) from sqlite_master where name = 'BIG'"));
    if (!left || left->atEnd() || left->IdxField(1).toInt() != 0)
        state.SkipWithError("BIG was not dropped");
}
BENCHMARK(BM_DropTableWhole)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

QV_CORE_BENCHMARK_MAIN()
