// How long the window stops answering while a backup of 10,000,021 lines (10 lotteries of
// 1,000,000 drawings) is restored: the longest time between two turns of the window thread's
// event loop. Before, as the command used to run it, on the window thread itself (the gap is
// the whole restore); after, through the Restore command's progress window, the work on a
// worker. The goal is a window that answers: a gap of a few hundred milliseconds at most.
// The same for Optimize, at a tenth of the size.
#include "BenchLotteries.h"
#include "BenchSmoke.h"
#include "EventLoopGap.h"
#include "WidgetBenchmarkMain.h"
#include "core/GlobalModule.h"
#include "database/DatabaseReload.h"
#include "database/ui/ReloadWindow.h"
#include "platform/Database.h"
#include "support/TempEnvironment.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Backup
{
    QTemporaryDir dir;
    QString database = dir.filePath(QStringLiteral("bench.rsd"));
    QString backup = dir.filePath(QStringLiteral("bench.sql"));
    int lines = 0;

    Backup(int lotteries, int drawings)
    {
        Database db;
        db.Connect(database);
        FillBenchLotteries(db, lotteries, drawings);
        lines = DatabaseReload::Export(db, backup).lines;
    }
};

Backup &tenMillionLines()
{
    static Backup backup(BenchSmoke::Size(10, 3), BenchSmoke::Size(1000000, 300));
    return backup;
}

Backup &oneMillionLines()
{
    static Backup backup(BenchSmoke::Size(10, 3), BenchSmoke::Size(100000, 300));
    return backup;
}

// The program's connection on `backup`'s database, for the command's window to open its own beside.
void connectProgram(const Backup &backup)
{
    auto db = std::make_unique<Database>();
    db->Connect(backup.database);
    GlobalModule::setDb(std::move(db));
}

void report(benchmark::State &state, qint64 gapMs, int lines)
{
    state.counters["gap_ms"] = double(gapMs);
    state.SetItemsProcessed(state.iterations() * lines);
}

// `work` on the window thread itself, as the commands used to run it: the event loop cannot
// turn until it returns.
void onWindowThread(benchmark::State &state, Backup &backup, const ReloadWindow::Work &work)
{
    qint64 gap = 0;
    for (auto _ : state) {
        Database db;
        db.Connect(backup.database);
        QElapsedTimer clock;
        clock.start();
        const DatabaseReload::Outcome outcome = work(db, {});
        gap = std::max(gap, clock.elapsed());
        if (!outcome.ok)
            state.SkipWithError(qPrintable(outcome.error));
    }
    report(state, gap, backup.lines);
}

// `work` through the command's progress window, the event loop turning while it runs.
void throughWindow(benchmark::State &state, Backup &backup, const QString &doing, const ReloadWindow::Work &work)
{
    TempEnvironment env;
    connectProgram(backup);
    qint64 gap = 0;
    for (auto _ : state) {
        DatabaseReload::Outcome result;
        bool ended = false;
        QElapsedTimer clock;
        clock.start();
        ReloadWindow::run(doing, doing, work, [&](const DatabaseReload::Outcome &outcome, bool) {
            result = outcome;
            ended = true;
        });
        gap = std::max(gap, LongestGapWhile([&] { return !ended || ReloadWindow::isRunning(); }, clock));
        if (!result.ok)
            state.SkipWithError(qPrintable(result.error));
    }
    GlobalModule::setDb(nullptr);
    report(state, gap, backup.lines);
}

ReloadWindow::Work restoreOf(const Backup &backup)
{
    return [path = backup.backup](Database &db, const DatabaseReload::ReloadProgress &progress) {
        return DatabaseReload::Restore(db, path, progress);
    };
}

ReloadWindow::Work optimizeOf(const Backup &backup)
{
    return [temp = backup.dir.filePath(QStringLiteral("temp.sql"))](Database &db,
                                                                     const DatabaseReload::ReloadProgress &progress) {
        return DatabaseReload::Optimize(db, temp, progress);
    };
}

void BM_RestoreOnWindowThread(benchmark::State &state)
{
    onWindowThread(state, tenMillionLines(), restoreOf(tenMillionLines()));
}

void BM_RestoreInProgressWindow(benchmark::State &state)
{
    throughWindow(state, tenMillionLines(), QStringLiteral("Restoring the database"), restoreOf(tenMillionLines()));
}

void BM_OptimizeOnWindowThread(benchmark::State &state)
{
    onWindowThread(state, oneMillionLines(), optimizeOf(oneMillionLines()));
}

void BM_OptimizeInProgressWindow(benchmark::State &state)
{
    throughWindow(state, oneMillionLines(), QStringLiteral("Optimizing the database"), optimizeOf(oneMillionLines()));
}

} // namespace

BENCHMARK(BM_RestoreOnWindowThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_RestoreInProgressWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_OptimizeOnWindowThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_OptimizeInProgressWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

QV_WIDGET_BENCHMARK_MAIN()
