#pragma once

#include <QLocale>
#include <QString>

// Lengths of a playslip are in one unit, millimetres or inches, the one the definition's
// "A0" names. The wizard's fields show them in the user's number form; the definition file
// carries them as plain decimal text with a point.
enum class SlipUnit { Millimeters, Inches };

namespace SlipUnits {

inline constexpr double MillimetresPerInch = 25.4;
inline constexpr double InchesPerMillimetre = 0.0393700787;

// The picture the wizard writes lengths with: "-##0.00" for millimetres, "-#0.000" for inches
// (half a millimetre is "0.50", "0,50" under de_DE).
QString UOMFormat(SlipUnit unit);
// The label beside each length field: "mm" or "Inches".
QString UnitLabel(SlipUnit unit);

// A length written with the unit's picture: 0.5 mm is ".50", 1.25 in is "1.250".
QString FormatLength(double value, SlipUnit unit, const QLocale &locale = QLocale());
// A field's text read as the locale writes numbers; empty or not a number reads as 0.
double ReadLength(const QString &text, const QLocale &locale = QLocale());
// A stored printer calibration offset in inches: `text` in the plain form the calibration
// writes it in, whatever the user's language ("1.500", never "1,500"), in millimetres when
// `offsetUnit` is "mm" (the calibration was measured against the finer factor). Empty or not
// such a number reads as 0.
double CalibrationOffsetInches(const QString &text, const QString &offsetUnit);

// The same length in another unit, from the exact value: converting a stored value there and
// back multiplies by both factors and never compounds the rounding of the shown text.
double ConvertLength(double value, SlipUnit from, SlipUnit to);

// A field's text (read by the locale) converted and written with the new unit's picture:
// "1" inch becomes "25.40", "10" mm becomes ".394", "-10" mm becomes "-.394".
QString InchesToMM(const QString &text, const QLocale &locale = QLocale());
QString MMtoInches(const QString &text, const QLocale &locale = QLocale());

// The file form of a length is PlayslipFile::convert and PlayslipFile::fix.

} // namespace SlipUnits
