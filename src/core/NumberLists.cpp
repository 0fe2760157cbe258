/*
 * Works on numbers written as text joined by dashes, such as "3-12-25": it sums and averages them,
 * measures their spread, cleans text around them and offers the separators they can be shown with.
 * The statistics build on each other, CalcSD on CalcAverage and that on CalcSum, and all split the
 * text in the same way. The separator functions share one table, whose order ties an index to its
 * character and label.
 */
#include "core/NumberLists.h"

#include "core/ErrorReporting.h"
#include "platform/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

namespace GlobalModule {

namespace {

QStringList fields(const QString &numbers)
{
    // Empty parts are kept, so an empty text still gives one field and the average never divides
    // by zero. A minus sign is a dash as well: "-5" gives an empty field and "5".
    return numbers.split(u'-');
}

// A field's number as a whole number; the fraction dropped, as a 32-bit integer holds it.
std::int32_t wholeNumber(const QString &field)
{
    const double value = Val(field);
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    // Clamped before the cast, because converting a double outside the range of the integer is
    // undefined. 7.9 becomes 7 and -7.9 becomes -7.
    return std::int32_t(std::trunc(std::clamp(value, low, high)));
}

struct Separator
{
    char16_t character; // 0: no separator
    const char *label;
};

// The position is the index GetSeparator takes, so inserting or moving an entry changes what an
// index means. "[nothing]" is the last, at 16.
const Separator kSeparators[] = {
    {u' ', "[space]"},       {u'\t', "[tab]"},       {u'/', "/ [slash]"},    {u'\\', "\\ [backslash]"},
    {u'-', "- [dash]"},      {u',', ", [comma]"},    {u':', ": [colon]"},    {u';', "; [semicolon]"},
    {u'&', "& [ampersand]"}, {u'~', "~ [tilde]"},    {u'@', "@ [asperand]"}, {u'!', "! [bang]"},
    {u'.', ". [period]"},    {u'*', "* [asterisk]"}, {u'|', "| [pipe]"},     {u'\'', "' [apostrophe]"},
    {0, "[nothing]"},
};
constexpr int kSeparatorCount = int(std::size(kSeparators));

} // namespace

int CalcSum(const QString &numbers)
{
    return Trap("20A", [&] {
        // The total wraps around as a 32-bit integer does, without undefined overflow.
        std::uint32_t total = 0;
        for (const QString &field : fields(numbers))
            total += std::uint32_t(wholeNumber(field));
        return std::int32_t(total);
    });
}

float CalcAverage(const QString &numbers)
{
    // "1-2" gives 3 / 2 = 1.5; the division is done in double and then rounded to float.
    return Trap("204", [&] { return float(double(CalcSum(numbers)) / double(fields(numbers).size())); });
}

double CalcSD(const QString &numbers)
{
    return Trap("209", [&] {
        // The sample standard deviation, dividing by one less than the count: "2-4-6" has the mean
        // 4, squares 4 + 0 + 4 = 8, variance 8 / 2 = 4 and result 2. Each step is rounded to
        // float, so computing in double throughout could change the last digits.
        const float mean = CalcAverage(numbers);
        const QStringList list = fields(numbers);
        // One number has no spread to measure: 0 rather than the 0/0 of the formula.
        if (list.size() < 2)
            return 0.0;
        float sum = 0;
        for (const QString &field : list) {
            const float difference = float(Val(field) - double(mean));
            const float square = float(double(difference) * double(difference));
            sum += square;
        }
        const float variance = float(double(sum) / double(list.size() - 1));
        return std::sqrt(double(variance));
    });
}

bool AllNumeric(const QString &text)
{
    // True for an empty text too; only 0 to 9 count, not the digits of other scripts.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString JoinDigitRuns(const QString &text, const QString &separator)
{
    // A separator is written at the first character after a run of digits, not before the next
    // run. With "-", "a12, 7b" gives "12-7-": nothing for the leading "a", one dash for ", " and
    // one for the closing "b".
    QString joined;
    bool afterDigit = false;
    for (const QChar c : text) {
        const bool digit = c >= u'0' && c <= u'9';
        if (digit)
            joined += c;
        else if (afterDigit)
            joined += separator;
        afterDigit = digit;
    }
    return joined;
}

QString StripControl(const QString &text)
{
    return Trap("141", [&] {
        QString result = text;
        // Line ends are removed without a space in their place, so "12\n7" becomes "127"; tabs
        // stay.
        result.remove(u'\n');
        result.remove(u'\r');
        return result;
    });
}

QString Zap(const QString &text)
{
    return Trap("214", [&] {
        QString result;
        result.reserve(text.size());
        for (const QChar c : text) {
            // Both ends are included; tabs, line ends and accented letters are dropped.
            if (c.unicode() >= 32 && c.unicode() <= 127)
                result += c;
        }
        return result;
    });
}

QString GetSeparator(int index)
{
    Modul = QStringLiteral("3B8");
    if (index < 0 || index >= kSeparatorCount || kSeparators[index].character == 0)
        return {};
    return QString(QChar(kSeparators[index].character));
}

QStringList SeparatorLabels(int count)
{
    QStringList labels;
    // A count beyond the table is cut to its size, and zero or less gives an empty list.
    for (int i = 0; i < std::min(count, kSeparatorCount); ++i)
        labels << QString::fromLatin1(kSeparators[i].label);
    return labels;
}

QString SeparatorLabel(const QString &separator)
{
    for (const Separator &known : kSeparators) {
        // An empty separator matches "[nothing]"; a text not in the table is returned unchanged as
        // its own label.
        if (separator == (known.character == 0 ? QString() : QString(QChar(known.character))))
            return QString::fromLatin1(known.label);
    }
    return separator;
}

int PageMargin(int value, int multiplier, int divisor)
{
    return Trap("09D", [&] {
        if (divisor == 0)
            return 0;
        // The product wraps at 32 bits, multiplied unsigned to avoid undefined overflow. The
        // quotient drops its fraction toward zero: 7 * 3 / 2 gives 10. The clamp matters for
        // -2147483648 / -1, which is one more than an int holds.
        const auto product = std::int32_t(std::uint32_t(value) * std::uint32_t(multiplier));
        const double quotient = std::trunc(double(product) / double(divisor));
        return int(
            std::clamp<double>(quotient, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    });
}

bool ValidateNumbers(const QString &, const QString &, int)
{
    return Trap("255", [] { return true; });
}

} // namespace GlobalModule
