// How long the wheel generator takes for the largest choices its window offers and how much
// memory it needs. Each case runs the full greedy design; the case's own peak resident size
// is reported as a counter. Beside it, the check of a wheel's guarantee where every draw scans
// thousands of tickets.
#include "BenchSmoke.h"
#include "CasePeakMemory.h"
#include "wheels/CreateWheel.h"
#include "wheels/WheelGuarantee.h"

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

// Argument: the copies of one ticket before every ticket of 6 from 16 (8,008): each draw but the
// first scans the copies before it meets its own ticket, 6 if 6.
void BM_CheckGuarantee(benchmark::State &state)
{
    std::vector<std::uint64_t> tickets(std::size_t(state.range(0)), 0x3F);
    for (std::uint64_t mask = 0x3F; mask < (std::uint64_t(1) << 16);) {
        tickets.push_back(mask);
        const std::uint64_t low = mask & -mask, ripple = mask + low;
        mask = ripple | (((mask ^ ripple) >> 2) / low);
    }
    for (auto _ : state) {
        const WheelGuarantee::Result result = WheelGuarantee::Check(tickets, 16, 6, 6);
        if (result.outcome != WheelGuarantee::Result::Holds)
            state.SkipWithError("the wheel of every ticket does not hold 6 if 6");
    }
    state.counters["comparisons/s"] =
        benchmark::Counter(double(state.range(0)) * 8008.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CheckGuarantee)->Arg(BenchSmoke::Size(20000, 200))->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
