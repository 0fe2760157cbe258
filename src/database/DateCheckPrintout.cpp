#include "database/DateCheckPrintout.h"

#include "core/Dates.h"
#include "platform/PageLayer.h"

#include <QPageLayout>

namespace DateCheckPrintout {

namespace {

constexpr double kStartSize = 12; // the size a printout starts in
constexpr double kBodySize = 10;
constexpr double kBodyLeft = 24;
constexpr double kBottomGap = 72; // a new page starts once a line ends this close to the sheet's foot
constexpr double kTopOfBody = 36; // the first baseline on later pages

const QString kFamily = QStringLiteral("Helvetica");
const QString kTitle = QStringLiteral("Check Database Report");

void drawFooter(PageLayer &layer, const QDateTime &moment, int page)
{
    QPainter &painter = layer.painter();
    const QFontMetricsF metrics = layer.fontMetrics();
    const double baseline = layer.height() + metrics.ascent() - metrics.height();
    painter.drawText(QPointF(0, baseline), kTitle + QStringLiteral(", ") +
                                               GlobalModule::LongDate(moment.date()) + QStringLiteral(", ") +
                                               GlobalModule::LongTime(moment.time()));
    const QString number = QStringLiteral("Page ") + QString::number(page);
    painter.drawText(QPointF(layer.width() - metrics.horizontalAdvance(number), baseline), number);
}

} // namespace

bool Print(PageLayer &layer, const QString &report, const QDateTime &moment)
{
    if (!layer.begin(PageLayer::PageSetup::Ask))
        return false;
    QPainter &painter = layer.painter();
    const double sheetHeight = layer.printer().pageLayout().fullRect(QPageLayout::Point).height();
    const QStringList lines = PrintedLines(report);
    // The first footer stands in the starting size; every later one in the body's.
    layer.setFont(kFamily, kStartSize);

    for (int copy = 1; copy <= layer.copies(); ++copy) {
        int page = 1;
        drawFooter(layer, moment, page);
        painter.setPen(Qt::black);
        layer.setFont(kFamily, 20);
        const double titleBaseline = layer.fontMetrics().ascent();
        layer.setFont(kFamily, 16);
        painter.drawText(QPointF(0, titleBaseline), kTitle);
        double y = titleBaseline + 2 * layer.lineHeight();
        layer.setFont(kFamily, kBodySize);
        const double step = layer.lineHeight();

        for (qsizetype k = 0; k < lines.size(); ++k) {
            painter.drawText(QPointF(kBodyLeft, y), lines.at(k));
            y += step;
            // No page is begun for nothing after the last line.
            if (y > sheetHeight - kBottomGap && k + 1 < lines.size()) {
                layer.newPage();
                y = kTopOfBody;
                ++page;
                drawFooter(layer, moment, page);
            }
        }
        if (copy < layer.copies())
            layer.newPage();
    }
    return layer.end();
}

} // namespace DateCheckPrintout
