#include "tools/CheckRun.h"

#include "tools/CheckLines.h"

namespace CheckRun {

ReportLines Report(const CheckRules &rules, const QStringList &drawnLines, const QStringList &playedLines,
                   bool winsOnly, const std::function<void(int)> &progress)
{
    // Each line is normalised and taken apart once, however many lines it meets.
    QList<CheckLine> played;
    played.reserve(playedLines.size());
    for (const QString &line : playedLines)
        played.append(CheckLine(CheckLines::FixNumbersPlayed(line, rules.numbersPlayed)));

    const CheckMatchers::Kind kind = CheckMatchers::KindOf(rules.lotteryType);
    ReportLines report;
    QString block; // one drawing's lines, reused
    int position = 0;
    for (const QString &line : drawnLines) {
        if (progress)
            progress(++position);
        block.truncate(0); // keeps its room for the next drawing
        block += QLatin1StringView("Game: ");
        block += line;
        block += u'\n';
        const CheckLine drawn(CheckLines::FixNumbersDrawn(line, rules.numbersDrawn));
        bool won = false;
        for (qsizetype m = 0; m < played.size(); ++m)
            won |= CheckMatchers::AppendCheck(rules, kind, drawn, played.at(m), int(m + 1), block);
        if (!won) {
            if (winsOnly)
                continue;
            block += QLatin1StringView(". . . No wins.\n");
        }
        report.append(block);
    }
    return report.isEmpty() ? ReportLines(u"No wins.") : report;
}

} // namespace CheckRun
