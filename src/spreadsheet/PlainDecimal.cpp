#include "spreadsheet/PlainDecimal.h"

namespace PlainDecimal {

namespace {

// A decimal's digits before and after its point, leading zeros of the whole part and
// trailing zeros of the fraction cut off.
struct Digits
{
    QStringView whole;
    QStringView fraction;
};

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The digits of `text` when it is a decimal of the safe ground: 15 significant digits at
// most, its first one between the hundred-trillions and the ten-thousandths.
std::optional<Digits> digitsOf(QStringView text)
{
    constexpr qsizetype kMostDigits = 15;
    const qsizetype point = text.indexOf(u'.');
    const QStringView whole = point < 0 ? text : text.left(point);
    const QStringView fraction = point < 0 ? QStringView() : text.mid(point + 1);
    if (text.isEmpty() || (point >= 0 && fraction.isEmpty()))
        return std::nullopt;
    for (const QStringView part : {whole, fraction})
        for (const QChar c : part)
            if (!isDigit(c))
                return std::nullopt;
    Digits d{whole, fraction};
    while (!d.whole.isEmpty() && d.whole.front() == u'0')
        d.whole = d.whole.mid(1);
    while (!d.fraction.isEmpty() && d.fraction.back() == u'0')
        d.fraction.chop(1);
    if (d.whole.size() > kMostDigits)
        return std::nullopt;
    if (!d.whole.isEmpty())
        return d.whole.size() + d.fraction.size() <= kMostDigits ? std::optional(d) : std::nullopt;
    qsizetype zeros = 0; // zeros between the point and the first significant digit
    while (zeros < d.fraction.size() && d.fraction.at(zeros) == u'0')
        ++zeros;
    if (zeros == d.fraction.size()) // the value is 0
        return d;
    return zeros <= 3 && d.fraction.size() - zeros <= kMostDigits ? std::optional(d) : std::nullopt;
}

} // namespace

std::optional<QString> Shortest(QStringView text)
{
    const std::optional<Digits> d = digitsOf(text);
    if (!d)
        return std::nullopt;
    QString result = d->whole.isEmpty() ? QStringLiteral("0") : d->whole.toString();
    if (!d->fraction.isEmpty()) {
        result += u'.';
        result += d->fraction;
    }
    return result;
}

bool IsShortest(QStringView text)
{
    const std::optional<Digits> d = digitsOf(text);
    if (!d)
        return false;
    const QStringView whole = d->whole.isEmpty() ? QStringView(u"0") : d->whole;
    const qsizetype size = whole.size() + (d->fraction.isEmpty() ? 0 : 1 + d->fraction.size());
    return size == text.size() && text.startsWith(whole);
}

} // namespace PlainDecimal
