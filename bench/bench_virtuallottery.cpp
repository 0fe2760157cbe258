// Showing a virtual lottery of 50 members of 5,000 drawings each (250,000 drawings) on the
// main window's Drawing History page. Before, as the page used to list it: the table filled
// anew and read on the window thread at every showing (the gap is the whole of it). After:
// the first showing fills it on a worker, a showing again only reads whether anything it is
// made of changed; "gap_ms" is the longest time the window thread's event loop did not turn,
// with the case's peak memory. The goal: a window that answers, and a showing again that
// writes nothing and costs about what a plain read of the rows it looks at costs: the peer,
// BM_PlainRead, steps every row of the members' tables and of the virtual table through the
// SQLite C API, reading each column as it is stored; BM_CheckUnchanged is the look at whether
// anything changed, alone. Compare them in one run:
//   bench_virtuallottery --benchmark_filter='PlainRead|CheckUnchanged|memberChanged:0'
//     --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
#include "BenchLotteries.h"
#include "BenchSmoke.h"
#include "CasePeakMemory.h"
#include "EventLoopGap.h"
#include "WidgetBenchmarkMain.h"
#include "core/VirtualLottery.h"
#include "main/DrawingStore.h"
#include "main/Game.h"
#include "main/ui/DrawingHistoryPage.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QElapsedTimer>
#include <QPushButton>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

const int kMembers = BenchSmoke::Size(50, 3);
const int kDrawings = BenchSmoke::Size(5000, 100);

struct VirtualLottery
{
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase fx;
    Game game;

    VirtualLottery()
    {
        Database &db = fx.db();
        FillBenchLotteries(db, kMembers, kDrawings);
        // Each member draws at a time of its own, so that every drawing has its place.
        db.SQLExecute(QStringLiteral("update LOTTERIES set VIRTUALMEMBER = 'V000', "
                                     "DRAWTIME = printf('%04d', 100 + cast(substr(LOTTERYTABLE, 2) as integer))"));
        db.SQLExecute(QStringLiteral("insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE, "
                                     "MINPOOLNUMBER, MAXPOOLNUMBER, NUMBERSDRAWN, NUMBERSPLAYED, DRAWTIME) "
                                     "values ('V000', 'V000', 'All', 'V', 1, 49, 6, 6, 'MUL')"));
        Schema::createDrawingTable(db, QStringLiteral("V000"), 6);
        db.Commit();
        GlobalModule::PopulateVLTable(db, QStringLiteral("V000"), QString()); // for the peer's read
        game.GameID = game.GameTable = QStringLiteral("V000");
        game.GameName = QStringLiteral("All");
        game.GameTableType = QStringLiteral("V");
        game.GameIsVL = true;
        game.GameMinNumber = 1;
        game.GameMaxNumber = 49;
        game.GameNumbersDrawn = game.GameNumbersPlayed = 6;
        game.GameTime = QStringLiteral("MUL");
    }
};

VirtualLottery &lottery()
{
    static VirtualLottery v;
    return v;
}

// A member's newest drawing gets other numbers: count and largest rowid stay as they were.
void changeAMember()
{
    Database &db = lottery().fx.db();
    db.SQLExecute(QStringLiteral("update L000 set N1 = 50 - N1 where DRAWDATE = (select max(DRAWDATE) from L000)"));
    db.Commit();
}

void BM_ShowOnWindowThread(benchmark::State &state)
{
    VirtualLottery &v = lottery();
    const CasePeakMemory memory;
    qint64 gap = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QString error;
        // The refill, then the read of the table as a lottery of its own.
        const bool filled = GlobalModule::PopulateVLTable(v.fx.db(), v.game.GameTable, QString());
        Game table = v.game;
        table.GameIsVL = false;
        const auto drawings = DrawingStore::Load(v.fx.db(), table, &error, nullptr);
        gap = std::max(gap, clock.elapsed());
        if (!filled || !drawings || drawings->size() != kMembers * kDrawings)
            state.SkipWithError("the virtual lottery could not be listed");
    }
    state.counters["gap_ms"] = double(gap);
    memory.report(state);
}

// Arg 1: a member changed before each showing; 0: nothing changed since the showing before.
void BM_ShowOnHistoryPage(benchmark::State &state)
{
    VirtualLottery &v = lottery();
    DrawingHistoryPage page;
    page.show();
    page.setGame(v.game); // the showing before
    QElapsedTimer before;
    before.start();
    LongestGapWhile([&] { return page.btnStopGathering->isVisible(); }, before);
    const CasePeakMemory memory;
    qint64 gap = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (state.range(0) == 1)
            changeAMember();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        page.setGame(v.game);
        gap = std::max(gap, LongestGapWhile([&] { return page.btnStopGathering->isVisible(); }, clock));
        if (page.NumberOfDrawings() != kMembers * kDrawings)
            state.SkipWithError("the virtual lottery could not be listed");
    }
    state.counters["gap_ms"] = double(gap);
    memory.report(state);
}

// Every column of every row of `table`, read as SQLite holds it; the count of values read.
qint64 plainReadTable(sqlite3 *db, const QString &table)
{
    const QByteArray sql = QStringLiteral("select * from \"%1\"").arg(table).toUtf8();
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
    qint64 values = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                values += sqlite3_column_int64(stmt, c) != 0;
                break;
            case SQLITE_NULL:
                break;
            default:
                values += sqlite3_column_bytes(stmt, c) != 0;
            }
        }
    }
    sqlite3_finalize(stmt);
    return values;
}

// The peer: the rows a showing again looks at, read plainly on a connection of its own.
void BM_PlainRead(benchmark::State &state)
{
    VirtualLottery &v = lottery();
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(v.fx.path().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> plain(raw, &sqlite3_close_v2);
    for (auto _ : state) {
        qint64 values = 0;
        sqlite3_exec(plain.get(), "begin", nullptr, nullptr, nullptr);
        for (int m = 0; m < kMembers; ++m)
            values += plainReadTable(plain.get(), QStringLiteral("L%1").arg(m, 3, 10, QLatin1Char('0')));
        values += plainReadTable(plain.get(), v.game.GameTable);
        sqlite3_exec(plain.get(), "commit", nullptr, nullptr, nullptr);
        if (values < qint64(kMembers) * kDrawings * 8 * 2)
            state.SkipWithError("the rows could not be read");
    }
}

// The look alone at whether a showing must refill: the digest of the members and the table.
void BM_CheckUnchanged(benchmark::State &state)
{
    VirtualLottery &v = lottery();
    QString error;
    if (!GlobalModule::RefreshVLTable(v.fx.db(), v.game.GameTable, &error))
        state.SkipWithError("the virtual lottery could not be filled");
    for (auto _ : state) {
        if (!GlobalModule::VLTableIsCurrent(v.fx.db(), v.game.GameTable))
            state.SkipWithError("a table that did not change was taken for changed");
    }
}

} // namespace

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchSmoke::Iterations(5));
BENCHMARK(BM_CheckUnchanged)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(BenchSmoke::Iterations(5));
BENCHMARK(BM_ShowOnWindowThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(BenchSmoke::Iterations(3));
BENCHMARK(BM_ShowOnHistoryPage)
    ->ArgName("memberChanged")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(BenchSmoke::Iterations(3));

QV_WIDGET_BENCHMARK_MAIN()
