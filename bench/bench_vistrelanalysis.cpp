// How long the Vistrel window takes to analyse a 6/49 lottery of 20,000 drawings: the
// frequency page, the per-drawing list and the summary list, each filled as the user's
// Next buttons fill them. The goal is the three together within one second.
#include "WidgetBenchmarkMain.h"
#include "analysis/ui/AnalysisList.h"
#include "analysis/ui/frmVistrel.h"
#include "core/ui/LotteryPickers.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QDate>
#include <QPushButton>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

constexpr int kDrawings = 20000;

struct LargeLottery
{
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase fx;
    bool ok = false;

    LargeLottery()
    {
        ok = env.isValid() && fx.isValid() &&
             fx.addLottery({.name = QStringLiteral("Big 6/49"), .table = QStringLiteral("L001")});
        auto insert =
            Statement::Prepare(fx.db(), QStringLiteral("insert into L001 (DRAWDATE, DRAWTIME, N1, N2, N3, "
                                                       "N4, N5, N6) values (?, '2100', ?, ?, ?, ?, ?, ?)"));
        QRandomGenerator random(649);
        QDate date(1950, 1, 4);
        for (int i = 0; ok && insert && i < kDrawings; ++i, date = date.addDays(2)) {
            insert->BindText(1, date.toString(Qt::ISODate));
            for (int k = 0; k < 6; ++k)
                insert->BindInt(k + 2, random.bounded(1, 50));
            ok = insert->Next() == Statement::Step::Done;
            insert->Reset();
        }
        ok = ok && insert && fx.db().Commit();
    }
};

// The lottery in a shown window: its set-up and the lottery's row in the list, or -1 (the
// benchmark is then skipped).
struct AnalysisWindow
{
    LargeLottery lottery;
    frmVistrel window;
    int row = -1;

    explicit AnalysisWindow(benchmark::State &state)
    {
        if (!lottery.ok) {
            state.SkipWithError("the lottery could not be set up");
            return;
        }
        window.show();
        row = window.popSelectLottery->findText(QStringLiteral("Big 6/49"));
    }
    void choose()
    {
        window.popSelectLottery->setCurrentIndex(0);
        window.popSelectLottery->setCurrentIndex(row);
    }
};

void BM_AnalyseLargeLottery(benchmark::State &state)
{
    AnalysisWindow w(state);
    if (w.row < 0)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        w.choose();
        state.ResumeTiming();
        w.window.btnNext0->click();
        w.window.btnNext5->click();
        w.window.btnNext1->click();
    }
    if (w.window.RecordCount != kDrawings || w.window.listSummary->rowCount() != 14 ||
        w.window.listFreqDist->rowCount() != 49)
        state.SkipWithError("the analysis is incomplete");
}
BENCHMARK(BM_AnalyseLargeLottery)->Unit(benchmark::kMillisecond)->Iterations(5);

// A click on a statistic's heading sorts the 20,000 rows of the per-drawing list by value.
void BM_SortDrawingsByStatistic(benchmark::State &state)
{
    AnalysisWindow w(state);
    if (w.row < 0)
        return;
    w.choose();
    w.window.btnNext0->click();
    w.window.btnNext5->click();
    Qt::SortOrder order = Qt::AscendingOrder;
    for (auto _ : state) {
        w.window.listLottery->sortBy(13, order); // "Arith Mean"
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
}
BENCHMARK(BM_SortDrawingsByStatistic)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace

QV_WIDGET_BENCHMARK_MAIN();
