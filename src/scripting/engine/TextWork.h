#pragma once

// Work on texts of any length in slices. Each slice is charged to the run as it is done, so
// an intrinsic working through a text of millions of characters lets the host turn and
// hears Stop between slices instead of holding everything up for the whole text. Comparing
// and finding ignore case, as the language does everywhere.

#include "scripting/engine/Runtime.h"

#include <QStringView>

namespace script {

// Characters worked through between two charges: a few hundred microseconds of work.
constexpr qsizetype kTextSlice = qsizetype(1) << 16;
// The charge for making one element of an array of texts: an allocation weighs as much as
// copying a few dozen characters.
constexpr std::int64_t kElementWork = 32;

// A copy of `part`; a `part` that is the whole of `whole` is shared instead.
QString copyText(Rt &rt, const QString &whole, QStringView part);
// Appends `tail` to `out`.
void appendText(Rt &rt, QString &out, QStringView tail);
// head followed by tail (head's room is reused when it has some).
QString joinTexts(Rt &rt, QString head, const QString &tail);
QString upperText(Rt &rt, const QString &text);
QString lowerText(Rt &rt, const QString &text);
// Below zero, zero or above zero as a sorts before, with or after b.
int compareTexts(Rt &rt, QStringView a, QStringView b);
// Where `find` first starts in `text` at or after `from`; -1 when it does not.
qsizetype findText(Rt &rt, QStringView text, QStringView find, qsizetype from);

// Every place `find` starts in `text`, left to right, a match never overlapping the one
// before. Where case matters to the search, the text is folded to one case a slice at a
// time as the search reaches it (never as a whole copy), and each slice once however many
// matches it holds, so finding each next match costs only the distance to it.
class LinearSearch;
class TextMatches
{
public:
    TextMatches(Rt &rt, const QString &text, const QString &find);
    ~TextMatches();
    // The next match, or -1 when there are no more.
    qsizetype next();
    // Starts again from the start of the text.
    void restart() { m_from = 0; }
    // Slice `c` (of kTextSlice units from c * kTextSlice) of the text as the search compares
    // it, folded where it must be, reaching past the slice's end by the needle's length less
    // one, so a match that starts in the slice lies whole in it. Null past the text's end.
    QStringView slice(qsizetype c);

private:

    Rt &m_rt;
    QString m_text, m_find; // the text as it is, the needle folded
    bool m_fold;            // whether the text must be folded to be compared
    QString m_folded;       // the folded slice last asked for
    qsizetype m_foldedSlice = -1;
    qsizetype m_from = 0;
    std::unique_ptr<LinearSearch> m_long; // for a long needle
};

// `text` with every match of `find` replaced by `with`, in one pass.
QString replaceAllText(Rt &rt, const QString &text, const QString &find, const QString &with);

} // namespace script
