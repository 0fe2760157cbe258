// How long a check takes. BM_CheckPick4EveryKind and BM_CheckPick8Box: a year's worth of
// played lines against a long digit-game history, 1,000 Pick 4 lines against 5,000 drawings
// with every bet kind ticked, and 1,000 Pick 8 lines against 5,000 drawings with Box ticked;
// each should stay within a second. BM_CheckLotto: 40,000 6/49 tickets against 1,000
// drawings with the least match of 3 and of 1 numbers (a report of some 40 MB and 1.2 GB),
// beside BM_PlainLoopLotto, a plain loop over the same numbers as integers that writes the
// same report lines to the same kind of file: the checker's goal is within 3 times the plain
// loop at least 3, and within 1.5 times at least 1 (ns_per_pair of the two cases).
#include "BenchSmoke.h"
#include "CheckerLines.h"
#include "core/ReportFile.h"
#include "tools/CheckRun.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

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

// The lotto cases' lines: 40,000 tickets and 1,000 drawings (100 and 20 in the quick run).
struct LottoLinesOfCase
{
    QStringList drawn = LottoLines(BenchSmoke::Size(1000, 20), 5).split(u'\n', Qt::SkipEmptyParts);
    QStringList played = LottoLines(BenchSmoke::Size(40000, 100), 9).split(u'\n', Qt::SkipEmptyParts);
};

// Runs `check` (which writes the report of the case's lines at least `minimum` into the
// report it is given) as often as the case runs, and gives the time a ticket-drawing pair
// took and the report's size.
template <typename Check> void measureLotto(benchmark::State &state, Check check)
{
    const LottoLinesOfCase lines;
    const int minimum = int(state.range(0));
    const QTemporaryDir folder;
    qint64 bytes = 0;
    qsizetype reportLines = 0;
    QElapsedTimer clock;
    qint64 nanoseconds = 0;
    for (auto _ : state) {
        ReportFile report(folder.path());
        clock.start();
        if (!check(report, lines.drawn, lines.played, minimum)) {
            state.SkipWithError(qPrintable(report.errorString()));
            return;
        }
        nanoseconds += clock.nsecsElapsed();
        bytes = report.size();
        reportLines = report.lineCount();
    }
    const double pairs = double(lines.drawn.size()) * double(lines.played.size());
    state.counters["ns_per_pair"] = double(nanoseconds) / (double(state.iterations()) * pairs);
    state.counters["report_MB"] = double(bytes) / (1024.0 * 1024.0);
    state.counters["lines"] = double(reportLines);
}

void BM_CheckLotto(benchmark::State &state)
{
    measureLotto(state,
                 [](ReportFile &report, const QStringList &drawn, const QStringList &played, int minimum) {
                     CheckRules rules;
                     rules.numbersDrawn = 6;
                     rules.numbersPlayed = 6;
                     rules.minimum = minimum;
                     return CheckRun::Report(report, rules, drawn, played, false);
                 });
}

// The lines' numbers as integers.
std::vector<std::array<int, 6>> numbersOf(const QStringList &lines)
{
    std::vector<std::array<int, 6>> numbers;
    numbers.reserve(lines.size());
    for (const QString &line : lines) {
        std::array<int, 6> six{};
        const QStringList parts = line.split(u'-');
        for (int k = 0; k < 6 && k < parts.size(); ++k)
            six[k] = parts[k].toInt();
        numbers.push_back(six);
    }
    return numbers;
}

// The same report by a plain loop: every drawn number against every played one, each
// winning line written as it is found.
bool plainLoopReport(ReportFile &report, const QStringList &drawnLines, const QStringList &playedLines,
                     int minimum)
{
    const std::vector<std::array<int, 6>> drawn = numbersOf(drawnLines);
    const std::vector<std::array<int, 6>> played = numbersOf(playedLines);
    QString block;
    for (size_t d = 0; d < drawn.size(); ++d) {
        block.truncate(0);
        block += QLatin1StringView("Game: ");
        block += drawnLines[qsizetype(d)];
        block += u'\n';
        bool won = false;
        for (size_t m = 0; m < played.size(); ++m) {
            int count = 0;
            for (const int a : drawn[d])
                for (const int b : played[m])
                    count += a == b ? 1 : 0;
            if (count < minimum)
                continue;
            won = true;
            block += QLatin1StringView(". . . ");
            block += playedLines[qsizetype(m)];
            block += QLatin1StringView(" (line ");
            block += QString::number(m + 1);
            if (count == 1) {
                block += QLatin1StringView(") matched one number.\n");
            } else {
                block += QLatin1StringView(") matched ");
                block += QString::number(count);
                block += QLatin1StringView(" numbers.\n");
            }
            if (block.size() >= (1 << 16)) {
                if (!report.append(block))
                    return false;
                block.truncate(0);
            }
        }
        if (!won)
            block += QLatin1StringView(". . . No wins.\n");
        if (!report.append(block))
            return false;
    }
    return report.finish();
}

void BM_PlainLoopLotto(benchmark::State &state)
{
    measureLotto(state, plainLoopReport);
}

void lottoCases(benchmark::internal::Benchmark *b)
{
    b->ArgName("least")
        ->Arg(3)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(BenchSmoke::Iterations(3));
}
BENCHMARK(BM_CheckLotto)->Apply(lottoCases);
BENCHMARK(BM_PlainLoopLotto)->Apply(lottoCases);

} // namespace

BENCHMARK_MAIN();
