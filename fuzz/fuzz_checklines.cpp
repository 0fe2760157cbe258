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
    int lineNumber = 0;
    for (const QString &d : drawn) {
        const QString fixedDrawn = CheckLines::FixNumbersDrawn(d, rules.numbersDrawn);
        if (!wellFormed(fixedDrawn, rules.numbersDrawn))
            __builtin_trap();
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
        }
    }

    // The whole check writes, byte for byte, what the matchers give each pair under each drawn
    // line, however it tells the pairs apart and puts their lines together.
    QString expected;
    for (const QString &d : drawn) {
        QString wins;
        for (qsizetype m = 0; m < played.size(); ++m)
            wins += CheckMatchers::Check(rules, CheckLines::FixNumbersDrawn(d, rules.numbersDrawn),
                                         CheckLines::FixNumbersPlayed(played[m], rules.numbersPlayed),
                                         int(m + 1));
        expected += QStringLiteral("Game: ") + d + u'\n' +
                    (wins.isEmpty() ? QStringLiteral(". . . No wins.\n") : wins);
    }
    if (expected.isEmpty())
        expected = QStringLiteral("No wins.");
    static const QTemporaryDir folder;
    ReportFile report(folder.path());
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    if (!CheckRun::Report(report, rules, drawn, played, false) || !report.copyTo(written).isEmpty() ||
        written.data() != QStringEncoder(QStringEncoder::Utf8).encode(expected))
        __builtin_trap();
    return 0;
}
