/*
 * Turns the lengths a user measured on a printed crosshair page into printer offsets, and supplies
 * the crosshair's lines and the window's texts. A measurement travels as a row number: the row
 * gives an item text, the text is read back as a length, and that length is subtracted from the
 * unit's reference. Confirming computes both offsets before it touches the settings, and the
 * saving variant writes the preferences only after that succeeded.
 */
#include "playslips/PrinterCalibration.h"

#include "core/GlobalModule.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "platform/NumberFormat.h"
#include "playslips/SlipUnits.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The first item and the step of each list, in the list's own unit.
struct CalibrationListShape
{
    double first;
    double step;
    int rows;
};

CalibrationListShape calibrationListShape(CalibrationUnit unit)
{
    switch (unit) {
    case CalibrationUnit::DecimalInches:
        return {0.5, 0.01, 251};
    case CalibrationUnit::FractionalInches:
        return {0.5, 1.0 / 64.0, 161};
    case CalibrationUnit::Millimetres:
        break;
    }
    return {10.0, 0.5, 181};
}

QString fractionalCalibrationItem(int row)
{
    // Row 0 is 32 sixty-fourths, half an inch. Row 50 is 82 sixty-fourths: 1 whole and 18 left,
    // which the divisor 2 reduces to "1-9/32".
    const int sixtyFourths = 32 + row;
    const int whole = sixtyFourths / 64;
    const int rest = sixtyFourths % 64;
    // Whole inches are written without a fraction; otherwise row 32 would read "1-0/1" instead of
    // "1".
    if (rest == 0)
        return QString::number(whole);
    const int divisor = std::gcd(rest, 64);
    return QStringLiteral("%1-%2/%3").arg(whole).arg(rest / divisor).arg(64 / divisor);
}

// A row's length in the list's own unit (inches or millimetres), read from the item the user saw.
std::optional<double> measuredCalibrationLength(CalibrationUnit unit, int row)
{
    const auto text = CalibrationLists::item(unit, row);
    if (!text)
        return std::nullopt;
    // The fractional items have the form "1-9/32", which needs its own reader; the other two lists
    // hold plain decimals.
    if (unit == CalibrationUnit::FractionalInches)
        return CalibrationLists::fractionToDecimal(*text);
    return PlainNumber(*text);
}

} // namespace

