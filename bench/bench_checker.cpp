// How long a check of a year's worth of played lines takes against a long digit-game
// history: 1,000 Pick 4 lines against 5,000 drawings with every bet kind ticked, and 1,000
// Pick 8 lines against 5,000 drawings with Box ticked. Each should stay within a second.
#include "core/ReportFile.h"
#include "tools/CheckRun.h"

#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// Digit lines "d-d-...-d" from a fixed linear congruential sequence, so every run checks the
// same lines.
QStringList digitLines(int count, int digits, std::uint32_t seed)
{
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        QString line;
        for (int d = 0; d < digits; ++d) {
            seed = seed * 1664525u + 1013904223u;
            if (d > 0)
                line += u'-';
            line += QChar(u'0' + (seed >> 24) % 10);
        }
        lines << line;
    }
    return lines;
}

void runCheck(benchmark::State &state, int type, int digits, unsigned betKinds)
{
    CheckRules rules;
    rules.lotteryType = type;
    rules.numbersDrawn = digits;
    rules.numbersPlayed = digits;
    rules.betKinds = betKinds;
    const QStringList drawn = digitLines(5000, digits, 7);
    const QStringList played = digitLines(1000, digits, 11);
    const QTemporaryDir folder;
    for (auto _ : state) {
        ReportFile report(folder.path());
        if (!CheckRun::Report(report, rules, drawn, played, true)) {
            state.SkipWithError(qPrintable(report.errorString()));
            return;
        }
        benchmark::DoNotOptimize(report.size());
    }
}

void BM_CheckPick4EveryKind(benchmark::State &state)
{
    runCheck(state, 4, 4, 1023);
}
BENCHMARK(BM_CheckPick4EveryKind)->Unit(benchmark::kMillisecond);

void BM_CheckPick8Box(benchmark::State &state)
{
    runCheck(state, 13, 8, 2);
}
BENCHMARK(BM_CheckPick8Box)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
