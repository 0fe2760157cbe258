/*
 * Supplies a main() that settles the Qt platform, builds the QApplication and then runs the
 * registered benchmark cases, so that they can create and show widgets on a machine without a
 * display.
 */
#pragma once

// main() of a benchmark that builds windows: an application object first, on the offscreen
// platform unless the environment names another.
#include <QApplication>

#include <benchmark/benchmark.h>

// The platform has to be set before the QApplication, whose constructor picks the platform plugin.
// An unset and an empty QT_QPA_PLATFORM both give offscreen, while a value such as xcb is kept.
// Unrecognized flags return 1 before a case runs.
#define QV_WIDGET_BENCHMARK_MAIN()                                                                           \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                  \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                         \
        QApplication app(argc, argv);                                                                        \
        benchmark::Initialize(&argc, argv);                                                                  \
        if (benchmark::ReportUnrecognizedArguments(argc, argv))                                              \
            return 1;                                                                                        \
        benchmark::RunSpecifiedBenchmarks();                                                                 \
        benchmark::Shutdown();                                                                               \
        return 0;                                                                                            \
    }
