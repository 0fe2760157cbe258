#include "core/PrinterTest.h"

#include "core/ErrorReporting.h"
#include "platform/PageLayer.h"

namespace GlobalModule {

void TestPrinter()
{
    Trap("253", [] {
        PageLayer page;
        if (!page.begin(PageLayer::PageSetup::Skip))
            return;
        QPainter &painter = page.painter();
        // The frame covers the printable area exactly: its one-point line lies inside the
        // edge, as a pixel-grid drawing of width - 1 by height - 1 from (0, 0) does.
        const double half = painter.pen().widthF() / 2;
        painter.drawRect(QRectF(half, half, page.width() - 1, page.height() - 1));

        page.setFont(QStringLiteral("Courier New"), 11);
        const double line = page.lineHeight();
        double y = 20;
        painter.drawText(QPointF(20, y),
                         QStringLiteral("This box shows the absolute limits of your printer."));
        y += 2 * line;
        painter.drawText(QPointF(20, y),
                         QStringLiteral("If your playslip has marks which are closer to the edge"));
        y += line;
        painter.drawText(QPointF(20, y),
                         QStringLiteral("of the paper than this box, then your printer is not capable"));
        y += line;
        painter.drawText(QPointF(20, y), QStringLiteral("of printing to this playslip."));
        page.end();
    });
}

} // namespace GlobalModule
