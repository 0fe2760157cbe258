// How long a check takes, in nanoseconds a drawn-played pair (ns_per_pair).
// BM_CheckPick4EveryKind and BM_CheckPick8Box: a year's worth of played lines against a long
// digit-game history, 1,000 Pick 4 lines against 5,000 drawings with every bet kind ticked,
// and 1,000 Pick 8 lines against 5,000 drawings with Box ticked; each should stay within a
// second. BM_CheckPick4StraightAndBoxed: the same Pick 4 lines with Straight and Box ticked.
// BM_CheckLotto: 40,000 6/49 tickets against 1,000 drawings with the least match of 3, 2 and
// 1 numbers (a report of some 40 MB to 1.2 GB), beside BM_PlainBytesLotto, a plain loop that
// counts each played line's numbers in a table of the drawn line's and writes the same report
// bytes with fwrite into memory: the checker's goal is within 1.5 times the plain loop at
// least 1. BM_CheckByNumber: lines the checker cannot tell by a set of 128 numbers (numbers
// past 128, a number repeated in every line), beside BM_PlainBytesByNumber, the same plain
// loop: the goal is within 3 times it.
#include "BenchSmoke.h"
#include "CheckerLines.h"
#include "core/ReportFile.h"
#include "tools/CheckRun.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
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

