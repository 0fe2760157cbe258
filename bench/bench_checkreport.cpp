// How the Check Numbers window takes a large report: 1,000 Pick 4 lines against 5,000
// drawings with all ten bet kinds ticked and drawings without a win reported, some 50 MB of
// report in 1.7 million lines. BM_ShowCheckReport times what follows the check's end: the
// results list taking the report and painting its first screen (goal: within a second).
// BM_CheckAndShowReport times the whole Check in the window, from the click to the painted
// report, with the process's peak memory and what the checks add to the window's (goal: at
// most about three times the report).
#include "BenchSmoke.h"
#include "CasePeakMemory.h"
#include "WidgetBenchmarkMain.h"
#include "core/ReportLineModel.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/ReportLineView.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "tools/CheckLines.h"
#include "tools/CheckRun.h"
#include "tools/ui/frmCheckNumbers.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

const QString kDone = QStringLiteral("Number check is complete.");

// Lines "d-d-d-d" from a fixed linear congruential sequence, one per line.
QString pickLines(int count, std::uint32_t seed)
{
    QString lines;
    for (int i = 0; i < count; ++i)
        for (int d = 0; d < 4; ++d) {
            seed = seed * 1664525u + 1013904223u;
            lines += QChar(u'0' + (seed >> 24) % 10);
            lines += d < 3 ? u'-' : u'\n';
        }
    return lines;
}

// The window on its Results tab, a Pick 4 lottery chosen, every bet kind ticked and the
// lines typed in; `ok` false when the set-up failed.
struct CheckWindow
{
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase fx;
    std::unique_ptr<frmCheckNumbers> window;
    bool ok = false;

    CheckWindow()
    {
        FixtureDatabase::Lottery pickFour(QStringLiteral("Pick Four"), QStringLiteral("L001"));
        pickFour.lotteryType = 4;
        pickFour.numbersDrawn = 4;
        pickFour.minPool = 0;
        pickFour.maxPool = 9;
        ok = env.isValid() && fx.isValid() && fx.addLottery(pickFour) &&
             fx.addDrawing(QStringLiteral("L001"), QStringLiteral("2015-03-01"), QStringLiteral("2100"),
                           {1, 2, 3, 4});
        if (!ok)
            return;
        window = std::make_unique<frmCheckNumbers>();
        window->show();
        window->popSelectLottery->setCurrentIndex(
            window->popSelectLottery->findText(QStringLiteral("Pick Four")));
        for (QCheckBox *box : window->chk34)
            box->setChecked(true);
        window->chkNoWins->setChecked(false);
        window->txtNumbersDrawn->setPlainText(pickLines(5000, 7));
        window->txtNumbersPlayed->setPlainText(pickLines(1000, 11));
        window->TabPanel1->setCurrentIndex(3);
        QCoreApplication::processEvents();
    }

    // Lays the list out and paints its first screen now, as the next turn of the event loop would.
    void paintResults() const
    {
        window->txtResults->doItemsLayout();
        window->txtResults->viewport()->repaint();
    }
};

void reportCounters(benchmark::State &state, const ReportLines &report)
{
    state.counters["report_MB"] = double(report.utf8().size()) / (1024.0 * 1024.0);
    state.counters["lines"] = double(report.lineCount());
}

void BM_ShowCheckReport(benchmark::State &state)
{
    CheckWindow w;
    if (!w.ok) {
        state.SkipWithError("the window could not be set up");
        return;
    }
    CheckRules rules;
    rules.lotteryType = 4;
    rules.numbersDrawn = 4;
    rules.numbersPlayed = 4;
    rules.betKinds = 1023;
    const ReportLines report =
        CheckRun::Report(rules, CheckLines::KeptLines(w.window->txtNumbersDrawn->toPlainText(), 4, true),
                         CheckLines::KeptLines(w.window->txtNumbersPlayed->toPlainText(), 4, true), false);
    auto *model = dynamic_cast<ReportLineModel *>(w.window->txtResults->model());
    for (auto _ : state) {
        model->setLines(report);
        w.paintResults();
        state.PauseTiming();
        model->clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    reportCounters(state, report);
}
BENCHMARK(BM_ShowCheckReport)->Unit(benchmark::kMillisecond)->Iterations(BenchSmoke::Iterations(5));

void BM_CheckAndShowReport(benchmark::State &state)
{
    CheckWindow w;
    if (!w.ok) {
        state.SkipWithError("the window could not be set up");
        return;
    }
    // From the shown window with its lines typed in: growth_MB is what the checks add.
    const CasePeakMemory memory;
    for (auto _ : state) {
        const qsizetype before = w.prompter->messages().count(kDone);
        w.window->btnCheck->click();
        while (w.prompter->messages().count(kDone) == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        w.paintResults();
    }
    auto *model = dynamic_cast<ReportLineModel *>(w.window->txtResults->model());
    if (model->rowCount() < 1000000)
        state.SkipWithError("the report is not the large one");
    reportCounters(state, model->lines());
    memory.report(state);
}
BENCHMARK(BM_CheckAndShowReport)->Unit(benchmark::kMillisecond)->Iterations(BenchSmoke::Iterations(2));

} // namespace

QV_WIDGET_BENCHMARK_MAIN()
