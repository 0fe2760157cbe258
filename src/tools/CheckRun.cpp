#include "tools/CheckRun.h"

#include "core/ReportFile.h"
#include "tools/CheckLines.h"

#include <QStringEncoder>

#include <vector>

namespace CheckRun {

namespace {

// A drawing's lines go to the report once they reach this many bytes, so that a drawing
// against hundreds of thousands of played lines holds only a slice of its block.
constexpr qsizetype kBlockSlice = 1 << 16;

// How many pairs ahead a played line is asked for.
constexpr qsizetype kReadAhead = 8;

// One drawn line against every played line: the winning lines go to `block`, and from there to
// `report` a slice at a time once `won`. A lotto check (`Keyed`) tells most pairs from the
// played lines' keys; a digit game has none to look at. False when the report could not take
// a slice.
template <bool Keyed>
bool checkPairs(ReportFile &report, const CheckRules &rules, CheckMatchers::Kind kind, const CheckLine &drawn,
                const QList<CheckLine> &played, const std::vector<CheckKey> &playedKeys, QByteArray &block,
                bool &won)
{
    for (qsizetype m = 0; m < played.size(); ++m) {
        if constexpr (Keyed) {
            // Where many pairs report, each reads its played line past the key: the lines a few
            // pairs on are on their way while this one is checked.
            if (m + kReadAhead < played.size())
                played.at(m + kReadAhead).prefetch();
            if (!CheckMatchers::MayReport(rules, kind, drawn.key(), playedKeys[size_t(m)]))
                continue;
        }
        won |= CheckMatchers::AppendCheck(rules, kind, drawn, played.at(m), int(m + 1), block);
        // Once the drawing has a win its header stays, and what it holds can go.
        if (won && block.size() >= kBlockSlice) {
            if (!report.append(block))
                return false;
            block.truncate(0);
        }
    }
    return true;
}

} // namespace

bool Report(ReportFile &report, const CheckRules &rules, const QStringList &drawnLines,
            const QStringList &playedLines, bool winsOnly, const std::function<void(int)> &progress)
{
    // Each line is normalised and taken apart once, however many lines it meets.
    const CheckMatchers::Kind kind = CheckMatchers::KindOf(rules.lotteryType);
    const CheckMatchers::Mains mains = CheckMatchers::MainsCompared(rules, kind);
    const bool lotto = mains.played >= 0; // the digit games have no keys
    QList<CheckLine> played;
    played.reserve(playedLines.size());
    // The played lines' keys side by side, so that the pairs that need no more than them are
    // told from the cache.
    std::vector<CheckKey> playedKeys;
    playedKeys.reserve(playedLines.size());
    for (const QString &line : playedLines) {
        played.append(CheckLine(CheckLines::FixNumbersPlayed(line, rules.numbersPlayed), mains.played));
        playedKeys.push_back(played.last().key());
    }

    // The report's lines are put together in UTF-8, the form the report keeps, so that each
    // costs no more than its bytes.
    QByteArray block; // one drawing's lines, reused
    // Each line on its own: a half of a surrogate pair at its end is no character.
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    int position = 0;
    for (const QString &line : drawnLines) {
        if (progress)
            progress(++position);
        block.truncate(0); // keeps its room for the next drawing
        block += "Game: ";
        block += encoder.encode(line);
        block += '\n';
        const CheckLine drawn(CheckLines::FixNumbersDrawn(line, rules.numbersDrawn), mains.drawn);
        bool won = false;
        if (!(lotto ? checkPairs<true>(report, rules, kind, drawn, played, playedKeys, block, won)
                    : checkPairs<false>(report, rules, kind, drawn, played, playedKeys, block, won)))
            return false;
        if (!won) {
            if (winsOnly)
                continue;
            block += ". . . No wins.\n";
        }
        if (!report.append(block))
            return false;
    }
    if (report.isEmpty() && !report.append(u"No wins."))
        return false;
    return report.finish();
}

} // namespace CheckRun
