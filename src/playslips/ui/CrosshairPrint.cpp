#include "playslips/ui/CrosshairPrint.h"

#include "playslips/ui/PaperDotPage.h"

#include <QPainter>
#include <QPen>

namespace CrosshairPrint {

bool print(CalibrationUnit unit, int thicknessDots, double u, double v)
{
    PaperDotPage page;
    if (!page.begin())
        return false;
    const int hr = page.horizontalResolution();
    const int vr = page.verticalResolution();
    auto dot = [&](QPointF inches) {
        return QPoint(PrinterCalibration::deviceDot(inches.x(), hr, page.pageLeft()),
                      PrinterCalibration::deviceDot(inches.y(), vr, page.pageTop()));
    };
    QPainter &painter = page.painter();
    // Flat ends: each line stops where its end point says, as a ruler will find it.
    painter.setPen(QPen(Qt::black, thicknessDots, Qt::SolidLine, Qt::FlatCap));
    for (const QLineF &line : PrinterCalibration::crosshair(unit, u, v))
        painter.drawLine(dot(line.p1()), dot(line.p2()));
    return page.end();
}

} // namespace CrosshairPrint
