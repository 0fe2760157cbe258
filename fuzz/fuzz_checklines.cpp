// The winning-number checker's drawn and played lines, as typed, pasted or loaded: the first
// bytes choose the lottery's shape and settings, the rest is the two text areas.

#include "FuzzInput.h"

#include "core/LotteryLists.h"
#include "core/ReportFile.h"
#include "tools/CheckLines.h"
#include "tools/CheckMatchers.h"
#include "tools/CheckRun.h"

#include <QBuffer>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace {

// A normalised line is digit runs joined by single "-", at most `limit` of them.
bool wellFormed(const QString &line, int limit)
{
    if (line.isEmpty())
        return true;
    if (line.startsWith(u'-') || line.endsWith(u'-') || line.contains(QStringLiteral("--")))
        return false;
    for (QChar c : line)
        if (c != u'-' && (c < u'0' || c > u'9'))
            return false;
    return limit < 1 || line.count(u'-') < limit;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    CheckRules rules;
    rules.lotteryType = data[0] % 18;
    rules.numbersDrawn = data[1] % 24;
    rules.numbersPlayed = data[2] % 24;
    rules.minimum = data[3] % 8;
    rules.betKinds = (unsigned(data[3]) << 2) | data[0];
    const bool digitGame = GlobalModule::IsDigitGame(rules.lotteryType);
    const QStringList areas = FuzzInput::parts(data + 4, size - 4, 2);
    const QString drawnArea = areas[0];
    const QString playedArea = QString(areas[1]).replace(u'|', u'\n');

    const QStringList drawn = CheckLines::KeptLines(drawnArea, rules.numbersDrawn, digitGame);
    const QStringList played = CheckLines::KeptLines(playedArea, rules.numbersPlayed, digitGame);
    // What the whole check must write: what the matchers give each pair, under each drawn line.
    QString expected;
    for (const QString &d : drawn) {
        const QString fixedDrawn = CheckLines::FixNumbersDrawn(d, rules.numbersDrawn);
        if (!wellFormed(fixedDrawn, rules.numbersDrawn))
            __builtin_trap();
        QString wins;
        int lineNumber = 0;
        for (const QString &p : played) {
            const QString fixedPlayed = CheckLines::FixNumbersPlayed(p, rules.numbersPlayed);
            if (!wellFormed(fixedPlayed, rules.numbersPlayed))
                __builtin_trap();
            // A result is empty or one finished report line about the played line.
            const QString result = CheckMatchers::Check(rules, fixedDrawn, fixedPlayed, ++lineNumber);
            if (!result.isEmpty() && (!result.startsWith(QStringLiteral(". . . ") + fixedPlayed) ||
                                      !result.endsWith(u'\n') || result.count(u'\n') != 1))
                __builtin_trap();
            if (CheckMatchers::IsBoxed(fixedDrawn, fixedPlayed) !=
                CheckMatchers::IsBoxed(fixedPlayed, fixedDrawn))
                __builtin_trap();
            wins += result;
        }
        expected += QStringLiteral("Game: ") + d + u'\n' +
                    (wins.isEmpty() ? QStringLiteral(". . . No wins.\n") : wins);
    }
    if (expected.isEmpty())
        expected = QStringLiteral("No wins.");

    // The check tells most pairs from the lines' keys and puts its lines together as bytes, a
    // slice at a time: its report holds, byte for byte, what the matchers gave.
    static const QTemporaryDir folder;
    ReportFile report(folder.path());
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    if (!CheckRun::Report(report, rules, drawn, played, false) || !report.copyTo(written).isEmpty() ||
        written.data() != QStringEncoder(QStringEncoder::Utf8).encode(expected))
        __builtin_trap();
    return 0;
}
