/*
 * Lays a copy of the document out at the printer's resolution, cuts it into page-high slices and
 * draws them through the page layer. Working on a clone leaves the caller's document and its
 * layout untouched.
 */
#include "info/ui/PrintDocument.h"

#include "platform/PageLayer.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

#include <cmath>
#include <memory>

bool PrintDocument(const QTextDocument &document)
{
    PageLayer layer;
    if (!layer.begin())
        return false;
    QPainter &painter = layer.painter();
    QPrinter &printer = layer.printer();

    // Laid out in the printer's own dots, so type sizes given in points print at that size.
    const std::unique_ptr<QTextDocument> copy(document.clone());
    copy->documentLayout()->setPaintDevice(&printer);
    // A point is 1/72 inch: at 1200 dots per inch a page 612 points wide becomes 10200 dots.
    const double dotsPerPoint = printer.resolution() / 72.0;
    const QSizeF page(layer.width() * dotsPerPoint, layer.height() * dotsPerPoint);
    copy->setPageSize(page);
    // A started page counts whole, so 2.1 pages give 3, and an empty document still prints one.
    const int pages = std::max(1, int(std::ceil(copy->size().height() / page.height())));

    painter.save();
    // The layer's painter measures in points, so the layout's dots are scaled back down.
    painter.scale(1.0 / dotsPerPoint, 1.0 / dotsPerPoint);
    for (int copyNumber = 0; copyNumber < layer.copies(); ++copyNumber) {
        for (int i = 0; i < pages; ++i) {
            // Asked for before each page but the very first, so no blank sheet follows the last.
            if (copyNumber > 0 || i > 0)
                layer.newPage();
            painter.save();
            const QRectF clip(0, i * page.height(), page.width(), page.height());
            // Moves slice i up to the top of the sheet; the save and restore around it keep the
            // shifts from adding up.
            painter.translate(0, -clip.top());
            copy->drawContents(&painter, clip);
            painter.restore();
        }
    }
    painter.restore();
    return layer.end();
}
