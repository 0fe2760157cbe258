/*
 * Supplies a complete main() as one macro: a QCoreApplication lives on main's stack for the whole
 * run, and the cases registered before main() run between the benchmark library's start and its
 * shutdown.
 */
#pragma once

// main() of a benchmark whose code needs an application object but no window (event loops,
// worker threads' queued signals): a QCoreApplication first.
#include <QCoreApplication>

#include <benchmark/benchmark.h>

// Initialize takes the flags it knows out of argv, so what is left over counts as unrecognized: a
// mistyped flag ends the program with 1 before a case has run.
#define QV_CORE_BENCHMARK_MAIN()                                                                             \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        QCoreApplication app(argc, argv);                                                                    \
        benchmark::Initialize(&argc, argv);                                                                  \
        if (benchmark::ReportUnrecognizedArguments(argc, argv))                                              \
            return 1;                                                                                        \
        benchmark::RunSpecifiedBenchmarks();                                                                 \
        benchmark::Shutdown();                                                                               \
        return 0;                                                                                            \
    }
