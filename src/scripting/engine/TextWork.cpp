#include "scripting/engine/TextWork.h"

#include <algorithm>
#include <cstring>

namespace script {

namespace {

// Where the slice from `from` ends: never between the two halves of a surrogate pair.
qsizetype sliceEnd(QStringView text, qsizetype from, qsizetype slice = kTextSlice)
{
    qsizetype end = std::min(text.size(), from + slice);
    if (end < text.size() && text[end - 1].isHighSurrogate())
        ++end;
    return end;
}

// Characters case-mapped at once. Qt's mapping moves the rest of the text for each character
// that becomes two ("ß" becomes "SS"), so its time grows with the square of the length
// mapped at once: 64 Ki of "ß" took 45 ms, 4 Ki take well under one.
constexpr qsizetype kCaseSlice = 4096;

// Applies `convert` (a whole-text case mapping) slice by slice.
template <class Convert> QString convertText(Rt &rt, const QString &text, Convert convert)
{
    if (text.size() <= kCaseSlice) {
        rt.charge(text.size());
        return convert(QString(text));
    }
    QString out;
    out.reserve(text.size());
    for (qsizetype k = 0; k < text.size();) {
        const qsizetype end = sliceEnd(text, k, kCaseSlice);
        const QString slice = convert(QStringView(text).sliced(k, end - k).toString());
        // A mapping may lengthen the text ("ß" becomes "SS"): never past the cap.
        rt.checkText(std::int64_t(out.size()) + slice.size());
        out += slice;
        rt.charge(end - k);
        k = end;
    }
    return out;
}

// The unit at `k` of the text folded to the one case that comparing without regard to case
// uses; the two halves of a surrogate pair fold as the character they make.
char16_t foldedUnitAt(QStringView text, qsizetype k)
{
    const char16_t c = text[k].unicode();
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    if (!QChar::isSurrogate(c))
        return char16_t(QChar::toCaseFolded(char32_t(c)));
    const bool high = QChar::isHighSurrogate(c);
    const qsizetype other = high ? k + 1 : k - 1;
    if (other < 0 || other >= text.size() || (high ? !text[other].isLowSurrogate() : !text[other].isHighSurrogate()))
        return c; // half a pair alone
    const char32_t folded = QChar::toCaseFolded(
        high ? QChar::surrogateToUcs4(c, text[other].unicode()) : QChar::surrogateToUcs4(text[other].unicode(), c));
    if (!QChar::requiresSurrogates(folded))
        return c;
    return high ? QChar::highSurrogate(folded) : QChar::lowSurrogate(folded);
}

// The whole text folded; a text that folding leaves alone is shared, not copied.
QString foldText(Rt &rt, const QString &text)
{
    const QStringView in(text);
    qsizetype first = 0;
    while (first < in.size() && foldedUnitAt(in, first) == in[first].unicode()) {
        if ((++first & (kTextSlice - 1)) == 0)
            rt.charge(kTextSlice);
    }
    if (first == in.size())
        return text;
    QString out(text.constData(), first);
    out.resize(in.size());
    QChar *o = out.data();
    for (qsizetype k = first; k < in.size(); ++k) {
        o[k] = QChar(foldedUnitAt(in, k));
        if ((k & (kTextSlice - 1)) == 0)
            rt.charge(kTextSlice);
    }
    return out;
}

} // namespace

// Needles up to this long are found by Qt's search, whose worst case (a window's length times
// the needle's) stays within a few milliseconds. Longer ones would let a repetitive text make
// one window take minutes, so they go through a search in time linear in the text.
constexpr qsizetype kShortNeedle = 64;

// Knuth, Morris and Pratt's search for a folded needle: it never reads a unit of the text twice.
class LinearSearch
{
public:
    LinearSearch(Rt &rt, QString needle) : m_needle(std::move(needle)), m_fallback(std::size_t(m_needle.size()))
    {
        const QChar *n = m_needle.constData();
        std::int32_t j = 0;
        for (qsizetype i = 1; i < m_needle.size(); ++i) {
            while (j > 0 && n[i] != n[j])
                j = m_fallback[std::size_t(j - 1)];
            if (n[i] == n[j])
                ++j;
            m_fallback[std::size_t(i)] = j;
            if ((i & (kTextSlice - 1)) == 0)
                rt.charge(kTextSlice);
        }
    }
    // The first start at or after `from`, reading the text through `unitAt`; -1 when none.
    template <class UnitAt> qsizetype find(Rt &rt, QStringView text, qsizetype from, UnitAt unitAt) const
    {
        const QChar *n = m_needle.constData();
        const auto m = std::int32_t(m_needle.size());
        std::int32_t j = 0;
        for (qsizetype k = from; k < text.size(); ++k) {
            const char16_t c = unitAt(text, k);
            while (j > 0 && c != n[j].unicode())
                j = m_fallback[std::size_t(j - 1)];
            if (c == n[j].unicode() && ++j == m) {
                rt.charge(k + 1 - from);
                return k + 1 - m;
            }
            if (((k - from + 1) & (kTextSlice - 1)) == 0)
                rt.charge(kTextSlice);
        }
        rt.charge(text.size() - from);
        return -1;
    }

private:
    QString m_needle;
    std::vector<std::int32_t> m_fallback; // for each prefix: its longest proper border
};

QString copyText(Rt &rt, const QString &whole, QStringView part)
{
    if (part.size() == whole.size())
        return whole;
    QString out;
    out.reserve(part.size());
    appendText(rt, out, part);
    return out;
}

void appendText(Rt &rt, QString &out, QStringView tail)
{
    for (qsizetype k = 0; k < tail.size();) {
        const qsizetype end = std::min(tail.size(), k + kTextSlice);
        out += tail.sliced(k, end - k);
        rt.charge(end - k);
        k = end;
    }
}

QString joinTexts(Rt &rt, QString head, const QString &tail)
{
    if (head.isEmpty())
        return tail;
    const qsizetype total = head.size() + tail.size();
    if (!head.isDetached() || head.capacity() < total) {
        // A fresh text of the right size, filled slice by slice: growing `head` in place
        // would copy it in one piece.
        QString out;
        out.reserve(total);
        appendText(rt, out, head);
        head = std::move(out);
    }
    appendText(rt, head, tail);
    return head;
}

QString upperText(Rt &rt, const QString &text)
{
    return convertText(rt, text, [](QString &&s) { return std::move(s).toUpper(); });
}

QString lowerText(Rt &rt, const QString &text)
{
    return convertText(rt, text, [](QString &&s) { return std::move(s).toLower(); });
}

int compareTexts(Rt &rt, QStringView a, QStringView b)
{
    if (a.data() == b.data() && a.size() == b.size())
        return 0; // one text shared by both sides
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype k = 0; k < common;) {
        qsizetype end = std::min(common, k + kTextSlice);
        while (end < common && (a[end - 1].isHighSurrogate() || b[end - 1].isHighSurrogate()))
            ++end;
        const QStringView x = a.sliced(k, end - k), y = b.sliced(k, end - k);
        rt.charge(end - k);
        if (x != y) {
            if (const int order = x.compare(y, Qt::CaseInsensitive))
                return order;
        }
        k = end;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

qsizetype findText(Rt &rt, QStringView text, QStringView find, qsizetype from)
{
    if (from > text.size())
        return -1;
    if (find.isEmpty())
        return from;
    if (find.size() > kShortNeedle)
        return LinearSearch(rt, foldText(rt, find.toString())).find(rt, text, from, foldedUnitAt);
    // Each window holds every match that starts in its slice.
    for (qsizetype k = from; k + find.size() <= text.size(); k += kTextSlice) {
        const qsizetype end = std::min(text.size(), k + kTextSlice + find.size() - 1);
        const qsizetype at = text.sliced(k, end - k).indexOf(find, 0, Qt::CaseInsensitive);
        if (at >= 0) {
            rt.charge(at + find.size());
            return k + at;
        }
        rt.charge(end - k);
    }
    return -1;
}

namespace {

// True when no character but itself folds to any unit of `find` (digits, punctuation, blanks
// of ASCII): then the text need not be folded to be searched.
bool foldsToItselfOnly(QStringView find)
{
    return std::all_of(find.begin(), find.end(), [](QChar c) {
        return c.unicode() < 0x80 && !QChar::isLetter(c.unicode());
    });
}

// Copies `n` units, a slice at a time; returns the end of the copy.
QChar *copyUnits(Rt &rt, QChar *to, const QChar *from, qsizetype n)
{
    if (n <= 16) { // the pieces between close matches: a call of memcpy would cost more
        for (qsizetype k = 0; k < n; ++k)
            to[k] = from[k];
        rt.charge(n);
        return to + n;
    }
    for (qsizetype k = 0; k < n; k += kTextSlice) {
        const qsizetype part = std::min(kTextSlice, n - k);
        std::memcpy(static_cast<void *>(to + k), from + k, std::size_t(part) * sizeof(QChar));
        rt.charge(part);
    }
    return to + n;
}

} // namespace

TextMatches::TextMatches(Rt &rt, const QString &text, const QString &find)
    : m_rt(rt), m_text(text), m_find(foldText(rt, find)), m_fold(!foldsToItselfOnly(find))
{
    if (m_find.size() > kShortNeedle)
        m_long = std::make_unique<LinearSearch>(rt, m_find);
}

TextMatches::~TextMatches() = default;

namespace {

// Where `unit` first is in `window`; -1 when it is not. One unit, as most separators are, is
// found by a plain scan: matches a few characters apart, as separators come, cost less
// this way than each through a search.
qsizetype unitIn(QStringView window, char16_t unit)
{
    const QChar *p = window.data();
    for (qsizetype k = 0; k < window.size(); ++k)
        if (p[k].unicode() == unit)
            return k;
    return -1;
}

} // namespace

QStringView TextMatches::slice(qsizetype c)
{
    const qsizetype start = c * kTextSlice;
    if (start >= m_text.size())
        return {};
    const qsizetype end = std::min(m_text.size(), start + kTextSlice + m_find.size() - 1);
    if (!m_fold)
        return QStringView(m_text).sliced(start, end - start);
    if (m_foldedSlice != c) {
        const QStringView in(m_text);
        m_folded.resize(end - start);
        QChar *o = m_folded.data();
        const QChar *p = in.data();
        for (qsizetype k = start; k < end; ++k) {
            const char16_t u = p[k].unicode();
            // Letters of ASCII fold on the spot: the call is for everything else.
            *o++ = QChar(u < 0x80 ? char16_t(u - u'A' < 26u ? u + 32 : u) : foldedUnitAt(in, k));
        }
        m_rt.charge(end - start);
        m_foldedSlice = c;
    }
    return QStringView(m_folded).first(end - start);
}

qsizetype TextMatches::next()
{
    const qsizetype n = m_find.size();
    if (n == 0)
        return -1;
    if (m_long) {
        const QStringView text(m_text);
        const qsizetype at = m_fold ? m_long->find(m_rt, text, m_from, foldedUnitAt)
                                    : m_long->find(m_rt, text, m_from, [](QStringView t, qsizetype k) {
                                          return t[k].unicode();
                                      });
        m_from = at < 0 ? text.size() : at + n;
        return at;
    }
    for (qsizetype c = m_from / kTextSlice; m_from + n <= m_text.size(); ++c) {
        const qsizetype start = c * kTextSlice;
        const QStringView window = slice(c).sliced(m_from - start);
        const qsizetype at = n == 1 ? unitIn(window, m_find.front().unicode()) : window.indexOf(m_find);
        if (at >= 0) {
            m_rt.charge(at + n);
            m_from += at + n;
            return m_from - n;
        }
        m_rt.charge(window.size());
        m_from = std::max(m_from, start + kTextSlice);
    }
    m_from = m_text.size();
    return -1;
}

namespace {

// The text a replacement makes, written a piece at a time into room that grows as needed.
class ReplacedText
{
public:
    ReplacedText(Rt &rt, qsizetype room) : m_rt(rt)
    {
        m_out.resize(room);
        m_data = m_out.data();
    }
    void put(const QChar *from, qsizetype n)
    {
        if (m_size + n > m_out.size()) {
            const std::int64_t need = std::int64_t(m_size) + n;
            m_rt.checkText(need);
            m_out.resize(qsizetype(std::max(need, std::min(2 * std::int64_t(m_out.size()), kMaxTextLength))));
            m_data = m_out.data();
        }
        copyUnits(m_rt, m_data + m_size, from, n);
        m_size += n;
    }
    QString take()
    {
        m_out.resize(m_size);
        m_out.squeeze();
        return std::move(m_out);
    }

private:
    Rt &m_rt;
    QString m_out;
    QChar *m_data;
    qsizetype m_size = 0;
};

// A one-unit needle, as separators are: the matches are counted a slice at a time, then the
// result is made at its size and written unit by unit, which for matches a few characters
// apart costs far less than finding each.
QString replaceUnit(Rt &rt, TextMatches &matches, const QString &text, char16_t unit, const QString &with)
{
    std::int64_t count = 0;
    QStringView window;
    for (qsizetype c = 0; !(window = matches.slice(c)).isNull(); ++c) {
        count += std::count(window.begin(), window.end(), QChar(unit));
        rt.charge(window.size());
    }
    if (count == 0)
        return text;
    const std::int64_t size = text.size() + count * (with.size() - 1);
    rt.checkText(size);
    QString out;
    out.resize(qsizetype(size));
    QChar *to = out.data();
    const QChar *from = text.constData();
    const QChar *w = with.constData();
    const qsizetype n = with.size();
    for (qsizetype c = 0; !(window = matches.slice(c)).isNull(); ++c) {
        const QChar *compared = window.data();
        const QChar *in = from + c * kTextSlice;
        for (qsizetype k = 0; k < window.size(); ++k) {
            if (compared[k].unicode() != unit) {
                *to++ = in[k];
                continue;
            }
            for (qsizetype j = 0; j < n; ++j)
                to[j] = w[j];
            to += n;
        }
        rt.charge(window.size() + n);
    }
    return out;
}

} // namespace

QString replaceAllText(Rt &rt, const QString &text, const QString &find, const QString &with)
{
    // One pass: where the replacement is no longer than the needle the text's own length is
    // room enough, else the room grows as the matches come.
    TextMatches matches(rt, text, find);
    if (find.size() == 1)
        return replaceUnit(rt, matches, text, foldText(rt, find).front().unicode(), with);
    qsizetype at = matches.next();
    if (at < 0)
        return text;
    ReplacedText out(rt, text.size());
    const QChar *from = text.constData();
    qsizetype done = 0;
    for (; at >= 0; at = matches.next()) {
        out.put(from + done, at - done);
        out.put(with.constData(), with.size());
        done = at + find.size();
    }
    out.put(from + done, text.size() - done);
    return out.take();
}

} // namespace script
