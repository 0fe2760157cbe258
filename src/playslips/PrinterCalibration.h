#pragma once

#include <QLineF>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

struct Settings;

// The unit the user measures the crosshair page in; the values are the rows of the unit list.
enum class CalibrationUnit { DecimalInches = 0, FractionalInches = 1, Millimetres = 2 };

// The fixed lists the user picks the measured lengths from. Items always use a point.
namespace CalibrationLists {

// "Inches (decimal)", "Inches (fractional)", "Millimeters".
QStringList unitTexts();
// The caption beside each measurement list: "In." or "mm".
QString unitCaption(CalibrationUnit unit);
// 0.50 to 3.00 by 0.01, "0-1/2" to "3" by 1/64, or 10.0 to 100.0 by 0.5.
QStringList items(CalibrationUnit unit);
int rowCount(CalibrationUnit unit);
// The item of one row; nothing for a row the list does not have.
std::optional<QString> item(CalibrationUnit unit, int row);
// "1-9/32" as 1.28125 and "3" as 3; nothing for a text of neither form (no "/", a zero
// denominator, signs or stray characters), so a broken item is never taken as a length.
std::optional<double> fractionToDecimal(const QString &text);
// A row's length in inches; nothing for a row the list does not have.
std::optional<double> lengthInInches(CalibrationUnit unit, int row);
// The row of the new list nearest the length the old row stands for, kept within the list: a
// change of unit keeps the measured length, not the row number (2.00 in becomes 51.0 mm).
int convertRow(int row, CalibrationUnit from, CalibrationUnit to);

} // namespace CalibrationLists

namespace PrinterCalibration {

// Where the crosshair's centre is meant to lie from the paper's top and left edges: 2 in or 50 mm.
double reference(CalibrationUnit unit);
// The row of each list that stands for the reference, where the uncalibrated crosshair is printed.
int referenceRow(CalibrationUnit unit);
// The rows the window's two lists start at: the lengths last measured once the printer has been
// calibrated, else the reference itself, so that OK without a measurement keeps every slip
// where it prints (an offset of 0) instead of storing the distance to an arbitrary row.
std::pair<int, int> startRows(const Settings &settings, CalibrationUnit unit);
// Confirms into the program's settings and writes the preferences file at once, so a crash
// later in the run does not lose the calibration. False, with nothing changed, as confirm.
bool confirmAndSave(CalibrationUnit unit, int horizontalRow, int verticalRow);
// The offset text (reference − measured) in the settings' form: "-0.100" in, "1.50" mm; nothing
// when the row has no item.
std::optional<QString> offsetText(CalibrationUnit unit, int row);
// Stores the offsets, unit, rows and the calibrated mark only when both offsets could be
// computed; otherwise the settings stay exactly as they were and the answer is false. The
// caller writes the preferences file straight after, so a crash does not lose the calibration.
bool confirm(Settings &settings, CalibrationUnit unit, int horizontalRow, int verticalRow);
// The unrounded shift in inches the Test page adds to the crosshair; nothing for a missing row.
std::optional<double> testShiftInches(CalibrationUnit unit, int row);

// The crosshair's vertical line, then its horizontal one, in inches from the paper's left and
// top edges, shifted by (u, v).
QList<QLineF> crosshair(CalibrationUnit unit, double u = 0, double v = 0);
// A distance in inches as a device dot: the page offset is added before rounding.
int deviceDot(double inches, int resolution, int pageOffset);

// The thickness list "1" to "50" (dots), and the row of "10", where it starts.
QStringList thicknessItems();
inline constexpr int DefaultThicknessRow = 9;
// The instructions the window shows, and the ones shown while the pointer is over Test.
QString instructions();
QString testInstructions(CalibrationUnit unit);

} // namespace PrinterCalibration
