/*
 * Translates between the stored comma-separated text of the assertion ranges and a Ranges value.
 * Parse and Compose both pass the bounds through Fix, so either direction ends in one canonical
 * number form. The captions, the digit rule and the length limit share the same statistic index.
 */
#include "main/AssertionRanges.h"

#include "core/ErrorReporting.h"
#include "platform/NumberFormat.h"

#include <charconv>
#include <cmath>

namespace AssertionRanges {

const QStringList &Captions()
{
    static const QStringList captions{QStringLiteral("Arithmetic Mean"),
                                      QStringLiteral("Geometric Mean"),
                                      QStringLiteral("Harmonic Mean"),
                                      QStringLiteral("Median"),
                                      QStringLiteral("Population (SD)"),
                                      QStringLiteral("Range"),
                                      QStringLiteral("Truncated Mean"),
                                      QStringLiteral("Variance (SD)"),
                                      QStringLiteral("Variance (SPD)"),
                                      QStringLiteral("Winsorized Mean"),
                                      QStringLiteral("Sum")};
    return captions;
}

bool DigitsOnly(int index)
{
    // Positions of Range and Sum in Captions; a reordering there must be matched here.
    return index == 5 || index == 10;
}

int MaxLength(int index)
{
    return DigitsOnly(index) ? 4 : 5;
}

Ranges::Ranges()
{
    from.fill(QStringLiteral("0"));
    to.fill(QStringLiteral("0"));
}

QString Fix(const QString &text)
{
    return GlobalModule::Trap(
        "27D",
        [&] {
            const double value = Val(text.trimmed());
            if (!std::isfinite(value) || value == 0.0)
                return QStringLiteral("0"); // also "-0"
            // Plain notation for every magnitude a person types; the shortest exponent form
            // for the rest, which still reads back as the same number.
            const double magnitude = std::fabs(value);
            const auto format =
                magnitude >= 1e-6 && magnitude < 1e15 ? std::chars_format::fixed : std::chars_format::general;
            // The longest text either format gives a double here is about 25 characters.
            char buffer[64];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
            // to_chars writes no terminating null, so the length comes from result.ptr.
            return QString::fromLatin1(buffer, result.ptr - buffer);
        },
        QStringLiteral("0"));
}

Ranges Parse(const QString &assertCalc)
{
    Ranges ranges;
    if (assertCalc.isEmpty())
        return ranges;
    const QStringList fields = assertCalc.split(QLatin1Char(','));
    if (fields.size() != FieldCount)
        return ranges;
    const double mask = Val(Fix(fields.at(0)));
    // The limit keeps the conversion to qint64 defined; a larger mask leaves 0. A stored 2049
    // (bits 0 and 11) is cut by 2047 to 1.
    if (std::fabs(mask) < 9e18) // Fix gives no NaN or infinity
        ranges.mask = int(qint64(mask) & ((1 << Count) - 1));
    for (int i = 0; i < Count; ++i) {
        // Statistic 5 takes its lower bound from field 6 and its upper bound from field 17.
        ranges.from[i] = Fix(fields.at(1 + i));
        ranges.to[i] = Fix(fields.at(1 + Count + i));
    }
    return ranges;
}

QString Compose(const Ranges &ranges)
{
    // The mask is written as it stands; only Parse drops bits above 10.
    QStringList fields{QString::number(ranges.mask)};
    for (const QString &bound : ranges.from)
        fields << Fix(bound);
    for (const QString &bound : ranges.to)
        fields << Fix(bound);
    return fields.join(QLatin1Char(','));
}

} // namespace AssertionRanges
