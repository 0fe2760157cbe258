// How long the wheel generator takes for the largest choices its window offers and how much
// memory it needs. Each case runs the full greedy design; the peak resident size of the whole
// process (Qt included) is reported as a counter. Run one case per process (--benchmark_filter)
// to read each peak on its own.
#include "wheels/CreateWheel.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

double peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Arguments: v, k, m, t.
void BM_GenerateWheel(benchmark::State &state)
{
    const CreateWheel::Parameters p{int(state.range(0)), int(state.range(1)), int(state.range(2)),
                                    int(state.range(3))};
    size_t tickets = 0;
    for (auto _ : state) {
        CreateWheel::RunState run;
        tickets = CreateWheel::GenerateWheel(p, nullptr, &run).size();
        benchmark::DoNotOptimize(tickets);
    }
    state.counters["tickets"] = double(tickets);
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}
BENCHMARK(BM_GenerateWheel)
    ->ArgNames({"v", "k", "m", "t"})
    ->Args({18, 6, 5, 5})
    ->Args({24, 6, 5, 5})
    ->Args({24, 6, 5, 2})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
