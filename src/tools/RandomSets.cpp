/*
 * Makes random number sets for a lottery as text, one set per call. Generate() picks a member by
 * lottery type: main numbers come from GenRanNumSTD(), which shuffles the whole pool and cuts off
 * its front, while bonus numbers and digits are drawn singly from m_values. The rules are copied,
 * but the two random sources are held by reference and must outlive the object. Problem() applies
 * to bare rules the conditions the generators rely on, so it belongs before the first Generate().
 */
#include "tools/RandomSets.h"

#include "core/NumberLists.h"
#include "main/DrawingValidation.h"
#include "platform/Random.h"
#include "tools/ListShuffler.h"

#include <QStringList>

#include <algorithm>
#include <numeric>

namespace {

QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

int poolSize(int low, int high)
{
    return high >= low ? high - low + 1 : 0;
}

} // namespace

RandomSets::RandomSets(const RandomSetRules &rules, Random &values, ListShuffler &shuffler)
    : m_rules(rules), m_values(values), m_shuffler(shuffler)
{
}

int RandomSets::DigitCount(int lotteryType)
{
    switch (lotteryType) {
    case 15:
        return 2;
    case 16:
        return 1;
    case 3:
        return 3;
    case 4:
        return 4;
    // Types 10 to 13 are the games of 5 to 8 digits, so 12 gives 7.
    case 10:
    case 11:
    case 12:
    case 13:
        return lotteryType - 5;
    default:
        return 0;
    }
}

QString RandomSets::GenRanNumSTD(int count)
{
    const int size = poolSize(m_rules.MinPool, m_rules.MaxPool);
    if (count < 1 || count > size)
        return {};
    // The pool holds each number from MinPool to MaxPool once, so the first `count` entries after
    // a shuffle can never repeat a number.
    QList<int> pool(size);
    std::iota(pool.begin(), pool.end(), m_rules.MinPool);
    QString text;
    // A rejected set costs a fresh shuffle of the same pool; the loop ends only when
    // ValidateNumbers() accepts the text.
    do {
        m_shuffler.shuffle(pool);
        QList<int> picked(pool.cbegin(), pool.cbegin() + count);
        std::sort(picked.begin(), picked.end());
        QStringList fields;
        fields.reserve(count);
        for (int number : std::as_const(picked))
            fields << twoDigits(number);
        text = fields.join(QLatin1Char('-'));
    } while (!GlobalModule::ValidateNumbers(text, m_rules.TableName, 0));
    return text;
}

QString RandomSets::GenRanNumBon1()
{
    return GenRanNumSTD(m_rules.NumDrwn - 1) + QStringLiteral(" BB:") +
           twoDigits(m_values.InRange(m_rules.MinBonPool1, m_rules.MaxBonPool1));
}

QString RandomSets::GenRanNumBon22()
{
    const QString lotto = GenRanNumSTD(m_rules.NumDrwn - 2);
    // Separate statements fix the order of the two draws; inside the concatenation below it would
    // be left open.
    const int first = m_values.InRange(m_rules.MinBonPool1, m_rules.MaxBonPool1);
    const int second = m_values.InRange(m_rules.MinBonPool2, m_rules.MaxBonPool2);
    return lotto + QStringLiteral(" B1:") + twoDigits(first) + QStringLiteral(" B2:") + twoDigits(second);
}

QString RandomSets::GenRanNumBon21()
{
    const int low = std::min(m_rules.MinBonPool1, m_rules.MaxBonPool1);
    const int high = std::max(m_rules.MinBonPool1, m_rules.MaxBonPool1);
    // Two different numbers need a pool of two; Problem() keeps a smaller one from coming here.
    if (high == low)
        return {};
    const QString lotto = GenRanNumSTD(m_rules.NumDrwn - 2);
    const int first = m_values.InRange(low, high);
    // One draw from the pool without the first number, every other number equally likely:
    // it always ends, where drawing again until the two differ would not for a tiny pool.
    int second = m_values.InRange(low, high - 1);
    // With a pool of 1 to 5 and a first number of 3, the draw is 1 to 4: 1 and 2 stay, 3 and 4
    // become 4 and 5.
    if (second >= first)
        ++second;
    return lotto + QStringLiteral(" B1:") + twoDigits(first) + QStringLiteral(" B2:") + twoDigits(second);
}

// Digits are drawn independently, so one may come up twice, and they are neither sorted nor
// validated.
QString RandomSets::GenRanNumPick34()
{
    const int digits = DigitCount(m_rules.LotteryType);
    QStringList fields;
    fields.reserve(digits);
    for (int i = 0; i < digits; ++i)
        fields << QString::number(m_values.InRange(m_rules.MinPool, m_rules.MaxPool));
    return fields.join(QLatin1Char('-'));
}

QString RandomSets::Generate()
{
    switch (m_rules.LotteryType) {
    case 0:
    case 6:
    case 7:
    case 8:
    case 9:
    case 14:
        return GenRanNumSTD(m_rules.NumDrwn);
    case 1:
        return GenRanNumBon1();
    case 2:
        return GenRanNumBon22();
    case 5:
        return GenRanNumBon21();
    default:
        return DigitCount(m_rules.LotteryType) > 0 ? GenRanNumPick34() : QString();
    }
}

QString RandomSets::Problem(const RandomSetRules &rules)
{
    const int type = rules.LotteryType;
    if (type < 0 || type > 16)
        return QStringLiteral("This lottery's type (%1) has no random number generator.").arg(type);
    if (DigitCount(type) > 0)
        return rules.MaxPool >= rules.MinPool
                   ? QString()
                   : QStringLiteral("This lottery's digits run from %1 to %2, so no digit can be drawn.")
                         .arg(rules.MinPool)
                         .arg(rules.MaxPool);
    // The bonus count taken off here has to agree with the 1 or 2 the generators subtract from
    // NumDrwn, or rules passed here could still give a set without main numbers.
    const int main = rules.NumDrwn - DrawingValidation::BonusBoxes(type);
    const int pool = poolSize(rules.MinPool, rules.MaxPool);
    if (main < 1 || main > pool)
        return QStringLiteral("A set of this lottery takes %1 numbers from a pool of %2 (%3 to %4), so no "
                              "random set can be made. Please check the lottery's settings.")
            .arg(main)
            .arg(pool)
            .arg(rules.MinPool)
            .arg(rules.MaxPool);
    // Reversed bounds need no refusal, since GenRanNumBon21() puts them in order itself.
    if (type == 5 && rules.MinBonPool1 == rules.MaxBonPool1)
        return QStringLiteral("This lottery draws two different bonus numbers from a bonus pool that holds "
                              "only the number %1, so no random set can be made. Please check the "
                              "lottery's settings.")
            .arg(rules.MinBonPool1);
    return {};
}