namespace CalibrationLists {

QStringList unitTexts()
{
    return {QStringLiteral("Inches (decimal)"), QStringLiteral("Inches (fractional)"), QStringLiteral("Millimeters")};
}

QString unitCaption(CalibrationUnit unit)
{
    return unit == CalibrationUnit::Millimetres ? QStringLiteral("mm") : QStringLiteral("In.");
}

int rowCount(CalibrationUnit unit) { return calibrationListShape(unit).rows; }

std::optional<QString> item(CalibrationUnit unit, int row)
{
    const CalibrationListShape shape = calibrationListShape(unit);
    if (row < 0 || row >= shape.rows)
        return std::nullopt;
    switch (unit) {
    case CalibrationUnit::DecimalInches:
        // The start and step repeat those in calibrationListShape. Change them together, because
        // convertRow and referenceRow work out rows from the shape while the user sees these
        // texts.
        return QString::number(0.5 + 0.01 * row, 'f', 2);
    case CalibrationUnit::FractionalInches:
        return fractionalCalibrationItem(row);
    case CalibrationUnit::Millimetres:
        break;
    }
    return QString::number(10.0 + 0.5 * row, 'f', 1);
}

QStringList items(CalibrationUnit unit)
{
    QStringList list;
    // The row stays below rowCount, so item has a value here and can be dereferenced.
    for (int row = 0; row < rowCount(unit); ++row)
        list << *item(unit, row);
    return list;
}

std::optional<double> fractionToDecimal(const QString &text)
{
    if (!text.contains(QLatin1Char('-'))) {
        // The whole text must match, with at most nine digits a number. The expression is static,
        // so it is built once and reused.
        static const QRegularExpression wholeForm(QStringLiteral("^\\d{1,9}$"));
        if (!wholeForm.match(text).hasMatch())
            return std::nullopt;
        return text.toDouble();
    }
    static const QRegularExpression fractionForm(QStringLiteral("^(\\d{1,9})-(\\d{1,9})/(\\d{1,9})$"));
    const QRegularExpressionMatch match = fractionForm.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // The fraction need not be reduced: "1-18/64" gives the same 1.28125 as "1-9/32". A
    // denominator of 0 passes the pattern, hence the separate test before the division.
    const double denominator = match.captured(3).toDouble();
    if (denominator == 0)
        return std::nullopt;
    return match.captured(1).toDouble() + match.captured(2).toDouble() / denominator;
}

std::optional<double> lengthInInches(CalibrationUnit unit, int row)
{
    const auto length = measuredCalibrationLength(unit, row);
    // A missing row passes through as nothing, and both inch lists already hold inches.
    if (!length || unit != CalibrationUnit::Millimetres)
        return length;
    return *length / SlipUnits::MillimetresPerInch;
}

int convertRow(int row, CalibrationUnit from, CalibrationUnit to)
{
    // An out-of-range row is moved to the nearest end first, which guarantees that lengthInInches
    // has a value to dereference below.
    const int kept = std::clamp(row, 0, rowCount(from) - 1);
    if (from == to)
        return kept;
    // Inches are the common unit between any two lists. Row 150 of the decimal list is 2.00 in or
    // 50.8 mm; (50.8 - 10) / 0.5 = 81.6 rounds to row 82, "51.0".
    double length = *lengthInInches(from, kept);
    if (to == CalibrationUnit::Millimetres)
        length *= SlipUnits::MillimetresPerInch;
    const CalibrationListShape shape = calibrationListShape(to);
    const long nearest = std::lround((length - shape.first) / shape.step);
    // The lists cover different ranges: 100.0 mm is about 3.94 in, past the end of both inch
    // lists, and lands on their last row, 3 in. Converting back then gives about 76 mm, not 100.
    return int(std::clamp<long>(nearest, 0, shape.rows - 1));
}

} // namespace CalibrationLists

