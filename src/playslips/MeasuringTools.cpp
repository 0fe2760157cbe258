/*
 * Does the sums of a small measuring calculator: the distance between two lengths, a typed
 * fraction as a decimal, and a length in another unit. Entries are texts read by the given locale,
 * and the results go back through Format() as texts with three decimals.
 */
#include "playslips/MeasuringTools.h"

#include "platform/NumberFormat.h"
#include "playslips/SlipUnits.h"

#include <array>
#include <cmath>

namespace MeasuringTools {

namespace {

const QString kDeltaPicture = QStringLiteral("#0.000");
const QString kSignedPicture = QStringLiteral("-#0.000");

// Row: the unit converted from; column: the unit converted to; both in UnitNames() order.
constexpr std::array<std::array<double, 4>, 4> kUnitFactors{{
    {1, 6, 72, 25.4},
    {0.16666667, 1, 12, 4.23333333},
    {0.0138888889, 0.0833333333, 1, 0.352777778},
    {0.0393700787, 0.236220472, 2.83464567, 1},
}};

int wholeNumberOf(const QString &text, const QLocale &locale)
{
    return SaturatedInt(SlipUnits::ReadLength(text, locale));
}

} // namespace

const QStringList &UnitNames()
{
    static const QStringList names{QStringLiteral("Inches"), QStringLiteral("Picas"),
                                   QStringLiteral("Points"), QStringLiteral("Millimeters")};
    return names;
}

// Names must match UnitNames() exactly. An unknown one gives the factor 0, so ConvertUnit() then
// shows a zero rather than an error. From "Picas" to "Points" is row 1, column 2: 12.
double UnitFactor(const QString &from, const QString &to)
{
    const qsizetype row = UnitNames().indexOf(from);
    const qsizetype column = UnitNames().indexOf(to);
    if (row < 0 || column < 0)
        return 0.0;
    return kUnitFactors[size_t(row)][size_t(column)];
}

QString Delta(const QString &first, const QString &second, const QLocale &locale)
{
    const double distance =
        std::abs(SlipUnits::ReadLength(first, locale) - SlipUnits::ReadLength(second, locale));
    return Format(distance, kDeltaPicture, locale);
}

// The sign is taken off first, so that its "-" is not mistaken for the separator, and is applied
// last, so that it covers whole part and fraction alike. "-8-1/3" becomes whole 8 and "1/3",
// giving -(8 + 1/3), about -8.333; "3/4" has no separator and gives 0.75.
std::optional<double> FractionValue(const QString &entry, const QLocale &locale)
{
    QString text = entry.trimmed();
    double sign = 1.0;
    if (text.startsWith(u'-')) {
        text.remove(0, 1);
        sign = -1.0;
    }
    // After the sign a "-" joins the whole part to the fraction ("8-1/3"), as a blank does.
    qsizetype separator = text.indexOf(u'-');
    if (separator < 0)
        separator = text.indexOf(u' ');
    int whole = 0;
    if (separator >= 1) {
        whole = wholeNumberOf(text.left(separator), locale);
        text = text.mid(separator + 1);
    }
    const qsizetype slash = text.indexOf(u'/');
    // A plain number such as "5" is no fraction and gives no value.
    if (slash < 0)
        return std::nullopt;
    const int numerator = wholeNumberOf(text.left(slash), locale);
    const int denominator = wholeNumberOf(text.mid(slash + 1), locale);
    // This also keeps the division below from dividing by zero.
    if (denominator < 1)
        return std::nullopt;
    return (double(whole) + double(numerator) / double(denominator)) * sign;
}

std::optional<QString> FractionToDecimal(const QString &text, const QLocale &locale)
{
    const std::optional<double> value = FractionValue(text, locale);
    if (!value)
        return std::nullopt;
    return Format(*value, kSignedPicture, locale);
}

QString ConvertUnit(const QString &text, const QString &from, const QString &to, const QLocale &locale)
{
    return Format(SlipUnits::ReadLength(text, locale) * UnitFactor(from, to), kSignedPicture, locale);
}

} // namespace MeasuringTools
