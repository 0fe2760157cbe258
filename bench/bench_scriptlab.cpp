// How long the laboratory takes to show what a script prints: a script of 100,000 Print
// statements run in the window, from the Run button to the last line in the Output area and
// the area painted. The goal is within one second.
#include "WidgetBenchmarkMain.h"
#include "core/ui/ReportLineView.h"
#include "scripting/ui/frmScriptLab.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <benchmark/benchmark.h>

namespace {

void BM_PrintIntoOutput(benchmark::State &state)
{
    TempEnvironment env;
    ScopedPrompter prompter;
    auto *window = new frmScriptLab;
    window->show();
    window->tabMain->setCurrentIndex(1); // the Output area in view while it fills
    window->txtSource->setPlainText(
        QStringLiteral("Dim i As Integer\nFor i = 1 To %1\n  Print \"Line \" & i\nNext").arg(state.range(0)));
    for (auto _ : state) {
        window->btnRun->click();
        window->txtOutput->viewport()->repaint();
        state.PauseTiming();
        if (window->txtOutput->model()->rowCount() != state.range(0) + 1)
            state.SkipWithError("the output does not hold every printed line");
        state.ResumeTiming();
    }
    delete window;
}
BENCHMARK(BM_PrintIntoOutput)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

QV_WIDGET_BENCHMARK_MAIN();
