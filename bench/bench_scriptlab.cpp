// How long the laboratory takes to show what a script prints: a script of 100,000 Print
// statements run in the window, from the Run button to the last line in the Output area and
// the area painted. The goal is within one second.
//
// How long single long statements hold a run, how soon Stop ends them, and the memory they
// take. BM_LongStatement runs each case headless (a fresh context over a headless host, as the
// laboratory makes it), twice: once to its end, for the longest stretch between two yields,
// and once stopped halfway as the laboratory stops it (the click seen at the next yield), for
// the time from the click to the run's end. Stretches are wall time and, as
// longest_gap_cpu_ms, the time the run's thread worked. BM_LongPrintInWindow does the same for the Print
// cases in the window itself, where the longest stretch is the longest the window's event
// loop did not turn. Goals: stretches under 100 ms, Stop within 200 ms.
#include "CasePeakMemory.h"
#include "WidgetBenchmarkMain.h"
#include "core/ui/ReportLineView.h"
#include "scripting/HeadlessHost.h"
#include "scripting/Scripter.h"
#include "scripting/ui/frmScriptLab.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include <time.h>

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

// s: a text of 2^n copies of `unit`.
QString doubled(const char *unit, int n)
{
    return QStringLiteral("Dim s As String = \"%1\"\nFor i As Integer = 1 To %2\n  s = s & s\nNext\n")
        .arg(QString::fromUtf8(unit))
        .arg(n);
}

struct LongCase
{
    const char *name;
    QString source;
};

const std::vector<LongCase> &longCases()
{
    static const std::vector<LongCase> cases = {
        {"Print of a 4 Mi line", doubled("x", 22) + QStringLiteral("Print s")},
        {"400 Prints of 1 Mi", doubled("x", 20) + QStringLiteral("For i As Integer = 1 To 400\n  Print s\nNext")},
        {"CDbl of 16 Mi digits", doubled("1", 24) + QStringLiteral("Dim d As Double = CDbl(s)")},
        {"Format with 60 Mi zeros",
         doubled("0", 26) + QStringLiteral("Dim t As String = Format(1.5, \"#,\" & Left(s, 62914560))")},
        {"Uppercase of 40 Mi \u00df",
         doubled("\u00df", 25) + QStringLiteral("s = s & Left(s, 8388608)\nDim t As String = Uppercase(s)")},
        {"GetStringWidth of 4 Mi",
         QStringLiteral("InitializeGraphics\n") + doubled("x", 22) + QStringLiteral("Dim w As Integer = GetStringWidth(s)")},
        {"GetStringHeight of 4 Mi", QStringLiteral("InitializeGraphics\n") + doubled("x", 22) +
                                        QStringLiteral("Dim h As Integer = GetStringHeight(s, 600)")},
        {"DrawString of 4 Mi",
         QStringLiteral("InitializeGraphics\n") + doubled("x", 22) + QStringLiteral("DrawString(s, 0, 20, 600, False)")},
    };
    return cases;
}

using Clock = std::chrono::steady_clock;

// The time the calling thread has worked: what the run controls when a busy machine keeps
// the thread waiting.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

