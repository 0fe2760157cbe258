/*
 * Lays out a heading and rows by baseline, moving y down the page and breaking to a new one when
 * the next row would start too low. PrintList supplies only its heading and leaves rows, copies
 * and footers to PrintRows.
 */
#include "core/SuggestionOutputPrint.h"

#include "platform/PageLayer.h"

namespace SuggestionOutput {

namespace {

const QString kPrintFont = QStringLiteral("Helvetica");
constexpr double kRowIndent = 36;
constexpr double kBottomMargin = 72;
constexpr double kContinuationTop = 36;

void drawFooter(PageLayer &page, const QString &footer, int pageNumber)
{
    page.setFont(kPrintFont, 9);
    const QFontMetricsF metrics = page.fontMetrics();
    // The baseline sits just high enough for descent and leading to fit: with height 700, line
    // spacing 11 and ascent 8 it is 697.
    const double y = page.height() - (metrics.lineSpacing() - metrics.ascent());
    const QString number = QStringLiteral("Page ") + QString::number(pageNumber);
    page.painter().drawText(QPointF(0, y), footer);
    page.painter().drawText(QPointF(page.width() - metrics.horizontalAdvance(number), y), number);
}

} // namespace

void PrintList(PageLayer &page, const QString &lotteryName, const QString &drawingDate,
               const QStringList &suggestions, const QString &footer)
{
    PrintRows(
        page,
        [&] {
            QPainter &painter = page.painter(); // the page layer draws in black
            page.setFont(kPrintFont, 20);
            // drawText places the baseline, so the first line starts one ascent below the top
            // edge.
            double y = page.fontMetrics().ascent();
            painter.drawText(QPointF(0, y), lotteryName);
            y += 2 * page.lineHeight();
            page.setFont(kPrintFont, 14);
            painter.drawText(QPointF(0, y),
                             QStringLiteral("Suggested numbers for the drawing on ") + drawingDate + u':');
            return y + 2 * page.lineHeight();
        },
        suggestions, footer);
}

void PrintRows(PageLayer &page, const std::function<double()> &heading, const QStringList &rows,
               const QString &footer)
{
    QPainter &painter = page.painter();
    for (int copy = 1; copy <= page.copies(); ++copy) {
        // The first copy uses the page that the printout already began with.
        if (copy > 1)
            page.newPage();
        // Restarts for each copy. The heading page gets no footer, so the first number printed is
        // "Page 2".
        int pageNumber = 1;
        double y = heading();
        // Set after heading(), which may leave another font in force.
        page.setFont(kPrintFont, 14);
        for (const QString &row : rows) {
            // A page ends only when another row is due, so a list that just fills its page
            // leaves no page behind that holds a footer alone.
            if (y > page.height() - kBottomMargin) {
                page.newPage();
                drawFooter(page, footer, ++pageNumber);
                // drawFooter leaves the 9-point font set, so the row font has to be restored
                // before the next row.
                page.setFont(kPrintFont, 14);
                y = kContinuationTop;
            }
            painter.drawText(QPointF(kRowIndent, y), row);
            y += page.lineHeight();
        }
    }
}

} // namespace SuggestionOutput
