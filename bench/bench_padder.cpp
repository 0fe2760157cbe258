// How long the Data Padder takes over 10,000 made-up drawings: making the list, and posting it
// into a lottery's drawing table as one change. Posting should stay within a second.
#include "platform/Database.h"
#include "platform/Random.h"
#include "support/FixtureDatabase.h"
#include "tools/DataPadder.h"
#include "tools/ListShuffler.h"
#include "tools/RandomSets.h"

#include <QDate>

#include <benchmark/benchmark.h>

namespace {

constexpr int kDrawings = 10000;

// Both generators are made anew with the same arguments on each call, so no list carries on from
// the state the last one left.
QStringList paddedRows()
{
    RandomSetRules rules;
    rules.MinPool = 1;
    rules.MaxPool = 49;
    rules.NumDrwn = 6;
    Random values(1);
    ListShuffler shuffler(2);
    RandomSets sets(rules, values, shuffler);
    // The callback holds the local set maker by reference, so it is good only until this function
    // returns.
    return DataPadder::MakeRows(QDate(2026, 12, 16), kDrawings, 0x48, [&] { return sets.Generate(); }).rows;
}

void BM_FillPadder(benchmark::State &state)
{
    // Handing over the size keeps the compiler from dropping the list as unused.
    for (auto _ : state)
        benchmark::DoNotOptimize(paddedRows().size());
}
BENCHMARK(BM_FillPadder)->Unit(benchmark::kMillisecond);

void BM_PostPadder(benchmark::State &state)
{
    FixtureDatabase db;
    FixtureDatabase::Lottery lottery;
    lottery.name = QStringLiteral("Bench Lotto");
    lottery.table = QStringLiteral("L001");
    if (!db.addLottery(lottery)) {
        state.SkipWithError("no database");
        return;
    }
    // The list is made once, ahead of the loop, so that only the posting is timed.
    const DataPadder::PaddedList list{lottery.name, lottery.table, QStringLiteral("2000"), 6, paddedRows()};
    for (auto _ : state) {
        const DataPadder::PostResult result = DataPadder::Post(db.db(), list);
        state.PauseTiming();
        if (!result.stored) {
            state.SkipWithError(result.message.toStdString().c_str());
            break;
        }
        // Each iteration posts the same dates, so the table is emptied and the deletion committed
        // before the next one, while the clock stands still.
        db.db().SQLExecute(QStringLiteral("delete from L001"));
        db.db().Commit();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PostPadder)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
