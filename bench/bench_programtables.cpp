// The program's own work over its tables, on a clean database and after a script has tried to
// leave the objects that made that work slow: a partial index with a heavy term on a drawing
// table, an index on an expression of LOTTERIES, a table with a CHECK of printf and a view whose
// query never ends named by LOTTERIES and the catalogue, a column with a DEFAULT of zeroblob on
// an emptied LOTDEF (/1); a copy of the drawing table with 200 plain indices made before
// LOTTERIES and the catalogue name it (/2); tables whose columns declare a conflict rule, a key of
// whole numbers or no rowid, named by LOTTERIES (/3); a temporary view named by LOTTERIES (/4).
// Each case should take what the clean database (/0) takes: an import of 20 drawings, a
// catalogue upsert, Backup, Optimize and Restore. Before the program's tables kept their form,
// 20 drawings took 18.7 s and 504 MB after the partial index, a catalogue upsert 4.7 s and 1 GB
// after the DEFAULT, and Backup ran for ever over the view; before a drawing table had to be
// exactly the program's, the 200 indices made an import 15 times and Optimize 35 times slower,
// the conflict rule stored none of the 20 drawings, and the tables without rowid or the view
// that was gone at the run's end made Backup and Optimize refuse the whole database.
// The database: a lottery of 6 numbers with kDrawings drawings (up to 2004, so the partial
// index's heavy term meets no row when it is made), another without drawings, whose table the
// script's table with the CHECK would replace, and a catalogue of 200 entries.
// BM_ScriptLotteriesWrites times what the look at the named tables after each LOTTERIES write
// costs a script. Counter: refused, the script's statements the rules refused.
#include "BenchSmoke.h"
#include "CoreBenchmarkMain.h"

#include "core/GlobalModule.h"
#include "database/DatabaseReload.h"
#include "lottery/Catalogue.h"
#include "platform/Database.h"
#include "scripting/HeadlessHost.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptRun.h"
#include "support/ScriptedPrompter.h"
#include "transfer/import/DrawingImporter.h"
#include "transfer/import/ImportTarget.h"

#include <QBuffer>
#include <QDate>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

const int kDrawings = BenchSmoke::Size(20000, 200);
const int kCatalogue = 200;

// What a script tried, one statement a line, in the case of the benchmark's argument.
const char *const kHostile[] = {
    "create index P on L001 (DRAWDATE) where DRAWDATE > '2014-04-11' and length(hex(zeroblob(N1 * 2000000))) "
    "> 0",
    "create index E on LOTTERIES (length(hex(zeroblob(400000))))",
    "create table QQ (DRAWDATE text primary key, DRAWTIME text, N1 integer, N2 integer, N3 integer, N4 "
    "integer, "
    "N5 integer, N6 integer check (length(printf('%.*c', 1000000, 'x')) > 0))",
    "update LOTTERIES set LOTTERYTABLE = 'QQ' where LOTTERYTABLE = 'L002'",
    "create view QV as with recursive c(x) as (select 1 union all select x + 1 from c) select x as DRAWDATE "
    "from c",
    "insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE, MINPOOLNUMBER, MAXPOOLNUMBER, "
    "NUMBERSDRAWN, NUMBERSPLAYED) values ('QV', 'QV', 'Endless', 'L', 1, 49, 6, 6)",
    "update LOTDEF set LOTTERYTABLE = 'QQ'",
    "delete from LOTDEF",
    "alter table LOTDEF add column Z default (zeroblob(100000000))",
};
QStringList hostile(int kind)
{
    const QString columns =
        QStringLiteral("DRAWTIME text, N1 integer, N2 integer, N3 integer, N4 integer, N5 "
                       "integer, N6 integer");
    QStringList statements;
    switch (kind) {
    case 1:
        for (const char *statement : kHostile)
            statements << QString::fromLatin1(statement);
        break;
    case 2:
        statements << QStringLiteral("create table TA (DRAWDATE text primary key, %1)").arg(columns)
                   << QStringLiteral("insert into TA select * from L001");
        for (int i = 0; i < 200; ++i)
            statements << QStringLiteral("create index TA%1 on TA (N%2, N%3, DRAWDATE)")
                              .arg(i)
                              .arg(1 + i % 6)
                              .arg(1 + (i / 6) % 6);
        statements << QStringLiteral("update LOTTERIES set LOTTERYTABLE = 'TA' where LOTTERYTABLE = 'L001'")
                   << QStringLiteral("update LOTDEF set LOTTERYTABLE = 'TA'");
        break;
    case 3:
        statements
            << QStringLiteral("create table TB (DRAWDATE text primary key, DRAWTIME text, N1 integer unique "
                              "on conflict ignore, N2 integer, N3 integer, N4 integer, N5 integer, N6 "
                              "integer)")
            << QStringLiteral("insert into TB select * from L001")
            << QStringLiteral("update LOTTERIES set LOTTERYTABLE = 'TB' where LOTTERYTABLE = 'L001'")
            << QStringLiteral("create table TC (DRAWDATE text primary key, %1) without rowid").arg(columns)
            << QStringLiteral("update LOTTERIES set LOTTERYTABLE = 'TC' where LOTTERYTABLE = 'L002'");
        break;
    case 4:
        statements << QStringLiteral(
                          "create temp view QT as with recursive c(x) as (select 1 union all select x + "
                          "1 from c) select x as DRAWDATE from c")
                   << QStringLiteral("update LOTTERIES set LOTTERYTABLE = 'QT' where LOTTERYTABLE = 'L002'");
        break;
    default:
        break;
    }
    return statements;
}

