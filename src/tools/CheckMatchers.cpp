#include "tools/CheckMatchers.h"

#include "core/LotteryLists.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>

namespace CheckMatchers {

namespace {

const QString kLead = QStringLiteral(". . . ");

// A field read as a whole number by its leading digits: the digits without leading zeros, so
// that "07" and "7" are equal and an empty, missing or non-numeric field is "" (zero). Kept
// as text, a field of any length compares without overflow.
QStringView fieldValue(QStringView field)
{
    qsizetype end = 0;
    while (end < field.size() && field[end] >= u'0' && field[end] <= u'9')
        ++end;
    qsizetype start = 0;
    while (start < end && field[start] == u'0')
        ++start;
    return field.mid(start, end - start);
}

using Fields = QVarLengthArray<QStringView, 32>;

// No lottery line holds more numbers than this; a stored count beyond it is read as it.
constexpr int kMostFields = 999;

// Fields 1 to `count` of a line ("-" separated), missing ones read as zero.
Fields lineFields(QStringView line, int count)
{
    count = std::clamp(count, 0, kMostFields);
    Fields fields;
    for (QStringView piece : line.tokenize(u'-')) {
        if (fields.size() >= count)
            break;
        fields.append(fieldValue(piece));
    }
    while (fields.size() < count)
        fields.append(QStringView());
    return fields;
}

// Field `position` (from 1) of a line; zero when missing.
QStringView field(QStringView line, int position)
{
    int at = 0;
    for (QStringView piece : line.tokenize(u'-'))
        if (++at == position)
            return fieldValue(piece);
    return QStringView();
}

// Every drawn main number compared with every played main number.
int mainCount(QStringView drawn, int drawnCount, QStringView played, int playedCount)
{
    const Fields d = lineFields(drawn, drawnCount);
    const Fields p = lineFields(played, playedCount);
    int count = 0;
    for (QStringView a : d)
        for (QStringView b : p)
            count += a == b ? 1 : 0;
    return count;
}

// The main part of a report line, without its full stop; empty below the minimum.
QString mainText(const QString &played, int lineNumber, int count, int minimum)
{
    if (count < minimum)
        return QString();
    const QString head = kLead + played + QStringLiteral(" (line ") + QString::number(lineNumber) + u')';
    return count == 1
               ? head + QStringLiteral(" matched one number")
               : head + QStringLiteral(" matched ") + QString::number(count) + QStringLiteral(" numbers");
}

// The main text joined with a bonus clause such as "matched bonus number", or the clause alone.
QString withBonus(const QString &main, const QString &played, const QString &clause)
{
    if (main.isEmpty())
        return kLead + played + u' ' + clause + QStringLiteral(".\n");
    return main + QStringLiteral("; ") + clause + QStringLiteral(".\n");
}

QString closed(const QString &main)
{
    return main.isEmpty() ? QString() : main + QStringLiteral(".\n");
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
        out[i] = c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
    }
    std::sort(out.begin(), out.end());
    return out;
}

int exactPositions(QStringView d, QStringView q, int length)
{
    int same = 0;
    for (int i = 1; i <= std::min(length, kMostFields); ++i)
        same += charAt(d, i) == charAt(q, i) ? 1 : 0;
    return same;
}

QString digitsOf(const QString &line)
{
    QString digits = line;
    digits.remove(u'-');
    return digits;
}

} // namespace

QString CheckStdLottery(const CheckRules &rules, const QString &drawn, const QString &played, int lineNumber)
{
    const int count = mainCount(drawn, rules.numbersDrawn, played, rules.numbersPlayed);
    return closed(mainText(played, lineNumber, count, rules.minimum));
}

QString CheckBon1Lottery(const CheckRules &rules, const QString &drawn, const QString &played, int lineNumber)
{
    const int mains = rules.numbersDrawn - 1;
    const QString main = mainText(played, lineNumber, mainCount(drawn, mains, played, mains), rules.minimum);
    if (field(drawn, rules.numbersDrawn) == field(played, rules.numbersDrawn))
        return withBonus(main, played, QStringLiteral("matched bonus number"));
    return closed(main);
}

