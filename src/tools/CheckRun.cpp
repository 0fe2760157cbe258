#include "tools/CheckRun.h"

#include "core/ReportFile.h"
#include "tools/CheckLines.h"

#include <QStringEncoder>

#include <vector>

namespace CheckRun {

namespace {

// A drawing's lines go to the report once they reach this many bytes, so that a drawing
// against hundreds of thousands of played lines holds only a slice of its block, and the
// slice goes to the file as it is.
constexpr qsizetype kBlockSlice = ReportFile::SliceBytes;

// The played lines of a check, each taken apart once however many drawn lines it meets, with
// the lead of its report lines; for a lotto check also, side by side so that the pairs that
// need no more are told from the cache, their keys and the slots they look up in a drawn line's
// MainTable.
struct PlayedLines
{
    PlayedLines(const CheckRules &rules, const QStringList &texts, int mains)
    {
        lines.reserve(texts.size());
        leadEnds.reserve(size_t(texts.size()) + 1);
        leadEnds.push_back(0);
        const bool lotto = mains >= 0; // the digit games have no keys
        if (lotto) {
            keys.reserve(size_t(texts.size()));
            slotEnds.reserve(size_t(texts.size()) + 1);
            slotEnds.push_back(0);
        }
        for (const QString &text : texts) {
            lines.append(CheckLine(CheckLines::FixNumbersPlayed(text, rules.numbersPlayed), mains));
            CheckMatchers::AppendLead(lines.last(), int(lines.size()), leads);
            leadEnds.push_back(leads.size());
            if (!lotto)
                continue;
            keys.push_back(lines.last().key());
            MainTable::AppendSlots(lines.last(), slots);
            slotEnds.push_back(slots.size());
        }
    }

    QByteArrayView lead(qsizetype m) const
    {
        return leads.view().sliced(leadEnds[size_t(m)], leadEnds[size_t(m) + 1] - leadEnds[size_t(m)]);
    }

    QList<CheckLine> lines;
    ReportBytes leads;
    std::vector<qsizetype> leadEnds; // line m's lead ends at leadEnds[m + 1]
    std::vector<CheckKey> keys;
    std::vector<MainTable::Slot> slots;
    std::vector<size_t> slotEnds; // line m's slots end at slotEnds[m + 1]
};

// Puts what `block` holds into `report` once the drawing has a win (its header then stays)
// and the block has grown to a slice. False when the report could not take it.
bool passSlice(ReportFile &report, ReportBytes &block, bool won)
{
    if (!won || block.size() < kBlockSlice)
        return true;
    if (!report.append(block.view()))
        return false;
    block.clear();
    return true;
}

// One drawn line against every played line by the matcher `kind` of a digit game (or of a
// type the checker does not know, which finds nothing): the winning lines go to `block`, and
// from there to `report` a slice at a time once `won`. False when the report could not take a
// slice.
bool checkDigits(ReportFile &report, const CheckRules &rules, CheckMatchers::Kind kind,
                 const CheckLine &drawn, const PlayedLines &played, ReportBytes &block, bool &won)
{
    if (kind != CheckMatchers::Kind::Pick)
        return true;
    for (qsizetype m = 0; m < played.lines.size(); ++m) {
        won |= CheckMatchers::AppendCheck(rules, CheckMatchers::Kind::Pick, drawn, played.lines.at(m),
                                          played.lead(m), 0, block);
        if (!passSlice(report, block, won))
            return false;
    }
    return true;
}

// The same for a lotto drawn line, by the matcher `kind`, with its numbers counted in `table`
// when `tabled`. Most pairs need no more than the count of their common numbers: two exact
// keys give it at once, else the played line's slots in the table (or, for a drawn line the
// table cannot hold, their numbers one by one); only a pair that may report reads its played
// line further.
bool checkLotto(ReportFile &report, const CheckRules &rules, CheckMatchers::Kind kind, const CheckLine &drawn,
                const MainTable &table, bool tabled, int mains, const PlayedLines &played, ReportBytes &block,
                bool &won)
{
    const CheckKey &drawnKey = drawn.key();
    const bool bonusBalls = kind != CheckMatchers::Kind::Std;
    const MainTable::Slot *slots = played.slots.data();
    for (qsizetype m = 0; m < played.lines.size(); ++m) {
        const CheckKey &playedKey = played.keys[size_t(m)];
        int count = 0;
        if (drawnKey.exact && playedKey.exact) {
            count = drawnKey.commonWith(playedKey);
        } else if (tabled) {
            const size_t first = played.slotEnds[size_t(m)];
            const size_t last = played.slotEnds[size_t(m) + 1];
            count = table.countOf(slots + first, slots + last, mains - int(last - first));
        } else {
            count = CheckMatchers::MainCount(drawn, played.lines.at(m));
        }
        if (count < rules.minimum &&
            !(bonusBalls && CheckMatchers::BonusMayReport(rules, kind, drawnKey, playedKey)))
            continue;
        won |=
            CheckMatchers::AppendCheck(rules, kind, drawn, played.lines.at(m), played.lead(m), count, block);
        if (!passSlice(report, block, won))
            return false;
    }
    return true;
}

} // namespace

bool Report(ReportFile &report, const CheckRules &rules, const QStringList &drawnLines,
            const QStringList &playedLines, bool winsOnly, const std::function<void(int)> &progress)
{
    const CheckMatchers::Kind kind = CheckMatchers::KindOf(rules.lotteryType);
    const CheckMatchers::Mains mains = CheckMatchers::MainsCompared(rules, kind);
    const bool lotto = mains.played >= 0;
    const PlayedLines played(rules, playedLines, mains.played);
    MainTable table; // the drawn line's numbers, for a lotto check

    // The report's lines are put together in UTF-8, the form the report keeps, so that each
    // costs no more than its bytes.
    ReportBytes block; // one drawing's lines, reused
    // Each line on its own: a half of a surrogate pair at its end is no character.
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    int position = 0;
    for (const QString &line : drawnLines) {
        if (progress)
            progress(++position);
        block.clear(); // keeps its room for the next drawing
        block.add("Game: ");
        block.add(QByteArray(encoder.encode(line)));
        block.add("\n");
        const CheckLine drawn(CheckLines::FixNumbersDrawn(line, rules.numbersDrawn), mains.drawn);
        const bool tabled = lotto && table.take(drawn);
        bool won = false;
        if (!(lotto ? checkLotto(report, rules, kind, drawn, table, tabled, mains.played, played, block, won)
                    : checkDigits(report, rules, kind, drawn, played, block, won)))
            return false;
        if (!won) {
            if (winsOnly)
                continue;
            block.add(". . . No wins.\n");
        }
        if (!report.append(block.view()))
            return false;
    }
    if (report.isEmpty() && !report.append(u"No wins."))
        return false;
    return report.finish();
}

} // namespace CheckRun
