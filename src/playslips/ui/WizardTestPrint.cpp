#include "playslips/ui/WizardTestPrint.h"

#include "core/GlobalModule.h"
#include "platform/PageLayer.h"

#include <QDateTime>
#include <QPainter>
#include <QPrinter>

namespace WizardTestPrint {

QList<MarkPosition> positionsOf(const QList<OverrideMark> &marks)
{
    QList<MarkPosition> positions;
    for (const OverrideMark &mark : marks)
        positions << MarkPosition{mark.id, mark.name, SlipUnits::ReadLength(mark.h), SlipUnits::ReadLength(mark.v)};
    return positions;
}

QList<MarkPosition> positionsOf(const QList<SpecialMark> &marks)
{
    QList<MarkPosition> positions;
    for (const SpecialMark &mark : marks)
        positions << MarkPosition{QString(), mark.name, SlipUnits::ReadLength(mark.h), SlipUnits::ReadLength(mark.v)};
    return positions;
}

bool print(const TestSheet &sheet)
{
    PageLayer layer; // a fresh printer each time: no earlier page set-up carries over
    const QDateTime moment = QDateTime::currentDateTime();
    if (!layer.begin())
        return false;
    QPrinter &printer = layer.printer();
    const int hr = printer.resolution();
    const int vr = hr;
    // The page layer draws from the printable area's corner; a slip is measured from the
    // paper's, so the printable area's offset enters as a negative margin, in dots.
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect printable = printer.pageRect(QPrinter::DevicePixel).toRect();
    const Settings &settings = GlobalModule::settings;
    const TestPrintFrame frame =
        TestPrintFrame::make(sheet.unit, settings.PrinterXOffset, settings.PrinterYOffset, settings.PUOM, hr, vr, hr,
                             vr, paper.left() - printable.left(), paper.top() - printable.top());

    QPainter &painter = layer.painter();
    painter.save();
    painter.scale(72.0 / hr, 72.0 / vr); // back to the printer's dots
    if (sheet.timeStamp)
        MarkDrawing::DrawTimeStamp(painter, vr, moment);
    MarkDrawing::DrawTestMarks(painter, frame, sheet.marks, sheet.specialMarks, sheet.style);
    painter.restore();
    return layer.end();
}

} // namespace WizardTestPrint
