#include "info/FilePrintout.h"

#include "core/Dates.h"
#include "platform/PageLayer.h"

#include <QPageLayout>
#include <QStringList>

#include <limits>

namespace FilePrintout {

namespace {

constexpr double kLeft = 72;      // the body's left margin
constexpr double kRightGap = 36;  // the body's right margin
constexpr double kBottomGap = 72; // a new page starts once a line ends this close to the sheet's foot
constexpr double kTopOfBody = 36; // where the body starts on later pages

const QString kFamily = QStringLiteral("Helvetica");

double wrappedHeight(const PageLayer &layer, const QString &line, double width)
{
    const QFontMetricsF metrics = layer.fontMetrics();
    const QRectF bounds =
        metrics.boundingRect(QRectF(0, 0, width, std::numeric_limits<int>::max()), Qt::TextWordWrap, line);
    return std::max(bounds.height(), metrics.height());
}

void drawFooters(PageLayer &layer, const QDateTime &moment, int page)
{
    QPainter &painter = layer.painter();
    const QFontMetricsF metrics = layer.fontMetrics();
    const double baseline = layer.height() - (metrics.height() - metrics.ascent());
    painter.drawText(QPointF(0, baseline), GlobalModule::LongDate(moment.date()) + QStringLiteral(", ") +
                                               GlobalModule::LongTime(moment.time()));
    const QString number = QStringLiteral("Page ") + QString::number(page);
    painter.drawText(QPointF(layer.width() - metrics.horizontalAdvance(number), baseline), number);
}

} // namespace

bool Print(PageLayer &layer, const QString &title, const QString &text, const QDateTime &moment,
           PageLayer::PageSetup pageSetup)
{
    if (!layer.begin(pageSetup))
        return false;
    QPainter &painter = layer.painter();
    const double wrapWidth = layer.width() - kLeft - kRightGap;
    const double sheetHeight = layer.printer().pageLayout().fullRect(QPageLayout::Point).height();
    const QStringList lines = PrintedLines(text);
    // The first footers stand in the printout's starting size; every later one in the body's.
    const double startSize = layer.painter().font().pointSizeF() * layer.printer().resolution() / 72.0;
    layer.setFont(kFamily, startSize);

    for (int copy = 1; copy <= layer.copies(); ++copy) {
        int page = 1;
        drawFooters(layer, moment, page);
        painter.setPen(Qt::black);
        layer.setFont(kFamily, 20);
        const double ascent = layer.fontMetrics().ascent();
        layer.setFont(kFamily, 16);
        painter.drawText(QPointF(0, ascent), title);
        double y = ascent + 2 * layer.fontMetrics().height();
        layer.setFont(kFamily, 11);

        for (qsizetype k = 0; k < lines.size(); ++k) {
            const QString &line = lines.at(k);
            const double height = wrappedHeight(layer, line, wrapWidth);
            const double top = y - layer.fontMetrics().ascent();
            painter.drawText(QRectF(kLeft, top, wrapWidth, height),
                             Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, line);
            y += height;
            // A wrapped block is drawn whole where it starts; no page is begun for nothing
            // after the last line.
            if (y > sheetHeight - kBottomGap && k + 1 < lines.size()) {
                layer.newPage();
                y = kTopOfBody;
                ++page;
                drawFooters(layer, moment, page);
            }
        }
        if (copy < layer.copies())
            layer.newPage();
    }
    return layer.end();
}

} // namespace FilePrintout
