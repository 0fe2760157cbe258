#include "tools/CheckRun.h"

#include "tools/CheckLines.h"

namespace CheckRun {

QString Report(const CheckRules &rules, const QStringList &drawnLines, const QStringList &playedLines,
               bool winsOnly, const std::function<void(int)> &progress)
{
    // Each line is normalised and taken apart once, however many lines it meets.
    QList<CheckLine> played;
    played.reserve(playedLines.size());
    for (const QString &line : playedLines)
        played.append(CheckLine(CheckLines::FixNumbersPlayed(line, rules.numbersPlayed)));

    const CheckMatchers::Kind kind = CheckMatchers::KindOf(rules.lotteryType);
    QString report;
    int position = 0;
    for (const QString &line : drawnLines) {
        if (progress)
            progress(++position);
        // The header goes in first and out again when nothing won against this drawing.
        const qsizetype blockStart = report.size();
        report += QLatin1StringView("Game: ");
        report += line;
        report += u'\n';
        const CheckLine drawn(CheckLines::FixNumbersDrawn(line, rules.numbersDrawn));
        bool won = false;
        for (qsizetype m = 0; m < played.size(); ++m)
            won |= CheckMatchers::AppendCheck(rules, kind, drawn, played.at(m), int(m + 1), report);
        if (!won) {
            if (winsOnly)
                report.truncate(blockStart);
            else
                report += QLatin1StringView(". . . No wins.\n");
        }
    }
    return report.isEmpty() ? QStringLiteral("No wins.") : report;
}

} // namespace CheckRun
