#pragma once

#include "playslips/PrinterCalibration.h"

// The calibration printouts: the crosshair of a unit on one page, drawn in the printer's own
// dots from the paper's corner, so that what the user measures with a ruler is where the
// printer put it.
namespace CrosshairPrint {

// Prints the crosshair of `unit` shifted by `u` inches to the right and `v` inches down (the
// Test page; 0 and 0 for the page the user measures), black lines `thicknessDots` dots wide,
// nothing else on the page. False when the user cancelled the print dialog or the printer
// could not start; nothing is printed then.
bool print(CalibrationUnit unit, int thicknessDots, double u = 0, double v = 0);

} // namespace CrosshairPrint