double msSince(Clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// One headless run of `source`; `stopAfterMs` >= 0 clicks Stop then. Gives the run's time,
// the longest stretch between two yields and, when stopped, the time from the click to the end.
struct RunTimes
{
    double totalMs = 0, longestGapMs = 0, longestGapCpuMs = 0, stopDelayMs = -1;
    QString error;
};
RunTimes runHeadless(const QString &source, double stopAfterMs)
{
    ScopedPrompter prompter;
    scripting::HeadlessHost host;
    scripting::Scripter scripter(host);
    script::Engine engine;
    engine.setContext(&scripter);
    engine.setSource(source);
    engine.onPrint = [&](const QString &text) { scripter.print(text); };
    RunTimes times;
    engine.onRuntimeError = [&](int, const script::RuntimeError &e) { times.error = e.message; };
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    double lastCpu = threadCpuMs();
    bool clicked = false;
    engine.onYield = [&] {
        const Clock::time_point now = Clock::now();
        const double cpu = threadCpuMs();
        times.longestGapMs = std::max(times.longestGapMs, std::chrono::duration<double, std::milli>(now - last).count());
        times.longestGapCpuMs = std::max(times.longestGapCpuMs, cpu - lastCpu);
        last = now;
        lastCpu = cpu;
        if (stopAfterMs >= 0 && !clicked && msSince(start) >= stopAfterMs) {
            clicked = true;
            engine.stop();
        }
    };
    engine.run();
    times.totalMs = msSince(start);
    times.longestGapMs = std::max(times.longestGapMs, std::chrono::duration<double, std::milli>(Clock::now() - last).count());
    if (clicked)
        times.stopDelayMs = times.totalMs - stopAfterMs;
    return times;
}

void BM_LongStatement(benchmark::State &state)
{
    const LongCase &c = longCases().at(std::size_t(state.range(0)));
    state.SetLabel(c.name);
    const CasePeakMemory memory;
    RunTimes whole, stopped;
    for (auto _ : state) {
        whole = runHeadless(c.source, -1);
        stopped = runHeadless(c.source, whole.totalMs / 2);
    }
    state.counters["longest_gap_ms"] = whole.longestGapMs;
    state.counters["longest_gap_cpu_ms"] = whole.longestGapCpuMs;
    state.counters["stop_delay_ms"] = stopped.stopDelayMs;
    memory.report(state);
    if (!whole.error.isEmpty())
        state.SetLabel(QStringLiteral("%1: %2").arg(QLatin1String(c.name), whole.error).toStdString());
}
BENCHMARK(BM_LongStatement)->DenseRange(0, 7)->Iterations(1)->Unit(benchmark::kMillisecond);

// The Print cases in the window: a 5 ms timer measures how long the event loop did not turn.
// The first case loops after its print until Stop, clicked after a second; the second runs
// to its end once, then is stopped halfway.
void BM_LongPrintInWindow(benchmark::State &state)
{
    const bool longLine = state.range(0) == 0;
    state.SetLabel(longLine ? "Print of a 4 Mi line" : "400 Prints of 1 Mi");
    TempEnvironment env;
    ScopedPrompter prompter;
    auto *window = new frmScriptLab;
    window->show();
    window->tabMain->setCurrentIndex(1);
    window->txtSource->setPlainText(longLine ? doubled("x", 22) + QStringLiteral("Print s\nWhile True\nWend")
                                             : longCases().at(1).source);
    const CasePeakMemory memory;
    double longestGap = 0, longestGapCpu = 0, stopDelay = -1;
    for (auto _ : state) {
        double wholeRun = 2000;
        for (int pass = 0; pass < 2; ++pass) {
            // The endless case is stopped after a second, the other halfway through the second pass.
            const double stopAfter = longLine ? 1000.0 : (pass == 0 ? -1.0 : wholeRun / 2);
            QElapsedTimer run;
            Clock::time_point last = Clock::now();
            double lastCpu = threadCpuMs();
            QTimer tick;
            tick.setInterval(5);
            double clickedAt = -1;
            QObject::connect(&tick, &QTimer::timeout, window, [&] {
                const Clock::time_point now = Clock::now();
                const double cpu = threadCpuMs();
                longestGap = std::max(longestGap, std::chrono::duration<double, std::milli>(now - last).count());
                longestGapCpu = std::max(longestGapCpu, cpu - lastCpu);
                last = now;
                lastCpu = cpu;
                if (stopAfter >= 0 && clickedAt < 0 && run.elapsed() >= stopAfter) {
                    clickedAt = double(run.nsecsElapsed()) / 1e6;
                    window->btnStop[1]->click();
                }
            });
            tick.start();
            run.start();
            window->btnRun->click();
            if (clickedAt >= 0)
                stopDelay = double(run.nsecsElapsed()) / 1e6 - clickedAt;
            wholeRun = double(run.nsecsElapsed()) / 1e6;
        }
    }
    state.counters["longest_gap_ms"] = longestGap;
    state.counters["longest_gap_cpu_ms"] = longestGapCpu;
    state.counters["stop_delay_ms"] = stopDelay;
    memory.report(state);
    delete window;
}
BENCHMARK(BM_LongPrintInWindow)->DenseRange(0, 1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

QV_WIDGET_BENCHMARK_MAIN();
