#pragma once

#include "playslips/MarkGeometry.h"
#include "playslips/MarkPlacement.h"
#include "playslips/PlayslipDefinition.h"
#include "playslips/SlipUnits.h"

#include <QList>

// What one test sheet of the playslip wizard prints: the wizard's marks and special marks
// in its unit, how they look and whether the moment of printing heads the sheet.
struct TestSheet
{
    SlipUnit unit = SlipUnit::Millimeters;
    QList<MarkPosition> marks;
    QList<MarkPosition> specialMarks;
    MarkStyle style;
    bool timeStamp = false;
};

namespace WizardTestPrint {

// The rows of the wizard's two mark lists as positions, their coordinates in the plain form
// the lists give them in (a text that is no number is 0).
QList<MarkPosition> positionsOf(const QList<OverrideMark> &marks);
QList<MarkPosition> positionsOf(const QList<SpecialMark> &marks);

// Prints the sheet on one page after the print dialog, in the printer's own dots, every mark
// measured from the paper's corner with the user's printer calibration added, so that a real
// slip laid over the sheet shows whether the definition fits. False when the user cancelled
// or the printer could not start; nothing is printed then.
bool print(const TestSheet &sheet);

} // namespace WizardTestPrint
