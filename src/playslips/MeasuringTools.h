#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

// The arithmetic of the playslip measuring tools: the distance between two measurements, a
// fraction turned into a decimal, and a length moved between inches, picas, points and
// millimetres. Fields are read the way the wizard reads its lengths (the locale's number
// form; a text that is not a number counts as 0) and results are written with three
// decimals and no zero before the point, so they paste straight into the wizard's fields.
namespace MeasuringTools {

// The units both unit lists offer, in their order: "Inches", "Picas", "Points", "Millimeters".
const QStringList &UnitNames();

// How many of unit `to` make one of unit `from`. The factors are the rounded decimals users
// know from their rulers, so 12 points make 0.9999999996 picas; a name that is not one of
// UnitNames() gives 0.
double UnitFactor(const QString &from, const QString &to);

// The distance between two measurements, whichever is larger, written "##.000".
QString Delta(const QString &first, const QString &second, const QLocale &locale = QLocale());

// A fraction or mixed number ("7/8", "4 3/4", "8-1/3", "-3/4") as a decimal. A leading "-" is
// the sign; after it, the first "-" (else the first blank) ends a whole part, and what follows
// must hold a "/" with a denominator of at least 1. Nothing for anything else: a plain number,
// a zero or negative denominator, an empty text.
std::optional<double> FractionValue(const QString &text, const QLocale &locale = QLocale());

// FractionValue written "-#0.000", or nothing when the text is not a fraction.
std::optional<QString> FractionToDecimal(const QString &text, const QLocale &locale = QLocale());

// The value of `text` in unit `from` expressed in unit `to`, written "-#0.000".
QString ConvertUnit(const QString &text, const QString &from, const QString &to,
                    const QLocale &locale = QLocale());

} // namespace MeasuringTools
