/*
 * Converts between dash-joined text and integer vectors, and does the sorting, shuffling and zero
 * padding on the vectors. Reading accepts whatever text it gets: a field it can't use becomes a
 * number instead of an error, so callers that need to tell "empty" from "0" have to choose the
 * right reader.
 */
#include "engine/NumberList.h"

#include "platform/Random.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace Engine {

int FieldValue(QStringView field)
{
    qsizetype i = 0;
    while (i < field.size() && field.at(i) == QLatin1Char(' '))
        ++i;
    qint64 value = 0;
    for (; i < field.size(); ++i) {
        const char16_t c = field.at(i).unicode();
        if (c < u'0' || c > u'9')
            break;
        // The 64-bit product can't overflow, since the value is cut to the largest int after each
        // digit; a longer field stays at that limit.
        value = std::min<qint64>(value * 10 + (c - u'0'), std::numeric_limits<int>::max());
    }
    return int(value);
}

QVector<int> ReadNumbers(QStringView list)
{
    QVector<int> numbers;
    qsizetype start = 0;
    for (;;) {
        const qsizetype dash = list.indexOf(QLatin1Char('-'), start);
        // The text after the last dash is a field too, so "4-" gives 4 and 0.
        if (dash < 0) {
            numbers.append(FieldValue(list.mid(start)));
            return numbers;
        }
        numbers.append(FieldValue(list.mid(start, dash - start)));
        start = dash + 1;
    }
}

QVector<int> ReadMembers(QStringView list)
{
    // Without this test an empty pool would read as a pool holding the number 0.
    return list.isEmpty() ? QVector<int>() : ReadNumbers(list);
}

QString JoinNumbers(const QVector<int> &numbers)
{
    QString text;
    text.reserve(numbers.size() * 3);
    for (int i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            text += QLatin1Char('-');
        text += QString::number(numbers.at(i));
    }
    return text;
}

QString SortString(const QString &list)
{
    QVector<int> numbers = ReadNumbers(list);
    std::sort(numbers.begin(), numbers.end());
    return JoinNumbers(numbers);
}

QString ShuffleString(const QString &list, Random &random)
{
    QVector<int> numbers = ReadNumbers(list);
    Shuffle(numbers, random);
    return JoinNumbers(numbers);
}

QString ReduceSugg(const QString &suggestion)
{
    return JoinNumbers(ReadNumbers(suggestion));
}

template <typename T> void Shuffle(QVector<T> &items, Random &random)
{
    for (qsizetype i = items.size() - 1; i > 0; --i)
        std::swap(items[i], items[random.InRange(0, int(i))]);
}

// The template's body is visible only here, so another element type needs its own line.
template void Shuffle<int>(QVector<int> &, Random &);
template void Shuffle<QString>(QVector<QString> &, Random &);

void ShuffleFront(QVector<int> &items, int count, Random &random)
{
    const int n = int(items.size());
    // The last place has nothing left to swap with. The bound also covers a count beyond the list
    // and an empty list, where n - 1 is -1.
    for (int i = 0; i < std::min(count, n - 1); ++i)
        std::swap(items[i], items[random.InRange(i, n - 1)]);
}

QString FormatMaskFor(int highest)
{
    return QString::number(highest).size() < 2 ? QStringLiteral("0") : QStringLiteral("00");
}

QString FormatNumber(int number, const QString &mask)
{
    QString text = QString::number(number);
    // Only the mask's length matters.
    if (text.size() < mask.size())
        text.prepend(QString(mask.size() - text.size(), QLatin1Char('0')));
    return text;
}

QString FormatNumbers(const QVector<int> &numbers, const QString &mask)
{
    QString text;
    for (int i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            text += QLatin1Char('-');
        text += FormatNumber(numbers.at(i), mask);
    }
    return text;
}

} // namespace Engine
