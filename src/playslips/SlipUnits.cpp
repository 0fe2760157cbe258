/*
 * Converts playslip lengths between millimetres and inches and between numbers and text. Text from
 * the wizard's fields follows the user's locale, while calibration offsets are read in the plain
 * form, so the two readers must not be swapped.
 */
#include "playslips/SlipUnits.h"

#include "platform/NumberFormat.h"

#include <cmath>

namespace SlipUnits {

QString UOMFormat(SlipUnit unit)
{
    // The zero before the separator is written, as every length field writes it ("0,50").
    return unit == SlipUnit::Millimeters ? QStringLiteral("-##0.00") : QStringLiteral("-#0.000");
}

QString UnitLabel(SlipUnit unit)
{
    return unit == SlipUnit::Millimeters ? QStringLiteral("mm") : QStringLiteral("Inches");
}

QString FormatLength(double value, SlipUnit unit, const QLocale &locale)
{
    return Format(value, UOMFormat(unit), locale);
}

double ReadLength(const QString &text, const QLocale &locale)
{
    const double value = CDbl(text, nullptr, locale);
    // Keeps infinity and not-a-number out of the conversions that build on this value.
    return std::isfinite(value) ? value : 0.0;
}

double CalibrationOffsetInches(const QString &text, const QString &offsetUnit)
{
    // The unit must match "mm" exactly; "MM" would count as inches. A text of "1.5" in "mm" gives
    // 1.5 * 0.0393700787, about 0.059 inch.
    return PlainNumber(text).value_or(0.0) * (offsetUnit == u"mm" ? InchesPerMillimetre : 1.0);
}

double ConvertLength(double value, SlipUnit from, SlipUnit to)
{
    if (from == to)
        return value;
    return to == SlipUnit::Millimeters ? value * MillimetresPerInch : value * InchesPerMillimetre;
}

QString InchesToMM(const QString &text, const QLocale &locale)
{
    return FormatLength(ReadLength(text, locale) * MillimetresPerInch, SlipUnit::Millimeters, locale);
}

QString MMtoInches(const QString &text, const QLocale &locale)
{
    return FormatLength(ReadLength(text, locale) * InchesPerMillimetre, SlipUnit::Inches, locale);
}

} // namespace SlipUnits