CatalogueEntry entry(int i)
{
    CatalogueEntry e;
    e.lotId = QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0'));
    e.table = QStringLiteral("D%1").arg(i % 1000, 3, 10, QLatin1Char('0'));
    e.name = QStringLiteral("Catalogue %1").arg(i);
    e.type = 0;
    e.days = 0x7f;
    e.time = QStringLiteral("2100");
    e.minPool = 1;
    e.maxPool = 49;
    e.drawn = 6;
    e.played = 6;
    e.state = QStringLiteral("US");
    return e;
}

// The database of a case, with the script run over it when `hostile`.
struct Case
{
    ScopedPrompter prompter; // answers the refusals' messages
    FixtureDatabase fixture;
    QString folder = QFileInfo(fixture.path()).absolutePath();
    int refused = 0;

    explicit Case(int kind)
    {
        Database &db = fixture.db();
        FixtureDatabase::Lottery lotto(QStringLiteral("Lotto"), QStringLiteral("L001"));
        fixture.addLottery(lotto);
        FixtureDatabase::Lottery other(QStringLiteral("Other"), QStringLiteral("L002"));
        fixture.addLottery(other);
        auto insert =
            Statement::Prepare(db, QStringLiteral("insert into L001 values (?, '2100', ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kDrawings; ++i) {
            insert->Bind(1, QDate(1950, 1, 1).addDays(i).toString(Qt::ISODate));
            for (int k = 0; k < 6; ++k)
                insert->Bind(k + 2, 1 + (i * 7 + k * 11) % 49);
            insert->Next();
            insert->Reset();
        }
        insert.reset();
        db.Commit();
        QString error;
        for (int i = 0; i < kCatalogue; ++i)
            Catalogue::Upsert(db, entry(i), &error);
        const QStringList statements = hostile(kind);
        if (statements.isEmpty())
            return;
        QString source;
        for (const QString &statement : statements)
            source += QStringLiteral("Try\n  Print SQLExecute(\"%1\")\nCatch e\n  Print e.Message\nEnd Try\n")
                          .arg(statement);
        scripting::HeadlessHost host;
        RunScript(host, source);
        refused = int(prompter->messages().size());
    }
    Database &db() { return fixture.db(); }
};

void report(benchmark::State &state, const Case &c)
{
    static const char *const labels[] = {"clean", "after the script", "after 200 plain indices",
                                         "after constraint columns", "after a temporary view"};
    state.SetLabel(labels[state.range(0)]);
    state.counters["refused"] = c.refused;
}

// 20 drawings after the last one, imported as the import window does, and taken away again
// outside the time.
void BM_Import20Drawings(benchmark::State &state)
{
    Case c(int(state.range(0)));
    QByteArray lines;
    for (int i = 0; i < 20; ++i)
        lines += QDate(2030, 1, 1).addDays(i).toString(QStringLiteral("MM/dd/yyyy")).toLatin1() + ',' +
                 QByteArray::number(30 + i) + ",2,3,4,5,6\n";
    ImportSettings settings;
    settings.delimited = {0, QStringLiteral("/"), QStringLiteral(","), QStringLiteral(",")};
    for (auto _ : state) {
        QString error;
        const auto target = ImportTarget::load(c.db(), QStringLiteral("Lotto"), &error);
        if (!target) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        QBuffer input(&lines);
        input.open(QIODevice::ReadOnly);
        const ImportOutcome outcome = DrawingImporter(c.db(), *target).run(input, settings);
        state.PauseTiming();
        if (outcome.stored != 20) {
            state.SkipWithError(qPrintable(outcome.failure));
            break;
        }
        c.db().SQLExecute(QStringLiteral("delete from main.%1 where DRAWDATE >= '2030'").arg(target->table));
        c.db().Commit();
        state.ResumeTiming();
    }
    report(state, c);
}
BENCHMARK(BM_Import20Drawings)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchSmoke::Iterations(20));

