#include "tools/CheckRun.h"

#include "tools/CheckLines.h"

namespace CheckRun {

QString Report(const CheckRules &rules, const QStringList &drawnLines, const QStringList &playedLines,
               bool winsOnly, const std::function<void(int)> &progress)
{
    // A played line reads the same against every drawing: normalised once.
    QStringList played;
    played.reserve(playedLines.size());
    for (const QString &line : playedLines)
        played.append(CheckLines::FixNumbersPlayed(line, rules.numbersPlayed));

    QString report;
    int position = 0;
    for (const QString &line : drawnLines) {
        if (progress)
            progress(++position);
        const QString header = QStringLiteral("Game: ") + line + u'\n';
        const QString drawn = CheckLines::FixNumbersDrawn(line, rules.numbersDrawn);
        bool won = false;
        for (int m = 0; m < played.size(); ++m) {
            const QString result = CheckMatchers::Check(rules, drawn, played[m], m + 1);
            if (result.isEmpty())
                continue;
            if (!won)
                report += header;
            report += result;
            won = true;
        }
        if (!won && !winsOnly)
            report += header + QStringLiteral(". . . No wins.\n");
    }
    return report.isEmpty() ? QStringLiteral("No wins.") : report;
}

} // namespace CheckRun
