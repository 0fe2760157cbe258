// How long the wheel generator takes for the largest choices its window offers and how much
// memory it needs. Each case runs the full greedy design; the case's own peak resident size
// is reported as a counter.
#include "CasePeakMemory.h"
#include "wheels/CreateWheel.h"

#include <benchmark/benchmark.h>

namespace {

// Arguments: v, k, m, t.
void BM_GenerateWheel(benchmark::State &state)
{
    const CasePeakMemory memory;
    const CreateWheel::Parameters p{int(state.range(0)), int(state.range(1)), int(state.range(2)),
                                    int(state.range(3))};
    size_t tickets = 0;
    for (auto _ : state) {
        CreateWheel::RunState run;
        tickets = CreateWheel::GenerateWheel(p, nullptr, &run).size();
        benchmark::DoNotOptimize(tickets);
    }
    state.counters["tickets"] = double(tickets);
    memory.report(state);
}
BENCHMARK(BM_GenerateWheel)
    ->ArgNames({"v", "k", "m", "t"})
    ->Args({18, 6, 5, 5})
    ->Args({24, 6, 5, 5})
    ->Args({24, 6, 5, 2})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
