// qvscript: runs a script of the laboratory's language without a window, with the
// laboratory's built-ins on a headless host (files in the data folder of the user's Documents).
//
//   qvscript FILE [--steps N] [--memory MB] [--stop-after MS] [--yields]
//
// Printed text goes to standard output, one line per Print; a compile or run-time error
// block goes to standard error and the exit status is 1. --steps bounds the run; --memory
// sets the run's memory budget (default the engine's); --stop-after asks the run to stop
// after MS milliseconds, as a click on the laboratory's Stop that the window sees at the
// run's next yield. --yields reports on standard error the longest stretch between two of
// the engine's yields (where the laboratory's window answers its user), the stretch from the
// last one to the run's end and, with --stop-after, how long the run went on after the click.

#include "scripting/HeadlessHost.h"
#include "scripting/Scripter.h"
#include "scripting/engine/Engine.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

void writeTo(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

QString errorBlock(const char *title, int line, int number, const QString &message)
{
    return QString::fromLatin1(title) + QStringLiteral("\n\tLine # %1\n\tError # %2\n\tError: %3\n")
                                            .arg(line + 1)
                                            .arg(number)
                                            .arg(message);
}

} // namespace

int main(int argc, char **argv)
{
    const char *path = nullptr;
    std::uint64_t steps = 0;
    std::int64_t memoryMB = -1;
    long stopAfterMs = -1;
    bool yields = false;
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--steps") == 0 && k + 1 < argc)
            steps = std::strtoull(argv[++k], nullptr, 10);
        else if (std::strcmp(argv[k], "--memory") == 0 && k + 1 < argc)
            memoryMB = std::strtoll(argv[++k], nullptr, 10);
        else if (std::strcmp(argv[k], "--stop-after") == 0 && k + 1 < argc)
            stopAfterMs = std::strtol(argv[++k], nullptr, 10);
        else if (std::strcmp(argv[k], "--yields") == 0)
            yields = true;
        else if (!path)
            path = argv[k];
        else
            path = nullptr, k = argc;
    }
    if (!path) {
        std::fputs("usage: qvscript FILE [--steps N] [--memory MB] [--stop-after MS] [--yields]\n", stderr);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "qvscript: cannot read %s: %s\n", path, qPrintable(file.errorString()));
        return 2;
    }
    QCoreApplication application(argc, argv);
    scripting::HeadlessHost host;
    scripting::Scripter scripter(host);
    script::Engine engine;
    engine.setContext(&scripter);
    engine.setSource(QString::fromUtf8(file.readAll()));
    engine.setStepBudget(steps);
    if (memoryMB >= 0)
        engine.setMemoryBudget(memoryMB * 1024 * 1024);
    bool failed = false;
    engine.onPrint = [](const QString &text) { writeTo(stdout, text + u'\n'); };
    engine.onCompileError = [&](int line, int number, const QString &message) {
        failed = true;
        writeTo(stderr, errorBlock("Compiler Error.", line, number, message));
    };
    engine.onRuntimeError = [&](int line, const script::RuntimeError &error) {
        failed = true;
        writeTo(stderr, errorBlock("Runtime Error.", line, error.number, error.message));
    };
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point lastYield = start;
    double longestGap = 0;
    const auto milliseconds = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    // The click on Stop comes at any moment; the window sees it at the run's next yield.
    std::atomic<bool> clicked{false};
    Clock::time_point clickedAt;
    std::thread stopButton;
    if (stopAfterMs >= 0)
        stopButton = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(stopAfterMs));
            clickedAt = Clock::now();
            clicked.store(true);
        });
    engine.onYield = [&] {
        const Clock::time_point now = Clock::now();
        longestGap = std::max(longestGap, milliseconds(now - lastYield));
        lastYield = now;
        if (clicked.load())
            engine.stop();
    };
    engine.run();
    const Clock::time_point end = Clock::now();
    std::fflush(stdout);
    if (stopButton.joinable())
        stopButton.join();
    if (yields) {
        std::fprintf(stderr, "longest gap between yields: %.1f ms\nfrom the last yield to the end: %.1f ms\n",
                     longestGap, milliseconds(end - lastYield));
        if (clicked.load() && clickedAt < end)
            std::fprintf(stderr, "stop delay: %.1f ms\n", milliseconds(end - clickedAt));
    }
    return failed || engine.state() != script::Engine::Completed ? 1 : 0;
}
