// How the Check Numbers window takes a large report: 1,000 Pick 4 lines against 5,000
// drawings with all ten bet kinds ticked and drawings without a win reported, some 50 MB of
// report in 1.7 million lines. BM_ShowCheckReport times what follows the check's end: the
// results list taking the report and painting its first screen (goal: within a second).
// BM_CheckAndShowReport times the whole Check in the window, from the click to the painted
// report, with the process's peak memory and what the checks add to the window's (goal: at
// most about three times the report). BM_CheckLottoReport times a 6/49 check in the window,
// 1,000 drawings against 4,000, 40,000 and 400,000 tickets (72 KB to 7.2 MB of them), with the
// least match of one number, and reads its peak memory (goal: 40,000 tickets within 500 MB).
#include "BenchSmoke.h"
#include "CasePeakMemory.h"
#include "CheckerLines.h"
#include "WidgetBenchmarkMain.h"
#include "core/ReportFile.h"
#include "core/ReportLineModel.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/ReportLineView.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "tools/CheckLines.h"
#include "tools/CheckReport.h"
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
#include <vector>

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

// The window on its Results tab with the lines typed in, a Pick 4 lottery chosen with every
// bet kind ticked (`lotto` false), or a 6/49 lottery with its stored least match of one
// number; `ok` false when the set-up failed.
struct CheckWindow
{
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase fx;
    std::unique_ptr<frmCheckNumbers> window;
    bool ok = false;

    CheckWindow() : CheckWindow(false, pickLines(5000, 7), pickLines(1000, 11)) {}

    CheckWindow(bool lotto, const QString &drawn, const QString &played)
    {
        const QString name = lotto ? QStringLiteral("Lotto Six") : QStringLiteral("Pick Four");
        FixtureDatabase::Lottery lottery(name, QStringLiteral("L001"));
        if (!lotto) {
            lottery.lotteryType = 4;
            lottery.numbersDrawn = 4;
            lottery.minPool = 0;
            lottery.maxPool = 9;
        }
        ok = env.isValid() && fx.isValid() && fx.addLottery(lottery) &&
             fx.addDrawing(QStringLiteral("L001"), QStringLiteral("2015-03-01"), QStringLiteral("2100"),
                           lotto ? QList<int>{1, 2, 3, 4, 5, 6} : QList<int>{1, 2, 3, 4});
        if (!ok)
            return;
        window = std::make_unique<frmCheckNumbers>();
        window->show();
        window->popSelectLottery->setCurrentIndex(window->popSelectLottery->findText(name));
        if (!lotto)
            for (QCheckBox *box : window->chk34)
                box->setChecked(true);
        window->chkNoWins->setChecked(false);
        window->txtNumbersDrawn->setPlainText(drawn);
        window->txtNumbersPlayed->setPlainText(played);
        window->TabPanel1->setCurrentIndex(3);
        QCoreApplication::processEvents();
    }

    // Presses Check and waits for the check's end, then paints the report. The wait sleeps
    // until an event comes (the window's progress timer, the worker's end), so the case's
    // CPU time is the checker's, not a loop's that asks for events over and over.
    void check() const
    {
        const qsizetype before = prompter->messages().count(kDone);
        window->btnCheck->click();
        while (prompter->messages().count(kDone) == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        paintResults();
    }

    // Lays the list out and paints its first screen now, as the next turn of the event loop would.
    void paintResults() const
    {
        window->txtResults->doItemsLayout();
        window->txtResults->viewport()->repaint();
    }
};

void reportCounters(benchmark::State &state, const ReportFile &report)
{
    state.counters["report_MB"] = double(report.size()) / (1024.0 * 1024.0);
    state.counters["lines"] = double(report.lineCount());
}

// Checks in the window `w` as often as the case runs, and reads the report's size and the
// case's memory, from the shown window with its lines typed in: growth_MB is what the checks
// add. A report of fewer than `leastRows` lines is not the one the case is about.
void checkAndMeasure(benchmark::State &state, const CheckWindow &w, int leastRows)
{
    const CasePeakMemory memory;
    for (auto _ : state)
        w.check();
    auto *model = dynamic_cast<ReportLineModel *>(w.window->txtResults->model());
    if (!model->file() || model->rowCount() < leastRows) {
        state.SkipWithError("the report is not the large one");
        return;
    }
    reportCounters(state, *model->file());
    memory.report(state);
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
    const auto report = std::make_shared<ReportFile>(CheckReport::Folder());
    if (!CheckRun::Report(*report, rules,
                          CheckLines::KeptLines(w.window->txtNumbersDrawn->toPlainText(), 4, true),
                          CheckLines::KeptLines(w.window->txtNumbersPlayed->toPlainText(), 4, true), false)) {
        state.SkipWithError("the report could not be written");
        return;
    }
    auto *model = dynamic_cast<ReportLineModel *>(w.window->txtResults->model());
    for (auto _ : state) {
        model->setFile(report);
        w.paintResults();
        state.PauseTiming();
        model->clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    reportCounters(state, *report);
}
BENCHMARK(BM_ShowCheckReport)->Unit(benchmark::kMillisecond)->Iterations(BenchSmoke::Iterations(5));

void BM_CheckAndShowReport(benchmark::State &state)
{
    CheckWindow w;
    if (!w.ok) {
        state.SkipWithError("the window could not be set up");
        return;
    }
    checkAndMeasure(state, w, 1000000);
}
BENCHMARK(BM_CheckAndShowReport)->Unit(benchmark::kMillisecond)->Iterations(BenchSmoke::Iterations(2));

void BM_CheckLottoReport(benchmark::State &state)
{
    const int tickets = int(state.range(0));
    CheckWindow w(true, LottoLines(1000, 5), LottoLines(tickets, 9));
    if (!w.ok) {
        state.SkipWithError("the window could not be set up");
        return;
    }
    checkAndMeasure(state, w, tickets);
}
// The quick run checks 100 tickets: the largest case writes a report of 12 GB.
BENCHMARK(BM_CheckLottoReport)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Apply([](benchmark::internal::Benchmark *b) {
        for (const int tickets :
             BenchSmoke::On() ? std::vector<int>{100} : std::vector<int>{4000, 40000, 400000})
            b->Arg(tickets);
    });

} // namespace

QV_WIDGET_BENCHMARK_MAIN()
