// Exporting a long drawing history: 200,000 drawings of a 6/49 lottery with a bonus ball as a
// workbook, alone (built and saved, with the case's peak memory) and through its window, and
// 1,000,000 as a CSV file through the text export window. The windows write on a worker: the
// longest time their event loop did not turn ("longest_gap_ms") is what the user feels.
#include "BenchSmoke.h"
#include "CasePeakMemory.h"
#include "DailyHistory.h"
#include "EventLoopGap.h"
#include "WidgetBenchmarkMain.h"

#include "core/GlobalModule.h"
#include "platform/Database.h"
#include "spreadsheet/DrawingsWorkbook.h"
#include "spreadsheet/ExcelExporterWorkbook.h"
#include "spreadsheet/ui/frmExportXL.h"
#include "transfer/ui/export/TextExportWindow.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>

#include <algorithm>

namespace {

const QString kLottery = QStringLiteral("Bench Lotto");


void BM_LotteryWorkbook(benchmark::State &state)
{
    TempEnvironment env;
    FixtureDatabase fx;
    if (!fx.isValid() || !AddDailyHistory(fx, kLottery, state.range(0))) {
        state.SkipWithError("the history could not be made");
        return;
    }
    const QString path = QDir(env.root()).filePath(QStringLiteral("bench.xls"));
    DrawingsWorkbook::Options options;
    options.lotteryName = kLottery;
    const CasePeakMemory memory;
    for (auto _ : state) {
        const DrawingsWorkbook::Result result = DrawingsWorkbook::Build(fx.db(), options);
        if (!result.workbook || !result.workbook->Save(path))
            state.SkipWithError("the export failed");
    }
    state.counters["file_MB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    memory.report(state);
}
BENCHMARK(BM_LotteryWorkbook)->Arg(BenchSmoke::Size(200000, 200))->Iterations(1)->Unit(benchmark::kMillisecond);

// Clicks the window's Export button once per iteration and turns the event loop until the
// export has ended, keeping the longest time between two turns.
template <typename Window>
void exportThroughWindow(benchmark::State &state, Window &window, ScriptedPrompter &prompter, const QString &path,
                         const QString &success)
{
    window.show();
    window.template findChild<QComboBox *>(QStringLiteral("popSelectLottery"))->setCurrentText(kLottery);
    auto *exportButton = window.template findChild<QPushButton *>(QStringLiteral("btnExport"));
    const CasePeakMemory memory;
    qint64 longestGap = 0;
    qsizetype exports = 0;
    for (auto _ : state) {
        prompter.queueFile(path);
        QElapsedTimer gap;
        gap.start();
        exportButton->click();
        longestGap = std::max(longestGap, LongestGapWhile([&] { return window.isExporting(); }, gap));
        if (prompter.messages().value(exports++) != success)
            state.SkipWithError("the export failed");
    }
    state.counters["longest_gap_ms"] = double(longestGap);
    state.counters["file_MB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    memory.report(state);
}

// A window of type `Window` (made from `args`) exporting a history of state.range(0) drawings
// to `fileName`.
template <typename Window, typename... Args>
void exportHistory(benchmark::State &state, const QString &fileName, Args... args)
{
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase fx;
    if (!fx.isValid() || !AddDailyHistory(fx, kLottery, state.range(0))) {
        state.SkipWithError("the history could not be made");
        return;
    }
    Window window(args...);
    exportThroughWindow(state, window, *prompter, QDir(env.root()).filePath(fileName),
                        QStringLiteral("Lottery successfully exported."));
}

void BM_ExportWindow(benchmark::State &state)
{
    exportHistory<frmExportXL>(state, QStringLiteral("bench.xls"));
}
BENCHMARK(BM_ExportWindow)->Arg(BenchSmoke::Size(200000, 200))->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TextExportWindow(benchmark::State &state)
{
    exportHistory<TextExportWindow>(state, QStringLiteral("bench.csv"), TextExportWindow::Kind::Csv);
}
BENCHMARK(BM_TextExportWindow)->Arg(BenchSmoke::Size(1000000, 200))->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

QV_WIDGET_BENCHMARK_MAIN()