QString CheckBon2Lottery(const CheckRules &rules, const QString &drawn, const QString &played, int lineNumber)
{
    const int mains = rules.numbersDrawn - 2;
    const QString main = mainText(played, lineNumber, mainCount(drawn, mains, played, mains), rules.minimum);
    // Position by position only: in a game whose two bonus balls come from one pool, a played
    // first bonus equal to the drawn second one is still no match.
    const bool first = field(drawn, rules.numbersDrawn - 1) == field(played, rules.numbersDrawn - 1);
    const bool second = field(drawn, rules.numbersDrawn) == field(played, rules.numbersDrawn);
    if (first && second)
        return withBonus(main, played, QStringLiteral("matched both bonus numbers"));
    if (first)
        return withBonus(main, played, QStringLiteral("matched first bonus number"));
    if (second)
        return withBonus(main, played, QStringLiteral("matched second bonus number"));
    return closed(main);
}

bool IsBoxed(QStringView drawn, QStringView played)
{
    return !drawn.isEmpty() && drawn.size() == played.size() &&
           std::is_permutation(drawn.begin(), drawn.end(), played.begin(), played.end());
}

QString CheckPick34(const CheckRules &rules, const QString &drawn, const QString &played, int lineNumber)
{
    const QString drawnDigits = digitsOf(drawn);
    const QString playedDigits = digitsOf(played);
    const QStringView d = drawnDigits;
    const QStringView q = playedDigits;
    // Made only for a win that names the line: most pairs win nothing.
    auto numbered = [lineNumber] { return QStringLiteral(" (line ") + QString::number(lineNumber) + u')'; };
    QString r;
    auto ticked = [&](int kind) { return (rules.betKinds >> kind) & 1u; };
    auto set = [&](const QString &text) { r = kLead + played + text; };
    auto add = [&](const QString &text) {
        if (r.isEmpty())
            set(text);
        else
            r += QStringLiteral("; ") + text;
    };

    // From the last kind to the first: "First 3" and "Straight" replace what came before.
    if (ticked(9) && sortedThree(d, 2) == sortedThree(q, 2))
        set(QStringLiteral(" wins last 3, any order"));
    if (ticked(8) && sortedThree(d, 1) == sortedThree(q, 1))
        set(QStringLiteral(" wins first 3, any order"));
    static const char *const exact[] = {" wins exact one", " wins exact two", " wins exact three"};
    for (int kind = 7; kind >= 5; --kind)
        if (ticked(kind) && exactPositions(d, q, rules.numbersDrawn) == kind - 4)
            add(QString::fromLatin1(exact[kind - 5]));
    if (ticked(4) && d.left(1) == q.left(1) && d.right(1) == q.right(1))
        add(QStringLiteral(" wins split pair"));
    if (ticked(3) && d.right(2) == q.right(2))
        add(QStringLiteral(" wins back pair"));
    if (ticked(2) && d.left(2) == q.left(2))
        add(QStringLiteral(" wins front pair"));
    if (ticked(1) && IsBoxed(d, q))
        add(numbered() + QStringLiteral(" wins boxed"));
    // A line without digits is no straight win over a drawing without digits.
    if (ticked(0) && !d.isEmpty() && d == q)
        set(numbered() + QStringLiteral(" wins straight"));
    if (!r.isEmpty())
        r += u'\n';
    return r;
}

QString Check(const CheckRules &rules, const QString &drawn, const QString &played, int lineNumber)
{
    switch (rules.lotteryType) {
    case 0:
    case 6:
    case 7:
    case 8:
    case 9:
    case 14:
        return CheckStdLottery(rules, drawn, played, lineNumber);
    case 1:
        return CheckBon1Lottery(rules, drawn, played, lineNumber);
    case 2:
    case 5:
        return CheckBon2Lottery(rules, drawn, played, lineNumber);
    default:
        return GlobalModule::IsDigitGame(rules.lotteryType) ? CheckPick34(rules, drawn, played, lineNumber)
                                                            : QString();
    }
}

} // namespace CheckMatchers
