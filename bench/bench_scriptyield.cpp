// How long a script can hold up the window: the longest stretch between two of the engine's
// yields (where the laboratory lets its event loop turn and Stop is heard) while a loop works
// on a text of 32 Mi characters. Each must stay under 100 ms. longest_gap_ms is wall time;
// longest_gap_cpu_ms counts only the time the run's thread worked, which is what the
// engine controls when a busy machine keeps the thread waiting. Also ReplaceAll alone on such a
// text, to set beside python3's str.replace (bench/script-vs-python.sh runs the pair).
#include "BenchSmoke.h"
#include "CasePeakMemory.h"

#include "scripting/engine/Engine.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <algorithm>
#include <chrono>

#include <time.h>

namespace {

using Clock = std::chrono::steady_clock;

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// s: 32 Mi characters of drawings; u: the same text but its last character in the other
// case, so a comparison of the two reads them to the end.
const QString kMakeTexts = QStringLiteral("Dim s As String = \"Drawing 12,05,33,41,07,19; \"\n"
                                          "While Len(s) < 33554432\n"
                                          "  s = s + s\n"
                                          "Wend\n"
                                          "s = Left(s, 33554431) + \"x\"\n"
                                          "Dim u As String = Left(s, 33554431) + \"X\"\n"
                                          "Dim t As String\n"
                                          "Dim n As Integer\n"
                                          "Dim b As Boolean\n");

struct Loop
{
    const char *name;
    const char *statement;
};
const Loop kLoops[] = {
    {"Uppercase", "t = Uppercase(s)"},
    {"Lowercase", "t = Lowercase(s)"},
    {"Mid", "t = Mid(s, 2)"},
    {"InStr", "n = InStr(s, \"zz\")"},
    {"CountFields", "n = CountFields(s, \",\")"},
    {"ReplaceAll", "t = ReplaceAll(s, \",\", \"; \")"},
    {"Compare", "b = s < u"},
    {"Equal", "b = s = u"},
};

void BM_LongestGapBetweenYields(benchmark::State &state)
{
    const Loop &loop = kLoops[state.range(0)];
    state.SetLabel(loop.name);
    script::Engine engine;
    engine.setSource(
        kMakeTexts +
        QStringLiteral("For i As Integer = 1 To 3\n  %1\nNext\n").arg(QString::fromLatin1(loop.statement)));
    double longest = 0, longestCpu = 0;
    Clock::time_point last;
    double lastCpu = 0;
    const auto mark = [&] {
        const Clock::time_point now = Clock::now();
        const double cpu = threadCpuMs();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
        longestCpu = std::max(longestCpu, cpu - lastCpu);
        last = now;
        lastCpu = cpu;
    };
    engine.onYield = mark;
    for (auto _ : state) {
        last = Clock::now();
        lastCpu = threadCpuMs();
        engine.run();
        mark();
    }
    if (engine.state() != script::Engine::Completed)
        state.SkipWithError("the script did not run to its end");
    state.counters["longest_gap_ms"] = longest;
    state.counters["longest_gap_cpu_ms"] = longestCpu;
}
BENCHMARK(BM_LongestGapBetweenYields)
    ->DenseRange(0, int(std::size(kLoops)) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Making the texts alone, to take from the time of the next.
void BM_MakeTexts32Mi(benchmark::State &state)
{
    script::Engine engine;
    engine.setSource(kMakeTexts);
    for (auto _ : state)
        engine.run();
}
BENCHMARK(BM_MakeTexts32Mi)->Iterations(BenchSmoke::Iterations(3))->Unit(benchmark::kMillisecond);

void BM_ReplaceAll32Mi(benchmark::State &state)
{
    script::Engine engine;
    engine.setSource(kMakeTexts + QStringLiteral("t = ReplaceAll(s, \",\", \"; \")\n"));
    for (auto _ : state)
        engine.run();
    if (engine.state() != script::Engine::Completed)
        state.SkipWithError("the script did not run to its end");
}
BENCHMARK(BM_ReplaceAll32Mi)->Iterations(BenchSmoke::Iterations(3))->Unit(benchmark::kMillisecond);

// Long compilations and big single statements: the longest gap between yields while the
// case runs to its end, the peak memory, and how long the run takes to end after Stop is
// asked 300 ms into it (stop_to_end_ms; 0 when the case ended before that).
struct Case
{
    const char *name;
    QString source;
};
const Case &caseAt(int k)
{
    static const Case cases[] = {
        {"compile 8 Mi statements (32 MiB)",
         QStringLiteral("Dim a As Integer\n") + QStringLiteral("a = 1\n").repeated(8 << 20)},
        {"compile 64 Mi characters",
         QStringLiteral("Dim a As Integer\n") +
             QStringLiteral("a = 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 11 + 12 + 13\n")
                 .repeated((64 << 20) / 56)},
        {"compile Max of a million arguments",
         QStringLiteral("Print Max(") + QStringLiteral("1, ").repeated(1000000) + QStringLiteral("1)\n")},
        {"Dim a(16777215) As String", QStringLiteral("Dim a(16777215) As String\n")},
        {"Val of a 64 Mi text",
         QStringLiteral("Dim s As String = \"1\"\nWhile Len(s) < 67108864\ns = s + s\nWend\n"
                        "Dim d As Double = Val(s)\n")},
    };
    return cases[k];
}

void BM_CaseYieldsAndStops(benchmark::State &state)
{
    const Case &c = caseAt(int(state.range(0)));
    state.SetLabel(c.name);
    double longest = 0, stopToEnd = 0;
    for (auto _ : state) {
        CasePeakMemory peak;
        {
            script::Engine engine;
            engine.setSource(c.source);
            Clock::time_point last = Clock::now();
            engine.onYield = [&] {
                const Clock::time_point now = Clock::now();
                longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
                last = now;
            };
            engine.run();
            const Clock::time_point now = Clock::now();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
        }
        peak.report(state);
        script::Engine engine;
        engine.setSource(c.source);
        const Clock::time_point start = Clock::now();
        Clock::time_point asked{};
        engine.onYield = [&] {
            if (asked == Clock::time_point{} && Clock::now() - start >= std::chrono::milliseconds(300)) {
                asked = Clock::now();
                engine.stop();
            }
        };
        engine.run();
        if (asked != Clock::time_point{})
            stopToEnd = std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
    }
    state.counters["longest_gap_ms"] = longest;
    state.counters["stop_to_end_ms"] = stopToEnd;
}
BENCHMARK(BM_CaseYieldsAndStops)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
