/*
 * Checks and puts out the sets of a random run. The problem functions return an empty text when
 * the caller may go on, so they are to be asked before a run continues or anything is written. The
 * text and print functions do not report a shortage themselves: they stop at the sets there are.
 * Print lays out each copy page by page and leaves the foot of every page to drawFooter.
 */
#include "tools/RandomSetOutput.h"

#include "core/Dates.h"
#include "core/Folders.h"
#include "core/SuggestionOutput.h"
#include "platform/Locations.h"
#include "platform/NumberFormat.h"
#include "platform/PageLayer.h"

#include <QPainter>

#include <cmath>

namespace RandomSetOutput {

namespace {

const QString kPrintFamily = QStringLiteral("Helvetica");

void drawFooter(PageLayer &layer, const QDateTime &moment)
{
    QPainter &painter = layer.painter();
    layer.setFont(kPrintFamily, 9);
    const double line = layer.lineHeight();
    painter.drawText(QPointF(0, layer.height() - 3 * line),
                     QStringLiteral("Report generated on ") + GlobalModule::LongDate(moment.date()) +
                         QStringLiteral(", ") + GlobalModule::LongTime(moment.time()));
    const double y = layer.height() - 2 * line;
    painter.drawLine(QPointF(72, y), QPointF(layer.width() - 72, y));
    // Print goes on with the sets after a page break and takes its line height from the current
    // font, so the size 16 must be back in place.
    layer.setFont(kPrintFamily, 16);
}

} // namespace

int CountOf(const QString &text)
{
    return SaturatedInt(Val(text));
}

QString StartProblem(int count)
{
    if (count < 1)
        return QStringLiteral("You need to enter or select a valid number to begin.");
    return {};
}

qint64 HeldBytesPerSet(qsizetype setChars)
{
    // Measured: a line of the text area holds about 500 bytes beside its characters, an entry
    // of the list about 70; both keep the characters in UTF-16.
    return 570 + 4 * (qint64(setChars) + 1);
}

QString MemoryProblem(int count, qsizetype setChars, qint64 availableBytes)
{
    // Widened before multiplying, since a large count times some hundred bytes would overflow an
    // int.
    const qint64 needed = qint64(count) * HeldBytesPerSet(setChars);
    if (availableBytes < 0 || needed <= availableBytes)
        return {};
    constexpr double MB = 1024 * 1024;
    // The need is rounded up and the free memory down, so the need shown is always the larger
    // number, even when the two differ by a few bytes.
    return QStringLiteral("%1 random number sets need about %2 MB of memory, more than the %3 MB this "
                          "computer has free. Please enter or select a smaller number of sets.")
        .arg(Format(count, u"#,##0"), Format(std::ceil(needed / MB), u"#,##0"),
             Format(std::floor(availableBytes / MB), u"#,##0"));
}

QString OutputProblem(int count, qsizetype made)
{
    if (count < 1)
        return QStringLiteral("You need to enter or select a valid number to begin.");
    if (count > made)
        return QStringLiteral(
                   "The last run made %1 random number sets, fewer than the %2 asked for now. Press "
                   "Start to make %2, or choose at most %1.")
            .arg(made)
            .arg(count);
    return {};
}

QString ListText(const QStringList &sets, int count, const QString &separator)
{
    return SuggestionOutput::ListText(sets.mid(0, count), separator);
}

QString SuggestedFileName(const QString &lotteryName)
{
    return GlobalModule::SafeFileName(lotteryName) + QStringLiteral(" random.txt");
}

QString AutoSavePath(const QString &lotteryName, const QString &stamp)
{
    return Locations::dataFolder() + QStringLiteral("/Suggestions/") +
           GlobalModule::SafeFileName(lotteryName) + stamp + QStringLiteral(" random.txt");
}

void Print(PageLayer &layer, const QString &lotteryName, const QStringList &sets, int count,
           const QDateTime &moment)
{
    QPainter &painter = layer.painter();
    for (int copy = 1; copy <= layer.copies(); ++copy) {
        painter.setPen(Qt::black);
        layer.setFont(kPrintFamily, 20);
        double y = layer.fontMetrics().ascent();
        painter.drawText(QPointF(0, y), lotteryName);
        y += 2 * layer.lineHeight();
        layer.setFont(kPrintFamily, 16);
        painter.drawText(QPointF(0, y), QStringLiteral("Random numbers generated "));
        y += 2 * layer.lineHeight();
        const double top = layer.fontMetrics().ascent();
        // The sets stop above the report line at the foot of the page.
        layer.setFont(kPrintFamily, 9);
        // The foot's text stands three small lines above the bottom edge. Stopping at four keeps a
        // set's baseline at least one such line above it, which is why the small font is chosen
        // for this measurement.
        const double last = layer.height() - 4 * layer.lineHeight();
        layer.setFont(kPrintFamily, 16);
        for (int n = 0; n < count && n < sets.size(); ++n) {
            // Tested before drawing, so a new page begins only when another set needs it, and a
            // list that just fills a page leaves no blank one behind.
            if (y > last) {
                drawFooter(layer, moment);
                layer.newPage();
                y = top;
            }
            painter.drawText(QPointF(36, y), sets.at(n));
            y += layer.lineHeight();
        }
        drawFooter(layer, moment);
        // The caller has begun the first page, so a new one is needed only between copies, not
        // after the last.
        if (copy < layer.copies())
            layer.newPage();
    }
}

} // namespace RandomSetOutput
