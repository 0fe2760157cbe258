#include "tools/CheckMatchers.h"

#include "core/LotteryLists.h"

#include <QStringEncoder>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <string_view>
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

// `value` in decimal digits, written to the end of `digits`: where they start.
constexpr qsizetype putDecimal(unsigned value, std::array<char, 10> &digits)
{
    qsizetype at = qsizetype(digits.size());
    do {
        digits[size_t(--at)] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return at;
}

// A played line's lead (CheckMatchers::AppendLead) and its parts, where a report line takes it
// apart: ". . . " with the line, and then " (line n)".
struct Lead
{
    QByteArrayView whole;
    const CheckLine &played;

    QByteArrayView line() const { return whole.first(qsizetype(sizeof kLead - 1) + played.utf8().size()); }
    QByteArrayView number() const { return whole.sliced(line().size()); }
};

// Every one of the first numbers of the drawn line (as many as its key was taken for) compared
// with every one of the played line's; a missing number reads zero like a written one.
int countByPairs(const CheckLine &drawn, const CheckLine &played)
{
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
    return count + drawn.key().zeros * played.key().zeros;
}

// What a report line says of its main count: " matched one number", " matched 3 numbers".
struct MainClause
{
    std::array<char, 32> text{};
    qsizetype size = 0;

    constexpr void put(std::string_view piece)
    {
        for (const char c : piece)
            text[size_t(size++)] = c;
    }
};

constexpr MainClause mainClause(int count)
{
    MainClause clause;
    if (count == 1) {
        clause.put(" matched one number");
        return clause;
    }
    clause.put(" matched ");
    std::array<char, 10> digits{};
    const qsizetype at = putDecimal(unsigned(std::max(count, 0)), digits);
    clause.put(std::string_view(digits.data() + at, size_t(qsizetype(digits.size()) - at)));
    clause.put(" numbers");
    return clause;
}

// The clauses of the counts that nearly every report line says, put together at compile time.
constexpr auto kMainClauses = [] {
    std::array<MainClause, 100> clauses{};
    for (int count = 0; count < int(clauses.size()); ++count)
        clauses[size_t(count)] = mainClause(count);
    return clauses;
}();

// The main part of a report line, without its full stop; nothing below the minimum. True when
// it was added.
bool addMain(ReportBytes &out, const Lead &lead, int count, int minimum)
{
    if (count < minimum)
        return false;
    out.add(lead.whole);
    if (count < int(kMainClauses.size())) {
        const MainClause &clause = kMainClauses[size_t(count)];
        out.add(clause.text.data(), clause.size);
    } else {
        const MainClause clause = mainClause(count);
        out.add(clause.text.data(), clause.size);
    }
    return true;
}

// After the main part (or none): a bonus clause such as "matched bonus number", or the end.
bool addBonus(ReportBytes &out, bool main, const Lead &lead, QByteArrayView clause)
{
    if (clause.isEmpty()) {
        if (main)
            out.add(".\n");
        return main;
    }
    if (main) {
        out.add("; ");
    } else {
        out.add(lead.line());
        out.add(" ");
    }
    out.add(clause);
    out.add(".\n");
    return true;
}

bool appendStd(const CheckRules &rules, const Lead &lead, int count, ReportBytes &out)
{
    return addBonus(out, addMain(out, lead, count, rules.minimum), lead, {});
}

bool appendBon1(const CheckRules &rules, const CheckLine &drawn, const CheckLine &played, const Lead &lead,
                int count, ReportBytes &out)
{
    const bool main = addMain(out, lead, count, rules.minimum);
    const bool bonus = same(drawn.number(rules.numbersDrawn), played.number(rules.numbersDrawn));
    return addBonus(out, main, lead, bonus ? QByteArrayView("matched bonus number") : QByteArrayView());
}

bool appendBon2(const CheckRules &rules, const CheckLine &drawn, const CheckLine &played, const Lead &lead,
                int count, ReportBytes &out)
{
    const bool main = addMain(out, lead, count, rules.minimum);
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
    return addBonus(out, main, lead, clause);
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

bool appendPick(const CheckRules &rules, const CheckLine &drawn, const CheckLine &played, const Lead &lead,
                ReportBytes &out)
{
    const unsigned wins = pickWins(rules, drawn, played);
    if (wins == 0)
        return false;
    if (wins == kStraight) {
        out.add(lead.whole);
        out.add(" wins straight\n");
        return true;
    }
    out.add(lead.line());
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
        out.add(lead.number());
        out.add(" wins boxed");
    }
    out.add("\n");
    return true;
}

bool appendLine(const CheckRules &rules, CheckMatchers::Kind kind, const CheckLine &drawn,
                const CheckLine &played, const Lead &lead, int mainCount, ReportBytes &out)
{
    switch (kind) {
    case CheckMatchers::Kind::Std:
        return appendStd(rules, lead, mainCount, out);
    case CheckMatchers::Kind::Bon1:
        return appendBon1(rules, drawn, played, lead, mainCount, out);
    case CheckMatchers::Kind::Bon2:
        return appendBon2(rules, drawn, played, lead, mainCount, out);
    case CheckMatchers::Kind::Pick:
        return appendPick(rules, drawn, played, lead, out);
    case CheckMatchers::Kind::None:
        break;
    }
    return false;
}

QString checked(const CheckRules &rules, CheckMatchers::Kind kind, const QString &drawn,
                const QString &played, int lineNumber)
{
    const CheckMatchers::Mains mains = CheckMatchers::MainsCompared(rules, kind);
    const CheckLine drawnLine(drawn, mains.drawn);
    const CheckLine playedLine(played, mains.played);
    // Number by number, whatever the keys say: what the faster ways of a whole check must give.
    const int count = mains.played >= 0 ? countByPairs(drawnLine, playedLine) : 0;
    ReportBytes lead;
    CheckMatchers::AppendLead(playedLine, lineNumber, lead);
    ReportBytes out;
    appendLine(rules, kind, drawnLine, playedLine, Lead{lead.view(), playedLine}, count, out);
    return QString::fromUtf8(out.view());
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

void ReportBytes::grow(qsizetype size)
{
    const qsizetype capacity = std::max<qsizetype>({size, 2 * m_capacity, 256});
    auto bytes = std::make_unique_for_overwrite<char[]>(size_t(capacity));
    if (m_size > 0)
        std::memcpy(bytes.get(), m_bytes.get(), size_t(m_size));
    m_bytes = std::move(bytes);
    m_capacity = capacity;
}

void MainTable::AppendSlots(const CheckLine &played, std::vector<Slot> &slots)
{
    for (const qint32 value : played.values())
        slots.push_back(value >= 0 && value < Top ? Slot(value) : Slot(Top));
}

bool MainTable::take(const CheckLine &drawn)
{
    m_counts.fill(0);
    for (const qint32 value : drawn.values()) {
        if (value < 0 || value >= Top) {
            m_counts.fill(0);
            return false;
        }
        ++m_counts[size_t(value)];
    }
    // Every zero of the drawn line, a missing number included, for each zero it is looked up for.
    m_counts[0] = drawn.key().zeros;
    return true;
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

int MainCount(const CheckLine &drawn, const CheckLine &played)
{
    const CheckKey &drawnKey = drawn.key();
    const CheckKey &playedKey = played.key();
    if (drawnKey.exact && playedKey.exact)
        return drawnKey.commonWith(playedKey);
    return countByPairs(drawn, played);
}

void AppendLead(const CheckLine &played, int lineNumber, ReportBytes &out)
{
    out.add(kLead);
    out.add(played.utf8());
    out.add(" (line ");
    std::array<char, 10> digits{};
    const qsizetype at = putDecimal(unsigned(std::max(lineNumber, 0)), digits);
    out.add(digits.data() + at, qsizetype(digits.size()) - at);
    out.add(")");
}

bool AppendCheck(const CheckRules &rules, Kind kind, const CheckLine &drawn, const CheckLine &played,
                 QByteArrayView lead, int mainCount, ReportBytes &report)
{
    // The lotto games' lines, most lines of a large report, come without the matchers' switch,
    // so that a check's loop over its pairs puts them together inline.
    if (kind == Kind::Std)
        return appendStd(rules, Lead{lead, played}, mainCount, report);
    return appendLine(rules, kind, drawn, played, Lead{lead, played}, mainCount, report);
}

} // namespace CheckMatchers
