// How long the connection takes to store and read back a long drawing history: the main
// window lists tens of thousands of drawings, and imports store them one statement each.
#include "platform/Database.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void createHistory(Database &db, int drawings)
{
    db.SQLExecute(QStringLiteral("CREATE TABLE D001 (DRAWDATE string PRIMARY KEY, DRAWTIME string, "
                                 "N1 integer, N2 integer, N3 integer, N4 integer, N5 integer, N6 integer)"));
    for (int i = 0; i < drawings; ++i) {
        // Counts 31 days in each month, so 372 values of i fill a year and i = 400 gives
        // 1981-01-29. Days such as 02-31 occur, but each i yields a different date, which the
        // primary key needs, and the zero padding makes text order follow i.
        const QString date = QStringLiteral("%1-%2-%3")
                                 .arg(1980 + i / 372)
                                 .arg(1 + (i / 31) % 12, 2, 10, QLatin1Char('0'))
                                 .arg(1 + i % 31, 2, 10, QLatin1Char('0'));
        db.SQLExecute(QStringLiteral("INSERT INTO D001 VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      {date, QStringLiteral("2000"), 1 + i % 49, 2 + i % 47, 3 + i % 45, 4 + i % 43,
                       5 + i % 41, 6 + i % 39});
    }
    db.Commit();
}

void BM_StoreDrawings(benchmark::State &state)
{
    for (auto _ : state) {
        // A new directory per pass lets CREATE TABLE start from an empty database. Connecting,
        // creating the table and removing the directory are timed too; db, declared after dir, is
        // destroyed before its folder goes.
        QTemporaryDir dir;
        Database db;
        db.Connect(dir.filePath(QStringLiteral("bench.rsd")));
        createHistory(db, int(state.range(0)));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StoreDrawings)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ReadHistoryNewestFirst(benchmark::State &state)
{
    QTemporaryDir dir;
    Database db;
    db.Connect(dir.filePath(QStringLiteral("bench.rsd")));
    // Filled once before the loop, so the timing covers the query and its record count, not the
    // inserts.
    createHistory(db, int(state.range(0)));
    for (auto _ : state) {
        auto rs = db.SQLSelect(QStringLiteral("SELECT * FROM D001 ORDER BY DRAWDATE DESC"));
        benchmark::DoNotOptimize(rs->RecordCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadHistoryNewestFirst)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
