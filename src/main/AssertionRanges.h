#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The ranges of the calculation assertion filter of a lottery: the LOTTERIES column
// ASSERTCALC, 23 fields joined by ",": a mask (bit i set when statistic i is asserted), the
// eleven lower bounds and the eleven upper bounds. The engine takes the two bounds of a
// statistic as an unordered pair and tests it only while its bit is set and the bounds differ.
namespace AssertionRanges {

constexpr int Count = 11;
constexpr int FieldCount = 1 + 2 * Count;

// The statistics in index order, by the names the filter and the parameter sheet use.
const QStringList &Captions();

// Range and Sum take whole numbers of at most four digits; the others any five characters.
bool DigitsOnly(int index);
int MaxLength(int index);

struct Ranges
{
    int mask = 0; // bits 0 to 10
    std::array<QString, Count> from;
    std::array<QString, Count> to;

    Ranges();
    bool asserted(int index) const { return (mask >> index & 1) != 0; }
};

// The canonical text of the number `text` holds: blanks around it ignored, "." as decimal
// mark, no grouping, no superfluous zeros ("012.50" is 12.5, ".5" is 0.5); a text that holds
// no number is "0". Module code "27D".
QString Fix(const QString &text);

// A stored value; anything but exactly 23 fields gives the defaults (nothing asserted,
// every bound "0"). Bits above 10 of the mask are ignored.
Ranges Parse(const QString &assertCalc);

// The value to store: every bound through Fix.
QString Compose(const Ranges &ranges);

} // namespace AssertionRanges
