/*
 * Turns the wizard's mark rows into plain positions and prints them on one page. Both
 * positionsOf() overloads produce the lists a TestSheet carries; print() then opens the page,
 * builds one frame from the page's dots and the stored calibration, and draws through it.
 */
#include "playslips/ui/WizardTestPrint.h"

#include "core/GlobalModule.h"
#include "platform/NumberFormat.h"
#include "playslips/ui/PaperDotPage.h"

#include <QDateTime>

namespace WizardTestPrint {

QList<MarkPosition> positionsOf(const QList<OverrideMark> &marks)
{
    QList<MarkPosition> positions;
    for (const OverrideMark &mark : marks)
        positions << MarkPosition{mark.id, mark.name, PlainNumber(mark.h).value_or(0),
                                  PlainNumber(mark.v).value_or(0)};
    return positions;
}

QList<MarkPosition> positionsOf(const QList<SpecialMark> &marks)
{
    QList<MarkPosition> positions;
    // Special marks carry no id, so that field stays empty.
    for (const SpecialMark &mark : marks)
        positions << MarkPosition{QString(), mark.name, PlainNumber(mark.h).value_or(0),
                                  PlainNumber(mark.v).value_or(0)};
    return positions;
}

bool print(const TestSheet &sheet)
{
    PaperDotPage page;
    // Taken before begin(), so the stamp shows when printing was asked for, however long the print
    // dialog stays open.
    const QDateTime moment = QDateTime::currentDateTime();
    if (!page.begin())
        return false;
    // Read only after begin() has succeeded, because the printer chosen in the dialog decides the
    // resolution.
    const int hr = page.horizontalResolution();
    const int vr = page.verticalResolution();
    const Settings &settings = GlobalModule::settings;
    const TestPrintFrame frame = TestPrintFrame::make(sheet.unit, settings.PrinterXOffset, settings.PrinterYOffset,
                                                      settings.PUOM, hr, vr, hr, vr, page.pageLeft(), page.pageTop());
    if (sheet.timeStamp)
        MarkDrawing::DrawTimeStamp(page.painter(), vr, moment);
    MarkDrawing::DrawTestMarks(page.painter(), frame, sheet.marks, sheet.specialMarks, sheet.style);
    return page.end();
}

} // namespace WizardTestPrint
