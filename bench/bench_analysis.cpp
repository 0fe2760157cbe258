// The gap and Omenwick reports over a keno 20-of-80 lottery with 20,000 drawings (the full gap
// report, the Gaussian predictor and the neighbour triplets, each read from the database and
// worked out), and the Pick 5 tally of 10,000 drawings shown as its 100,000 list rows. Each
// should stay within a second.
#include "WidgetBenchmarkMain.h"
#include "analysis/DrawingHistory.h"
#include "analysis/GapPasses.h"
#include "analysis/OmenwickReports.h"
#include "analysis/PickTally.h"
#include "analysis/TarrowindReports.h"
#include "analysis/ui/AnalysisList.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/TempEnvironment.h"

#include <QDate>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

// What a keno case needs, kept together. Members are destroyed in reverse order, so env, declared
// first, outlasts the database in fx.
struct KenoFixture
{
    TempEnvironment env;
    FixtureDatabase fx;
    VistrelSource::Lottery lottery;
};

// Drawings from a fixed linear congruential sequence, one a day from 1960 on, stored in one
// transaction: `count` of them, `drawn` distinct numbers of 1 to `pool` each (or digits).
void fill(FixtureDatabase &fx, const FixtureDatabase::Lottery &l, int count, int drawn, int pool, bool digits)
{
    Database &db = fx.db();
    // One placeholder for the date, one for the time and one for each number: with `drawn` 5 the
    // statement has seven question marks.
    QString sql = QStringLiteral("insert into %1 values (?, ?").arg(l.table);
    for (int i = 0; i < drawn; ++i)
        sql += QStringLiteral(", ?");
    sql += u')';
    std::uint32_t seed = 2024;
    const QDate start(1960, 1, 1);
    for (int d = 0; d < count; ++d) {
        QVariantList values{start.addDays(d).toString(Qt::ISODate), QStringLiteral("2100")};
        QList<int> numbers;
        // Draws until `drawn` numbers are kept. The upper bits of the seed are used: the first
        // step from 2024 gives 87,935,527, shifted to 1341, which makes 62 in a pool of 80 (1341 %
        // 80 + 1) or the digit 1. Pool numbers already drawn are drawn again, so `drawn` must not
        // exceed `pool` or the loop would not end; digits may repeat.
        while (numbers.size() < drawn) {
            seed = seed * 1664525u + 1013904223u;
            const int n = digits ? int((seed >> 16) % 10) : 1 + int((seed >> 16) % std::uint32_t(pool));
            if (digits || !numbers.contains(n))
                numbers << n;
        }
        for (int n : numbers)
            values << n;
        db.SQLExecute(sql, values);
    }
    db.Commit();
}

std::unique_ptr<KenoFixture> keno()
{
    auto k = std::make_unique<KenoFixture>();
    FixtureDatabase::Lottery l;
    l.name = QStringLiteral("Keno");
    l.table = QStringLiteral("L001");
    l.lotteryType = 6;
    l.numbersDrawn = 20;
    l.maxPool = 80;
    l.drawingDays = 127;
    k->fx.addLottery(l);
    fill(k->fx, l, 20000, 20, 80, false);
    // The same lottery described again for the reports, which take a VistrelSource::Lottery;
    // table, pool and numbers drawn have to agree with what fill() stored.
    k->lottery.name = l.name;
    k->lottery.table = l.table;
    k->lottery.lotteryType = 6;
    k->lottery.minPool = 1;
    k->lottery.maxPool = 80;
    k->lottery.numbersDrawn = 20;
    k->lottery.drawingDays = 127;
    return k;
}

DrawingHistory readAll(KenoFixture &k)
{
    QString error;
    return DrawingHistory::Read(k.fx.db(), k.lottery.table, k.lottery.numbersDrawn, &error).value();
}

void BM_KenoFullGapReport(benchmark::State &state)
{
    // Built ahead of the loop, so the 20,000 inserts are not timed.
    const auto k = keno();
    for (auto _ : state) {
        const DrawingHistory history = readAll(*k);
        // DoNotOptimize keeps the compiler from dropping a report whose result nothing else uses.
        benchmark::DoNotOptimize(TarrowindReports::FullReport(history, GapPasses(k->lottery), 127).size());
    }
}
BENCHMARK(BM_KenoFullGapReport)->Unit(benchmark::kMillisecond);

void BM_KenoGaussianPredictor(benchmark::State &state)
{
    const auto k = keno();
    for (auto _ : state) {
        const DrawingHistory history = readAll(*k);
        // Only the first of the lottery's passes goes in, where the full report takes them all.
        benchmark::DoNotOptimize(
            TarrowindReports::Predictor(history, GapPasses(k->lottery).first(), 127, 3).size());
    }
}
BENCHMARK(BM_KenoGaussianPredictor)->Unit(benchmark::kMillisecond);

void BM_KenoOmenwickTriplets(benchmark::State &state)
{
    const auto k = keno();
    for (auto _ : state) {
        const DrawingHistory history = readAll(*k);
        // The drawings run from 1960-01-01 to 2014-10-03, all later than the date given here.
        const OmenwickRun run = OmenwickRun::Load(history, QStringLiteral("1900-01-01"), 1, 20);
        benchmark::DoNotOptimize(OmenwickReports::Groups(run, 1, 80, 3, false).rows.size());
    }
}
BENCHMARK(BM_KenoOmenwickTriplets)->Unit(benchmark::kMillisecond);

void BM_Pick5TallyShown(benchmark::State &state)
{
    TempEnvironment env;
    FixtureDatabase fx;
    FixtureDatabase::Lottery l;
    l.name = QStringLiteral("Pick 5");
    l.table = QStringLiteral("L002");
    l.lotteryType = 10;
    l.numbersDrawn = 5;
    l.minPool = 0;
    l.maxPool = 9;
    fx.addLottery(l);
    // With digits true a number may stand twice in a drawing and the pool of 10 is not read.
    fill(fx, l, 10000, 5, 10, true);
    AnalysisList list;
    list.setHeadings({QStringLiteral("Combination"), QStringLiteral("Tally"), QStringLiteral("Last Date")});
    list.resize(340, 260);
    list.show();
    for (auto _ : state) {
        QString error;
        const auto tally = PickTally::Count(fx.db(), l.table, 5, &error);
        list.setRows(tally->rows());
        // repaint() paints at once instead of queueing a paint event, so the painting falls within
        // the measured time.
        list.repaint();
        benchmark::DoNotOptimize(list.rowCount());
    }
}
BENCHMARK(BM_Pick5TallyShown)->Unit(benchmark::kMillisecond);

} // namespace

QV_WIDGET_BENCHMARK_MAIN();
