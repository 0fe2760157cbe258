#include "tools/CheckMatchers.h"

#include "core/LotteryLists.h"

#include <QStringEncoder>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr char kLead[] = ". . . ";

// No lottery line holds more numbers than this; a stored count beyond it is read as it.
constexpr int kMostFields = 999;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Equality of two short texts, inline: the digit-game comparisons run millions of times.
bool same(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

QChar charAt(QStringView text, int position)
{
    return position >= 1 && position <= text.size() ? text[position - 1] : QChar();
}

// The three digits from `position` on, each 0 to 9 (missing or non-digit reads 0), sorted.
std::array<int, 3> sortedThree(QStringView digits, int position)
{
    std::array<int, 3> out{};
    for (int i = 0; i < 3; ++i) {
        const QChar c = charAt(digits, position + i);
        out[i] = isDigit(c) ? c.unicode() - u'0' : 0;
    }
    std::sort(out.begin(), out.end());
    return out;
}

// One report line in UTF-8, put together before it joins the report, so that the report grows
// once for each line however many pieces the line has. Its fixed words are copied inline, as
// their sizes are known here: a check may write tens of millions of lines.
class ReportLine
{
public:
    template <qsizetype N> void add(const char (&text)[N]) { put(text, N - 1); }
    void add(QByteArrayView bytes) { put(bytes.data(), bytes.size()); }
    void addNumber(int value)
    {
        char digits[12];
        int at = 12;
        unsigned rest = value < 0 ? 0u - unsigned(value) : unsigned(value);
        do {
            digits[--at] = char('0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        if (value < 0)
            digits[--at] = '-';
        put(digits + at, 12 - at);
    }
    void addLineNumber(int lineNumber)
    {
        add(" (line ");
        addNumber(lineNumber);
        add(")");
    }
    void appendTo(QByteArray &report) const { report.append(m_bytes.constData(), m_bytes.size()); }

private:
    void put(const char *bytes, qsizetype size)
    {
        if (size == 0)
            return; // an empty piece may come without any bytes to copy from
        const qsizetype at = m_bytes.size();
        m_bytes.resize(at + size);
        std::memcpy(m_bytes.data() + at, bytes, size_t(size));
    }

    QVarLengthArray<char, 256> m_bytes;
};

// Every one of the first numbers of the drawn line (as many as its key was taken for) compared
// with every one of the played line's; a missing number reads zero like a written one.
int mainCount(const CheckLine &drawn, const CheckLine &played)
{
    const CheckKey &drawnKey = drawn.key();
    const CheckKey &playedKey = played.key();
    if (drawnKey.exact && playedKey.exact)
        return drawnKey.commonWith(playedKey);
    const QVarLengthArray<qint32, 8> &playedValues = played.values();
    int count = 0;
    for (qsizetype i = 0; i < drawn.values().size(); ++i) {
        const qint32 value = drawn.values()[i];
        if (value > 0) {
            for (const qint32 other : playedValues)
                count += value == other ? 1 : 0;
        } else if (value < 0) {
            for (qsizetype j = 0; j < playedValues.size(); ++j)
                count +=
                    playedValues[j] < 0 && same(drawn.number(int(i + 1)), played.number(int(j + 1))) ? 1 : 0;
        }
    }
    // Zero against zero: every pair of them matches.
    return count + drawnKey.zeros * playedKey.zeros;
}

// The main part of a report line, without its full stop; nothing below the minimum. True when
// it was added.
bool addMain(ReportLine &out, QByteArrayView played, int lineNumber, int count, int minimum)
{
    if (count < minimum)
        return false;
    out.add(kLead);
    out.add(played);
    out.addLineNumber(lineNumber);
    if (count == 1) {
        out.add(" matched one number");
    } else {
        out.add(" matched ");
        out.addNumber(count);
        out.add(" numbers");
    }
    return true;
}

// After the main part (or none): a bonus clause such as "matched bonus number", or the end.
bool addBonus(ReportLine &out, bool main, QByteArrayView played, QByteArrayView clause)
{
    if (clause.isEmpty()) {
        if (main)
            out.add(".\n");
        return main;
    }
    if (main) {
        out.add("; ");
    } else {
        out.add(kLead);
        out.add(played);
        out.add(" ");
    }
    out.add(clause);
    out.add(".\n");
    return true;
}

bool appendStd(const CheckRules &rules, const CheckLine &drawn, const CheckLine &played, int lineNumber,
               ReportLine &out)
{
    const int count = mainCount(drawn, played);
    return addBonus(out, addMain(out, played.utf8(), lineNumber, count, rules.minimum), played.utf8(), {});
}

bool appendBon1(const CheckRules &rules, const CheckLine &drawn, const CheckLine &played, int lineNumber,
                ReportLine &out)
{
    const bool main = addMain(out, played.utf8(), lineNumber, mainCount(drawn, played), rules.minimum);
    const bool bonus = same(drawn.number(rules.numbersDrawn), played.number(rules.numbersDrawn));
    return addBonus(out, main, played.utf8(),
                    bonus ? QByteArrayView("matched bonus number") : QByteArrayView());
}

bool appendBon2(const CheckRules &rules, const CheckLine &drawn, const CheckLine &played, int lineNumber,
                ReportLine &out)
{
    const bool main = addMain(out, played.utf8(), lineNumber, mainCount(drawn, played), rules.minimum);
    // Position by position only: in a game whose two bonus balls come from one pool, a played
    // first bonus equal to the drawn second one is still no match.
    const bool first = same(drawn.number(rules.numbersDrawn - 1), played.number(rules.numbersDrawn - 1));
    const bool second = same(drawn.number(rules.numbersDrawn), played.number(rules.numbersDrawn));
    QByteArrayView clause;
    if (first && second)
        clause = "matched both bonus numbers";
    else if (first)
        clause = "matched first bonus number";
    else if (second)
        clause = "matched second bonus number";
    return addBonus(out, main, played.utf8(), clause);
}

// How many of positions 1 to `length` hold the same character in both texts; a position
// beyond both ends counts as the same, one beyond only one end does not.
int exactPositions(QStringView d, QStringView q, int length)
{
    const qsizetype n = std::clamp(length, 0, kMostFields);
    const qsizetype common = std::min({n, d.size(), q.size()});
    int count = 0;
    for (qsizetype i = 0; i < common; ++i)
        count += d[i] == q[i] ? 1 : 0;
    const QStringView longer = d.size() > q.size() ? d : q;
    for (qsizetype i = common; i < std::min(n, longer.size()); ++i)
        count += longer[i].isNull() ? 1 : 0;
    return count + int(std::max<qsizetype>(0, n - longer.size()));
}

enum PickWin : unsigned {
    kStraight = 1u << 0,
    kBoxed = 1u << 1,
    kFrontPair = 1u << 2,
    kBackPair = 1u << 3,
    kSplitPair = 1u << 4,
    kExactOne = 1u << 5,
    kExactTwo = 1u << 6,
    kExactThree = 1u << 7,
    kFirstThree = 1u << 8,
    kLastThree = 1u << 9,
};

// The ticked bet kinds that the played digits win (bit i for kind i).
unsigned pickWins(const CheckRules &rules, const CheckLine &drawn, const CheckLine &played)
{
    const unsigned ticked = rules.betKinds;
    const QStringView d = drawn.digits();
    const QStringView q = played.digits();
    unsigned wins = 0;
    if ((ticked & kStraight) && !d.isEmpty() && same(d, q))
        return kStraight; // it replaces every other text
    if ((ticked & kFirstThree) && drawn.firstThree() == played.firstThree())
        wins |= kFirstThree;
    if ((ticked & kLastThree) && drawn.lastThree() == played.lastThree())
        wins |= kLastThree;
    if (ticked & (kExactOne | kExactTwo | kExactThree)) {
        const int positions = exactPositions(d, q, rules.numbersDrawn);
        if (positions >= 1 && positions <= 3)
            wins |= ticked & (kExactOne << (positions - 1));
    }
    if ((ticked & kSplitPair) && same(d.left(1), q.left(1)) && same(d.right(1), q.right(1)))
        wins |= kSplitPair;
    if ((ticked & kBackPair) && same(d.right(2), q.right(2)))
        wins |= kBackPair;
    if ((ticked & kFrontPair) && same(d.left(2), q.left(2)))
        wins |= kFrontPair;
    if ((ticked & kBoxed) && !d.isEmpty() && same(drawn.sortedDigits(), played.sortedDigits()))
        wins |= kBoxed;
    return wins;
}

bool appendPick(const CheckRules &rules, const CheckLine &drawn, const CheckLine &played, int lineNumber,
                ReportLine &out)
{
    const unsigned wins = pickWins(rules, drawn, played);
    if (wins == 0)
        return false;
    out.add(kLead);
    out.add(played.utf8());
    if (wins == kStraight) {
        out.addLineNumber(lineNumber);
        out.add(" wins straight\n");
        return true;
    }
    // "First 3" and "Last 3" replace what came before them, and "First 3" comes after.
    bool first = true;
    auto add = [&](QByteArrayView text) {
        if (!first)
            out.add("; ");
        first = false;
        out.add(text);
    };
    if (wins & kFirstThree)
        add(" wins first 3, any order");
    else if (wins & kLastThree)
        add(" wins last 3, any order");
    static const std::pair<unsigned, const char *> kAdded[] = {
        {kExactThree, " wins exact three"}, {kExactTwo, " wins exact two"}, {kExactOne, " wins exact one"},
        {kSplitPair, " wins split pair"},   {kBackPair, " wins back pair"}, {kFrontPair, " wins front pair"}};
    for (const auto &[kind, text] : kAdded)
        if (wins & kind)
            add(QByteArrayView(text));
    if (wins & kBoxed) {
        add({});
        out.addLineNumber(lineNumber);
        out.add(" wins boxed");
    }
    out.add("\n");
    return true;
}

bool appendLine(const CheckRules &rules, CheckMatchers::Kind kind, const CheckLine &drawn,
                const CheckLine &played, int lineNumber, ReportLine &out)
{
    switch (kind) {
    case CheckMatchers::Kind::Std:
        return appendStd(rules, drawn, played, lineNumber, out);
    case CheckMatchers::Kind::Bon1:
        return appendBon1(rules, drawn, played, lineNumber, out);
    case CheckMatchers::Kind::Bon2:
        return appendBon2(rules, drawn, played, lineNumber, out);
    case CheckMatchers::Kind::Pick:
        return appendPick(rules, drawn, played, lineNumber, out);
    case CheckMatchers::Kind::None:
        break;
    }
    return false;
}

QString checked(const CheckRules &rules, CheckMatchers::Kind kind, const QString &drawn,
                const QString &played, int lineNumber)
{
    const CheckMatchers::Mains mains = CheckMatchers::MainsCompared(rules, kind);
    ReportLine line;
    QByteArray out;
    if (appendLine(rules, kind, CheckLine(drawn, mains.drawn), CheckLine(played, mains.played), lineNumber,
                   line))
        line.appendTo(out);
    return QString::fromUtf8(out);
}

} // namespace

CheckLine::CheckLine(const QString &normalised, int mains) : m_text(normalised)
{
    const QByteArray utf8 =
        QStringEncoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless).encode(normalised);
    m_utf8.append(utf8.constData(), utf8.size());
    qsizetype start = 0;
    for (qsizetype at = 0; at <= m_text.size(); ++at) {
        if (at < m_text.size() && m_text[at] != u'-')
            continue;
        // A number's value: its leading digits without leading zeros.
        qsizetype end = start;
        while (end < at && isDigit(m_text[end]))
            ++end;
        qsizetype first = start;
        while (first < end && m_text[first] == u'0')
            ++first;
        m_numbers.append(Span{first, end - first});
        start = at + 1;
    }
    if (mains >= 0) {
        takeKey(std::min(mains, kMostFields));
        return;
    }
    m_digits = m_text;
    m_digits.remove(u'-');
    m_sortedDigits = m_digits;
    std::sort(m_sortedDigits.begin(), m_sortedDigits.end());
    m_firstThree = sortedThree(m_digits, 1);
    m_lastThree = sortedThree(m_digits, 2);
}

void CheckLine::takeKey(int count)
{
    m_key.zeros = zerosAmongFirst(count);
    // A value as the key holds it: the number itself, 0 for zero, -1 when it is too long.
    const auto valueOf = [](QStringView digits) { return digits.size() > 9 ? -1 : digits.toInt(); };
    for (int i = 0; i < 2; ++i)
        m_key.bonus[i] = valueOf(number(count + 1 + i));
    bool exact = true;
    for (int i = 1; i <= std::min(count, numberCount()); ++i) {
        const qint32 value = valueOf(number(i));
        m_values.append(value);
        if (value == 0)
            continue;
        if (value < 0 || value > CheckKey::Top) {
            exact = false;
            continue;
        }
        quint64 &word = m_key.set[(value - 1) / 64];
        const quint64 bit = quint64(1) << ((value - 1) % 64);
        exact = exact && !(word & bit);
        word |= bit;
    }
    m_key.exact = exact;
}

QStringView CheckLine::number(int position) const
{
    if (position < 1 || position > m_numbers.size())
        return QStringView();
    const Span &span = m_numbers.at(position - 1);
    return QStringView(m_text).mid(span.start, span.size);
}

int CheckLine::zerosAmongFirst(int count) const
{
    int zeros = std::max(0, count - numberCount());
    for (int i = 1; i <= std::min(count, numberCount()); ++i)
        zeros += number(i).isEmpty() ? 1 : 0;
    return zeros;
}

namespace CheckMatchers {

QString CheckStdLottery(const CheckRules &rules, const QString &drawn, const QString &played, int lineNumber)
{
    return checked(rules, Kind::Std, drawn, played, lineNumber);
}

QString CheckBon1Lottery(const CheckRules &rules, const QString &drawn, const QString &played, int lineNumber)
{
    return checked(rules, Kind::Bon1, drawn, played, lineNumber);
}

QString CheckBon2Lottery(const CheckRules &rules, const QString &drawn, const QString &played, int lineNumber)
{
    return checked(rules, Kind::Bon2, drawn, played, lineNumber);
}

QString CheckPick34(const CheckRules &rules, const QString &drawn, const QString &played, int lineNumber)
{
    return checked(rules, Kind::Pick, drawn, played, lineNumber);
}

bool IsBoxed(QStringView drawn, QStringView played)
{
    return !drawn.isEmpty() && drawn.size() == played.size() &&
           std::is_permutation(drawn.begin(), drawn.end(), played.begin(), played.end());
}

Kind KindOf(int lotteryType)
{
    switch (lotteryType) {
    case 0:
    case 6:
    case 7:
    case 8:
    case 9:
    case 14:
        return Kind::Std;
    case 1:
        return Kind::Bon1;
    case 2:
    case 5:
        return Kind::Bon2;
    default:
        return GlobalModule::IsDigitGame(lotteryType) ? Kind::Pick : Kind::None;
    }
}

Mains MainsCompared(const CheckRules &rules, Kind kind)
{
    const auto clamped = [](int count) { return std::clamp(count, 0, kMostFields); };
    switch (kind) {
    case Kind::Std:
        return {clamped(rules.numbersDrawn), clamped(rules.numbersPlayed)};
    case Kind::Bon1:
        return {clamped(rules.numbersDrawn - 1), clamped(rules.numbersDrawn - 1)};
    case Kind::Bon2:
        return {clamped(rules.numbersDrawn - 2), clamped(rules.numbersDrawn - 2)};
    case Kind::Pick:
    case Kind::None:
        break;
    }
    return {-1, -1};
}

bool BonusMayReport(const CheckRules &rules, Kind kind, const CheckKey &drawn, const CheckKey &played)
{
    // A value too long for the key may be a bonus ball.
    const auto mayBeSame = [&](int i) {
        return drawn.bonus[i] < 0 || played.bonus[i] < 0 || drawn.bonus[i] == played.bonus[i];
    };
    // The key holds the bonus balls where they follow the main numbers; a lottery too short
    // or too long for that is compared in full.
    const auto bonusBalls = [&](int balls) {
        const int mains = rules.numbersDrawn - balls;
        return mains >= 0 && mains <= kMostFields;
    };
    switch (kind) {
    case Kind::Std:
        return false;
    case Kind::Bon1:
        return !bonusBalls(1) || mayBeSame(0);
    case Kind::Bon2:
        return !bonusBalls(2) || mayBeSame(0) || mayBeSame(1);
    case Kind::Pick:
    case Kind::None:
        break;
    }
    return true;
}

QString Check(const CheckRules &rules, const QString &drawn, const QString &played, int lineNumber)
{
    return checked(rules, KindOf(rules.lotteryType), drawn, played, lineNumber);
}

bool AppendCheck(const CheckRules &rules, Kind kind, const CheckLine &drawn, const CheckLine &played,
                 int lineNumber, QByteArray &report)
{
    ReportLine line;
    if (!appendLine(rules, kind, drawn, played, lineNumber, line))
        return false;
    line.appendTo(report);
    return true;
}

} // namespace CheckMatchers
