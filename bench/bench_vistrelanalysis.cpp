// How long the Vistrel window takes to analyse a 6/49 lottery of 20,000 drawings: the
// frequency page, the per-drawing list and the summary list, each filled as the user's
// Next buttons fill them. The goal is the three together within one second. And how long
// its data display of 20,000 drawings takes to export as a workbook.
#include "BenchSmoke.h"
#include "WidgetBenchmarkMain.h"
#include "analysis/ui/AnalysisList.h"
#include "analysis/ui/frmVistrel.h"
#include "core/ui/LotteryPickers.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QPushButton>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <numeric>

namespace {

const int kDrawings = BenchSmoke::Size(20000, 500);

// A lottery of `kDrawings` drawings of random distinct numbers: the 6/49 lotto "Big 6/49"
// or the 20-of-80 keno game "Big Keno".
struct LargeLottery
{
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase fx;
    bool ok = false;

    explicit LargeLottery(bool keno = false)
    {
        FixtureDatabase::Lottery lottery(keno ? QStringLiteral("Big Keno") : QStringLiteral("Big 6/49"),
                                         QStringLiteral("L001"));
        if (keno) {
            lottery.lotteryType = 6;
            lottery.numbersDrawn = 20;
            lottery.maxPool = 80;
        }
        const int drawn = lottery.numbersDrawn;
        ok = env.isValid() && fx.isValid() && fx.addLottery(lottery);
        QString columns;
        for (int k = 1; k <= drawn; ++k)
            columns += QStringLiteral(", N%1").arg(k);
        auto insert = Statement::Prepare(fx.db(), QStringLiteral("insert into L001 (DRAWDATE, DRAWTIME") +
                                                      columns + QStringLiteral(") values (?, '2100'") +
                                                      QStringLiteral(", ?").repeated(drawn) + u')');
        QRandomGenerator random(649);
        QList<int> pool(lottery.maxPool);
        std::iota(pool.begin(), pool.end(), 1);
        QDate date(1950, 1, 4);
        for (int i = 0; ok && insert && i < kDrawings; ++i, date = date.addDays(2)) {
            insert->BindText(1, date.toString(Qt::ISODate));
            for (int k = 0; k < drawn; ++k) {
                std::swap(pool[k], pool[k + int(random.bounded(quint32(pool.size() - k)))]);
                insert->BindInt(k + 2, pool.at(k));
            }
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

    explicit AnalysisWindow(benchmark::State &state, bool keno = false) : lottery(keno)
    {
        if (!lottery.ok) {
            state.SkipWithError("the lottery could not be set up");
            return;
        }
        window.show();
        row =
            window.popSelectLottery->findText(keno ? QStringLiteral("Big Keno") : QStringLiteral("Big 6/49"));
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
BENCHMARK(BM_AnalyseLargeLottery)->Unit(benchmark::kMillisecond)->Iterations(BenchSmoke::Iterations(5));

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
BENCHMARK(BM_SortDrawingsByStatistic)->Unit(benchmark::kMillisecond)->Iterations(BenchSmoke::Iterations(4));

// The data display's Export button, from the click to the message that the file is written:
// 20,000 drawings of the 6/49 lotto (argument 0) or of 20-of-80 keno (1). The goal is under
// one second for keno.
void BM_ExportDataDisplay(benchmark::State &state)
{
    const bool keno = state.range(0) == 1;
    AnalysisWindow w(state, keno);
    if (w.row < 0)
        return;
    w.choose();
    w.window.btnNext0->click();
    w.window.btnNext5->click();
    const QString path = QDir(w.lottery.env.root()).filePath(QStringLiteral("display.xls"));
    ScriptedPrompter &prompter = *w.lottery.prompter;
    for (auto _ : state) {
        const qsizetype before = prompter.messages().size();
        prompter.queueFile(path);
        w.window.btnExport1->click();
        // The file is written on a worker after the click returns: wait for the closing message.
        while (prompter.messages().size() == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (prompter.messages().constLast() !=
        QStringLiteral("The Data Display has been saved as a Microsoft Excel spreadsheet."))
        state.SkipWithError(qPrintable(prompter.messages().constLast()));
    state.SetLabel(keno ? "keno 20 of 80" : "6/49");
}
BENCHMARK(BM_ExportDataDisplay)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchSmoke::Iterations(3))
    ->MeasureProcessCPUTime() // the worker that writes the file too
    ->UseRealTime();

} // namespace

QV_WIDGET_BENCHMARK_MAIN();
