// The gap and Omenwick reports over any stored drawings: the first line is the weekday mask,
// the pool and the column count; every later line a drawing, its date text up to the first
// TAB and then one byte per column (255 a missing number). Every report must come out whole:
// one full-report row of nine cells per number, one predictor row per number with places 1
// to n, one odd/even row per split, and a group report sorted by falling count.

#include "FuzzInput.h"

#include "analysis/DrawingHistory.h"
#include "analysis/GapPasses.h"
#include "analysis/GapStatistics.h"
#include "analysis/OmenwickReports.h"
#include "analysis/TarrowindReports.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzInput::bytes(data, size);
    const QList<QByteArray> lines = input.split('\n');
    const QByteArray head = lines.value(0);
    const int mask = head.size() > 0 ? quint8(head.at(0)) : 0;
    const int maxPool = head.size() > 1 ? quint8(head.at(1)) % 90 : 10;
    const int columns = head.size() > 2 ? 1 + quint8(head.at(2)) % 8 : 3;

    DrawingHistory history;
    history.columns = columns;
    for (qsizetype i = 1; i < lines.size() && i < 400; ++i) {
        const QByteArray &line = lines.at(i);
        const qsizetype tab = line.indexOf('\t');
        history.dates << QString::fromUtf8(tab < 0 ? line : line.left(tab));
        for (int c = 0; c < columns; ++c) {
            const qsizetype at = tab + 1 + c;
            const int v = tab >= 0 && at < line.size() ? quint8(line.at(at)) : 0;
            history.values << (v == 255 ? DrawingHistory::Missing : v);
        }
    }

    VistrelSource::Lottery lottery;
    lottery.lotteryType = columns > 2 ? 1 : 0;
    lottery.minPool = 0;
    lottery.maxPool = maxPool;
    lottery.minBonus1 = 0;
    lottery.maxBonus1 = 9;
    lottery.numbersDrawn = columns;
    lottery.drawingDays = mask;
    const QVector<GapPass> passes = GapPasses(lottery);
    const auto report = TarrowindReports::FullReport(history, passes, mask);
    qsizetype expected = 0;
    for (const GapPass &pass : passes)
        expected += std::max(pass.maxNumber - pass.minNumber + 1, 0);
    if (report.size() != expected)
        __builtin_trap();
    for (const QStringList &row : report.texts)
        if (row.size() != 9)
            __builtin_trap();
    for (int sigma = 1; sigma <= 3; ++sigma) {
        const auto ranked = TarrowindReports::Predictor(history, passes.first(), mask, sigma);
        if (ranked.size() != maxPool + 1)
            __builtin_trap();
        for (int j = 0; j < ranked.size(); ++j)
            if (ranked.at(j).value(0) != QString::number(j + 1))
                __builtin_trap();
    }
    TarrowindReports::SingleAnalysis(history, passes.first(), 1, true, mask);

    const OmenwickRun run = OmenwickRun::Load(history, history.dates.value(0), 1, columns);
    if (OmenwickReports::OddsVersusEvens(run).rows.size() != columns + 1)
        __builtin_trap();
    for (int groupSize : {2, 3}) {
        const auto groups = OmenwickReports::Groups(run, 0, maxPool, groupSize, false).rows;
        for (int j = 1; j < groups.size(); ++j)
            if (groups.at(j - 1).at(1).toInt() < groups.at(j).at(1).toInt())
                __builtin_trap();
    }
    OmenwickReports::Numbers(run, 0, maxPool, OmenwickReports::NumberOrder::MostOverdue);
    return 0;
}
