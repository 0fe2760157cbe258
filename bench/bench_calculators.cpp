// How long the two file-writing calculators take for their standard runs, each writing a real
// file: the Combinations Calculator's default (5 numbers from 1 to 36, 376,992 lines) should stay
// within half a second, the permutations of nine distinct characters (362,880 lines) within one.
#include "platform/Worker.h"
#include "tools/calculators/CalculatorRun.h"
#include "tools/calculators/Combinations.h"
#include "tools/calculators/Permutations.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_CombinationsDefault(benchmark::State &state)
{
    QTemporaryDir dir;
    const Combinations::Run run = Combinations::Prepare({});
    qint64 lines = 0;
    for (auto _ : state) {
        QFile file(dir.filePath(QStringLiteral("5 numbers from 1 to 36.txt")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
            state.SkipWithError("no file");
            return;
        }
        StopToken stop;
        CalculatorRun::Progress progress;
        lines = Combinations::Generate(run, file, stop, progress);
    }
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_CombinationsDefault)->Unit(benchmark::kMillisecond);

void BM_PermutationsOfNine(benchmark::State &state)
{
    QTemporaryDir dir;
    qint64 lines = 0;
    for (auto _ : state) {
        QFile file(dir.filePath(QStringLiteral("123456789.txt")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
            state.SkipWithError("no file");
            return;
        }
        StopToken stop;
        CalculatorRun::Progress progress;
        lines = Permutations::Generate(
            QStringLiteral("123456789"), [] { return QStringLiteral("-"); }, file, stop, progress);
    }
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_PermutationsOfNine)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