namespace PrinterCalibration {

// The two references are not the same length (50 mm is about 1.97 in), so a measurement must be
// compared with the reference of its own unit.
double reference(CalibrationUnit unit) { return unit == CalibrationUnit::Millimetres ? 50.0 : 2.0; }

// A measurement longer than the reference gives a negative offset: 2.10 in gives "-0.100", and
// 48.5 mm gives "1.50".
std::optional<QString> offsetText(CalibrationUnit unit, int row)
{
    const auto measured = measuredCalibrationLength(unit, row);
    if (!measured)
        return std::nullopt;
    const int decimals = unit == CalibrationUnit::Millimetres ? 2 : 3;
    QString text = QString::number(reference(unit) - *measured, 'f', decimals);
    // A difference that rounds to nothing is no shift at all, not "-0.000".
    if (text.startsWith(QLatin1Char('-')) && text.mid(1).toDouble() == 0)
        text.remove(0, 1);
    return text;
}

int referenceRow(CalibrationUnit unit)
{
    const CalibrationListShape shape = calibrationListShape(unit);
    // Gives rows 150, 96 and 80 for the three units. Rounding matters because a step such as 0.01
    // has no exact binary form, and a quotient just under 150 would otherwise be cut to 149.
    return int(std::lround((reference(unit) - shape.first) / shape.step));
}

std::pair<int, int> startRows(const Settings &settings, CalibrationUnit unit)
{
    // Saved rows are returned as they stand and count in the list saved as CalUOMLI; `unit`
    // matters only before the first calibration.
    if (settings.Calibrated)
        return {settings.CalLIH, settings.CalLIV};
    return {referenceRow(unit), referenceRow(unit)};
}

bool confirm(Settings &settings, CalibrationUnit unit, int horizontalRow, int verticalRow)
{
    // Both texts are computed before the first assignment, so one bad row cannot leave a
    // half-changed calibration.
    const auto x = offsetText(unit, horizontalRow);
    const auto y = offsetText(unit, verticalRow);
    if (!x || !y)
        return false;
    settings.PrinterXOffset = *x;
    settings.PrinterYOffset = *y;
    // Both inch lists store the same word here; CalUOMLI below is what tells decimal from
    // fractional.
    settings.PUOM = unit == CalibrationUnit::Millimetres ? QStringLiteral("mm") : QStringLiteral("inches");
    settings.Calibrated = true;
    settings.CalUOMLI = int(unit);
    settings.CalLIH = horizontalRow;
    settings.CalLIV = verticalRow;
    return true;
}

bool confirmAndSave(CalibrationUnit unit, int horizontalRow, int verticalRow)
{
    if (!confirm(GlobalModule::settings, unit, horizontalRow, verticalRow))
        return false;
    GlobalModule::WritePrefFile();
    return true;
}

std::optional<double> testShiftInches(CalibrationUnit unit, int row)
{
    const auto measured = measuredCalibrationLength(unit, row);
    if (!measured)
        return std::nullopt;
    // Not taken from offsetText, which rounds: a measured 1-63/64 in shifts by 0.015625 here but
    // is stored as "0.016".
    const double shift = reference(unit) - *measured;
    return unit == CalibrationUnit::Millimetres ? shift * SlipUnits::InchesPerMillimetre : shift;
}

// u and v are inches even for the millimetre unit. With u = 0.1 and v = 0 in inches, the vertical
// line stands at 2.1 from 1.5 to 2.5, and the horizontal one runs from 1.6 to 2.6 at height 2.0.
QList<QLineF> crosshair(CalibrationUnit unit, double u, double v)
{
    const bool mm = unit == CalibrationUnit::Millimetres;
    // 50, 25 and 75 mm rounded to thousandths of an inch.
    const double centre = mm ? 1.969 : 2.0;
    const double nearEnd = mm ? 0.984 : 1.5;
    const double farEnd = mm ? 2.953 : 2.5;
    return {QLineF(centre + u, nearEnd + v, centre + u, farEnd + v), QLineF(nearEnd + u, centre + v, farEnd + u, centre + v)};
}

// The page offset is in dots, not inches: 1.969 in at 600 dots an inch with an offset of -100 is
// 1081.4, so dot 1081.
int deviceDot(double inches, int resolution, int pageOffset) { return qRound(inches * resolution + pageOffset); }

QStringList thicknessItems()
{
    QStringList list;
    // Row r holds r + 1 dots, which is why DefaultThicknessRow is 9 for "10".
    for (int dots = 1; dots <= 50; ++dots)
        list << QString::number(dots);
    return list;
}

QString instructions()
{
    return QStringLiteral("Press the print button, below, to draw crosshairs on a printout. You can use a standard sheet "
                          "of paper.\n\nAfter printing, measure the vertical distance (V) from the horizontal line to "
                          "the top of the page and the horizontal distance (H) from the vertical line to the left side "
                          "of the page.");
}

QString testInstructions(CalibrationUnit unit)
{
    // These distances repeat the values of reference in words; change both together.
    const QString distance = unit == CalibrationUnit::Millimetres ? QStringLiteral("50 mm") : QStringLiteral("2 inches");
    return QStringLiteral("After calibrating your printer, clicking 'Test' will print crosshairs %1 from the top and "
                          "left edges of the paper.\n\nIf the calibration is correct, this measurement will be "
                          "accurate (within the degree of accuracy of your printer and unit of measurement).")
        .arg(distance);
}

} // namespace PrinterCalibration
