#pragma once

// The quick run that CI makes of every benchmark (bench/README): with QV_BENCH_SMOKE set, each
// case runs once at a small size, so a benchmark that fails shows as a failed test instead of
// timing its failure. A case says its sizes and times through these, read before main() as
// the cases register.
#include <cstdlib>

namespace BenchSmoke {

inline bool On()
{
    static const bool on = std::getenv("QV_BENCH_SMOKE") != nullptr;
    return on;
}

// `full` when measuring, `quick` in the quick run.
template <typename T> T Size(T full, T quick)
{
    return On() ? quick : full;
}

// For MinTime(): the seconds a measurement runs for, next to none (one iteration) in the quick run.
inline double Seconds(double seconds)
{
    return On() ? 1e-9 : seconds;
}

// For Iterations(): `count`, or one in the quick run.
inline int Iterations(int count)
{
    return On() ? 1 : count;
}

} // namespace BenchSmoke
