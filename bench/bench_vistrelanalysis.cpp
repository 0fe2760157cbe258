// How long the Vistrel window takes to analyse a 6/49 lottery of 20,000 drawings: the
// frequency page, the per-drawing list and the summary list, each filled as the user's
// Next buttons fill them. The goal is the three together within one second. And how long
// its data display of 20,000 drawings takes to export as a workbook. At 200,000 drawings, what
// the user feels of each Next and of the export: the longest time the window's event loop did
// not turn ("longest_gap_ms") and the case's peak memory.
#include "BenchSmoke.h"
#include "CasePeakMemory.h"
#include "EventLoopGap.h"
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
#include <QElapsedTimer>
#include <QPushButton>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <numeric>

namespace {

const int kDrawings = BenchSmoke::Size(20000, 500);
const int kManyDrawings = BenchSmoke::Size(200000, 500);

// A lottery of `kDrawings` drawings of random distinct numbers: the 6/49 lotto "Big 6/49"
// or the 20-of-80 keno game "Big Keno".
struct LargeLottery
{
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase fx;
    bool ok = false;

    explicit LargeLottery(bool keno = false, int drawings = kDrawings)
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
        for (int i = 0; ok && insert && i < drawings; ++i, date = date.addDays(2)) {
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

    explicit AnalysisWindow(benchmark::State &state, bool keno = false, int drawings = kDrawings)
        : lottery(keno, drawings)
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
    // Clicks `next` and turns the event loop until the computation it started has ended.
    void next(QPushButton *button)
    {
        button->click();
        while (window.isCalculating())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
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
        w.next(w.window.btnNext0);
        w.next(w.window.btnNext5);
        w.next(w.window.btnNext1);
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
    w.next(w.window.btnNext0);
    w.next(w.window.btnNext5);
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
    w.next(w.window.btnNext0);
    w.next(w.window.btnNext5);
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

// One Next of the analysis at 200,000 drawings, the pages before it done first: the frequency
// page (argument 0, Next on the parameters), the per-drawing list (1) and the summary (2).
void BM_NextAtScale(benchmark::State &state)
{
    const int step = int(state.range(0));
    AnalysisWindow w(state, false, kManyDrawings);
    if (w.row < 0)
        return;
    frmVistrel &window = w.window;
    QPushButton *const next[] = {window.btnNext0, window.btnNext5, window.btnNext1};
    const bool *const calculated[] = {&window.FrequencyCalculated, &window.DataCalculated,
                                      &window.SummaryCalculated};
    w.choose();
    QElapsedTimer gap;
    for (int before = 0; before < step; ++before) {
        next[before]->click();
        LongestGapWhile([&] { return !*calculated[before]; }, gap);
    }
    const CasePeakMemory memory;
    qint64 longestGap = 0;
    for (auto _ : state) {
        gap.start();
        next[step]->click();
        longestGap = LongestGapWhile([&] { return !*calculated[step]; }, gap);
    }
    if (window.RecordCount != kManyDrawings && step > 0)
        state.SkipWithError("the analysis is incomplete");
    state.counters["longest_gap_ms"] = double(longestGap);
    memory.report(state);
    static const char *const labels[] = {"frequency", "per-drawing list", "summary"};
    state.SetLabel(labels[step]);
}
BENCHMARK(BM_NextAtScale)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

// The data display's Export of 200,000 drawings, from the click to the closing message, and
// what of its memory stays once it is done ("kept_MB").
void BM_ExportDataDisplayAtScale(benchmark::State &state)
{
    AnalysisWindow w(state, false, kManyDrawings);
    if (w.row < 0)
        return;
    frmVistrel &window = w.window;
    w.choose();
    QElapsedTimer gap;
    window.btnNext0->click();
    LongestGapWhile([&] { return !window.FrequencyCalculated; }, gap);
    window.btnNext5->click();
    LongestGapWhile([&] { return !window.DataCalculated; }, gap);
    const QString path = QDir(w.lottery.env.root()).filePath(QStringLiteral("display.xls"));
    ScriptedPrompter &prompter = *w.lottery.prompter;
    const CasePeakMemory memory;
    qint64 longestGap = 0;
    for (auto _ : state) {
        const qsizetype before = prompter.messages().size();
        prompter.queueFile(path);
        gap.start();
        window.btnExport1->click();
        longestGap = LongestGapWhile([&] { return prompter.messages().size() == before; }, gap);
    }
    if (prompter.messages().constLast() !=
        QStringLiteral("The Data Display has been saved as a Microsoft Excel spreadsheet."))
        state.SkipWithError(qPrintable(prompter.messages().constLast()));
    state.counters["longest_gap_ms"] = double(longestGap);
    memory.report(state);
    state.counters["kept_MB"] = CasePeakMemory::residentGrowthSince(memory);
}
BENCHMARK(BM_ExportDataDisplayAtScale)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

QV_WIDGET_BENCHMARK_MAIN();