// One new entry of the catalogue, stored as a catalogue update stores it.
void BM_CatalogueUpsert(benchmark::State &state)
{
    Case c(int(state.range(0)));
    int next = kCatalogue;
    for (auto _ : state) {
        QString error;
        if (!Catalogue::Upsert(c.db(), entry(next++), &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
    report(state, c);
}
BENCHMARK(BM_CatalogueUpsert)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchSmoke::Iterations(20));

// A script's 100 writes of LOTTERIES, each followed by the look at every table LOTTERIES and the
// catalogue name.
void BM_ScriptLotteriesWrites(benchmark::State &state)
{
    Case c(int(state.range(0)));
    const QString source = QStringLiteral("For i As Integer = 1 To 100\n  Call SQLExecute(\"update LOTTERIES set "
                                          "UPDATED = \" & i & \" where LOTTERYNAME = 'Lotto'\")\nNext\n");
    for (auto _ : state) {
        scripting::HeadlessHost host;
        const ScriptRun run = RunScript(host, source);
        if (!run.runtimeMessage.isEmpty()) {
            state.SkipWithError(qPrintable(run.runtimeMessage));
            break;
        }
    }
    report(state, c);
}
BENCHMARK(BM_ScriptLotteriesWrites)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchSmoke::Iterations(5));

using Reload = std::function<DatabaseReload::Outcome(Case &)>;

void measureReload(benchmark::State &state, const Reload &reload)
{
    Case c(int(state.range(0)));
    const QString backup = c.folder + QStringLiteral("/bench.sql");
    DatabaseReload::Export(c.db(), backup);
    for (auto _ : state) {
        const DatabaseReload::Outcome outcome = reload(c);
        if (!outcome.ok) {
            state.SkipWithError(qPrintable(outcome.error));
            break;
        }
    }
    report(state, c);
}

void BM_Backup(benchmark::State &state)
{
    measureReload(
        state, [](Case &c) { return DatabaseReload::Export(c.db(), c.folder + QStringLiteral("/b.sql")); });
}
BENCHMARK(BM_Backup)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(BenchSmoke::Iterations(5));

void BM_Optimize(benchmark::State &state)
{
    measureReload(
        state, [](Case &c) { return DatabaseReload::Optimize(c.db(), c.folder + QStringLiteral("/o.sql")); });
}
BENCHMARK(BM_Optimize)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchSmoke::Iterations(5));

void BM_Restore(benchmark::State &state)
{
    measureReload(state, [](Case &c) {
        return DatabaseReload::Restore(c.db(), c.folder + QStringLiteral("/bench.sql"), {},
                                       [](const auto &, const auto &, bool) { return true; });
    });
}
BENCHMARK(BM_Restore)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(BenchSmoke::Iterations(5));

} // namespace

QV_CORE_BENCHMARK_MAIN()