// Runs `check` (which writes the report of `drawn` against `played` at least `minimum`, the
// checker's into `report`, a new ReportFile in `folder`, and gives its size in bytes, or -1 with
// `error` set) as often as the case runs, and gives the time a drawn-played pair took and the
// report's size. A finished report stays until the clock has stopped, as it stays while the
// window shows it.
template <typename Check>
void measurePairs(benchmark::State &state, const QStringList &drawn, const QStringList &played, int minimum,
                  Check check)
{
    const QTemporaryDir folder;
    qint64 bytes = 0;
    QElapsedTimer clock;
    qint64 nanoseconds = 0;
    for (auto _ : state) {
        QString error;
        std::unique_ptr<ReportFile> report;
        clock.start();
        bytes = check(folder.path(), drawn, played, minimum, error, report);
        nanoseconds += clock.nsecsElapsed();
        if (bytes < 0) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    const double pairs = double(drawn.size()) * double(played.size());
    state.counters["ns_per_pair"] = double(nanoseconds) / (double(state.iterations()) * pairs);
    state.counters["report_MB"] = double(bytes) / (1024.0 * 1024.0);
}

QStringList linesOf(const QString &text)
{
    return text.split(u'\n', Qt::SkipEmptyParts);
}

// The checker's report of a lotto check of six numbers (lottery type 0).
qint64 checkerReport(const QString &folder, const QStringList &drawn, const QStringList &played, int minimum,
                     QString &error, std::unique_ptr<ReportFile> &report)
{
    CheckRules rules;
    rules.numbersDrawn = 6;
    rules.numbersPlayed = 6;
    rules.minimum = minimum;
    report = std::make_unique<ReportFile>(folder);
    if (!CheckRun::Report(*report, rules, drawn, played, false)) {
        error = report->errorString();
        return -1;
    }
    return report->size();
}

// The lines' numbers as integers.
std::vector<std::array<int, 6>> numbersOf(const QStringList &lines)
{
    std::vector<std::array<int, 6>> numbers;
    numbers.reserve(size_t(lines.size()));
    for (const QString &line : lines) {
        std::array<int, 6> six{};
        const QStringList parts = line.split(u'-');
        for (int k = 0; k < 6 && k < parts.size(); ++k)
            six[size_t(k)] = parts[k].toInt();
        numbers.push_back(six);
    }
    return numbers;
}

// The plain loop's file in memory: what fwrite hands it is copied into a window of memory, larger
// than the processor's caches, that its next bytes overwrite once it is full. The loop pays for
// its bytes as a copy into memory, and neither a disk nor a buffer growing to the report's size
// (a gigabyte of fresh pages, each cleared and faulted in, as open_memstream's is) holds it up.
struct MemoryFile
{
    std::vector<char> window = std::vector<char>(BenchSmoke::Size(size_t(64) << 20, size_t(1) << 16));
    size_t at = 0;
    qint64 size = 0;

    static ssize_t write(void *cookie, const char *bytes, size_t size)
    {
        MemoryFile &file = *static_cast<MemoryFile *>(cookie);
        for (size_t done = 0; done < size;) {
            const size_t part = std::min(size - done, file.window.size() - file.at);
            std::memcpy(file.window.data() + file.at, bytes + done, part);
            file.at = (file.at + part) % file.window.size();
            done += part;
        }
        file.size += qint64(size);
        return ssize_t(size);
    }
};

// Made before any case runs, so that no case pays for its pages.
MemoryFile plainLoopFile;

// The same report by a plain loop: for each drawn line a table of how often each number of the
// pool (0 to 999) stands in it, one look-up in it for each played number, so that a number
// repeated in a line counts as often as the checker counts it; each line put together as bytes
// and written with fwrite into a MemoryFile.
qint64 plainBytesReport(const QString &, const QStringList &drawnLines, const QStringList &playedLines,
                        int minimum, QString &error, std::unique_ptr<ReportFile> &)
{
    const std::vector<std::array<int, 6>> drawn = numbersOf(drawnLines);
    const std::vector<std::array<int, 6>> played = numbersOf(playedLines);
    std::vector<std::string> playedText;
    playedText.reserve(played.size());
    for (const QString &line : playedLines)
        playedText.push_back(line.toStdString());
    MemoryFile &memory = plainLoopFile;
    memory.at = 0;
    memory.size = 0;
    std::FILE *file = fopencookie(&memory, "w", {nullptr, &MemoryFile::write, nullptr, nullptr});
    if (!file) {
        error = QStringLiteral("the plain loop's file in memory could not be made");
        return -1;
    }
    const auto put = [file](const char *bytes, size_t size) { std::fwrite(bytes, 1, size, file); };
    const auto putText = [&put](std::string_view text) { put(text.data(), text.size()); };
    std::array<int, 1000> counts{};
    char line[256];
    for (size_t d = 0; d < drawn.size(); ++d) {
        putText("Game: ");
        putText(drawnLines[qsizetype(d)].toStdString());
        putText("\n");
        counts.fill(0);
        for (const int a : drawn[d])
            ++counts[size_t(a)];
        bool won = false;
        for (size_t m = 0; m < played.size(); ++m) {
            int count = 0;
            for (const int b : played[m])
                count += counts[size_t(b)];
            if (count < minimum)
                continue;
            won = true;
            char *at = line;
            const auto add = [&at](std::string_view text) { at = std::copy(text.begin(), text.end(), at); };
            add(". . . ");
            add(playedText[m]);
            add(" (line ");
            at = std::to_chars(at, line + sizeof line, m + 1).ptr;
            if (count == 1) {
                add(") matched one number.\n");
            } else {
                add(") matched ");
                at = std::to_chars(at, line + sizeof line, count).ptr;
                add(" numbers.\n");
            }
            put(line, size_t(at - line));
        }
        if (!won)
            putText(". . . No wins.\n");
    }
    if (std::fclose(file) != 0) {
        error = QStringLiteral("the plain loop's file in memory could not be written");
        return -1;
    }
    return memory.size;
}

// 6/49: 40,000 tickets against 1,000 drawings (100 and 20 in the quick run).
struct LottoCase
{
    QStringList drawn = linesOf(LottoLines(BenchSmoke::Size(1000, 20), 5));
    QStringList played = linesOf(LottoLines(BenchSmoke::Size(40000, 100), 9));
};

void BM_CheckLotto(benchmark::State &state)
{
    const LottoCase lines;
    measurePairs(state, lines.drawn, lines.played, int(state.range(0)), checkerReport);
}

void BM_PlainBytesLotto(benchmark::State &state)
{
    const LottoCase lines;
    measurePairs(state, lines.drawn, lines.played, int(state.range(0)), plainBytesReport);
}

void lottoCases(benchmark::internal::Benchmark *b)
{
    b->ArgName("least")
        ->Arg(3)
        ->Arg(2)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(BenchSmoke::Iterations(3));
}
BENCHMARK(BM_CheckLotto)->Apply(lottoCases);
BENCHMARK(BM_PlainBytesLotto)->Apply(lottoCases);

// Lines a set of 128 numbers cannot hold, at least 2: 40,000 tickets against 1,000 drawings (100
// and 20 in the quick run) of 6 numbers of 1 to 150 (shape 0), or of 1 to 49 with a number
// repeated in every line (shape 1).
struct ByNumberCase
{
    explicit ByNumberCase(int shape)
        : drawn(linesOf(LottoLines(BenchSmoke::Size(1000, 20), 5, shape == 0 ? 150 : 49, shape == 1))),
          played(linesOf(LottoLines(BenchSmoke::Size(40000, 100), 9, shape == 0 ? 150 : 49, shape == 1)))
    {
    }
    QStringList drawn;
    QStringList played;
};

void BM_CheckByNumber(benchmark::State &state)
{
    const ByNumberCase lines(int(state.range(0)));
    measurePairs(state, lines.drawn, lines.played, 2, checkerReport);
}

void BM_PlainBytesByNumber(benchmark::State &state)
{
    const ByNumberCase lines(int(state.range(0)));
    measurePairs(state, lines.drawn, lines.played, 2, plainBytesReport);
}

void byNumberCases(benchmark::internal::Benchmark *b)
{
    b->ArgName("repeats")
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(BenchSmoke::Iterations(3));
}
BENCHMARK(BM_CheckByNumber)->Apply(byNumberCases);
BENCHMARK(BM_PlainBytesByNumber)->Apply(byNumberCases);

// 1,000 lines of `digits` digits against 5,000 drawings, wins only, the bet kinds `betKinds`.
void runCheck(benchmark::State &state, int type, int digits, unsigned betKinds)
{
    CheckRules rules;
    rules.lotteryType = type;
    rules.numbersDrawn = digits;
    rules.numbersPlayed = digits;
    rules.betKinds = betKinds;
    measurePairs(state, digitLines(5000, digits, 7), digitLines(1000, digits, 11), 0,
                 [&rules](const QString &folder, const QStringList &drawn, const QStringList &played, int,
                          QString &error, std::unique_ptr<ReportFile> &report) -> qint64 {
                     report = std::make_unique<ReportFile>(folder);
                     if (!CheckRun::Report(*report, rules, drawn, played, true)) {
                         error = report->errorString();
                         return -1;
                     }
                     return report->size();
                 });
}

void BM_CheckPick4EveryKind(benchmark::State &state)
{
    runCheck(state, 4, 4, 1023);
}
BENCHMARK(BM_CheckPick4EveryKind)->Unit(benchmark::kMillisecond);

void BM_CheckPick4StraightAndBoxed(benchmark::State &state)
{
    runCheck(state, 4, 4, 1 + 2);
}
BENCHMARK(BM_CheckPick4StraightAndBoxed)->Unit(benchmark::kMillisecond);

void BM_CheckPick8Box(benchmark::State &state)
{
    runCheck(state, 13, 8, 2);
}
BENCHMARK(BM_CheckPick8Box)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
