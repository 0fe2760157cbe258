/*
 * Takes a print job from set texts to marks on paper in two passes, so that a bad set stops the
 * job before a painter is involved. plan() parses and places the sets and yields pages of inch
 * positions, frame() describes the printer's dots, and draw() combines the two. draw() does not
 * check the positions again, so it relies on pages that plan() accepted.
 */
#include "playslips/SlipPrinting.h"

#include "core/Settings.h"
#include "playslips/PrintQueue.h"
#include "playslips/PrintRoutine.h"

#include <QPainter>

namespace SlipPrinting {

bool plan(const SlipPrintJob &job, QList<SlipPage> &pages, QString &error)
{
    pages.clear();
    QList<SlipPrintLayout::SetPlace> places;
    int pageCount = 1;
    if (!SlipPrintLayout::PlaceSets(int(job.sets.size()), job.slip.grid.boardsAcross, job.slip.grid.boardsDown,
                                    places, pageCount, error))
        return false;
    // Built apart from the caller's list, which stays empty if a later set is refused. PlaceSets
    // reports one page even without sets, so the special marks still have a page to go on.
    QList<SlipPage> planned(pageCount);
    for (qsizetype i = 0; i < job.sets.size(); ++i) {
        const QString &set = job.sets.at(i);
        const auto refuse = [&](const QString &why) {
            // Set and reason are filled in by one call, so a percent sign followed by a digit in
            // the set text is not mistaken for a placeholder.
            error = QStringLiteral("Set %1 (%2) cannot be printed: %3").arg(i + 1).arg(set, why);
            return false;
        };
        QList<int> numbers;
        QString why;
        if (!PrintQueue::setNumbers(set, numbers, why))
            return refuse(why);
        QList<QPointF> marks;
        if (!SlipPrintLayout::SetMarks(job.slip.grid, job.rules, places.at(i).slot, numbers, marks, why))
            return refuse(why);
        // Pages count from 1, the list from 0. Sets sharing a page are appended one after another.
        planned[places.at(i).page - 1] << marks;
    }
    for (SlipPage &page : planned)
        page << job.specialMarks;
    pages = planned;
    return true;
}

SlipPrintLayout::DotFrame frame(const Settings &settings, QPointF nudge, int hRes, int vRes, int pageLeft,
                                int pageTop)
{
    // The printer reports its page origin at the resolution it prints with: the default and the
    // chosen resolution are the same, so the page margin is that origin itself.
    return SlipPrintLayout::DotFrame::make(settings.PrinterXOffset, settings.PrinterYOffset, settings.PUOM, nudge.x(),
                                           nudge.y(), hRes, vRes, hRes, vRes, pageLeft, pageTop);
}

bool draw(QPainter &painter, const SlipPrintDefinition &slip, const SlipPrintLayout::DotFrame &frame,
          const QList<SlipPage> &pages, const std::function<bool()> &nextPage, QString &error)
{
    const QSize size = frame.markSize(slip.markWidth, slip.markHeight);
    const QColor colour = slip.markColour();
    for (qsizetype p = 0; p < pages.size(); ++p) {
        // The caller must have started the first page already, as nextPage is first called for the
        // second. If that call fails, the message names page 2 and the first page stays drawn.
        if (p > 0 && !nextPage()) {
            error = QStringLiteral("The printer stopped at page %1 of %2; the pages from there on were not printed.")
                        .arg(p + 1)
                        .arg(pages.size());
            return false;
        }
        for (const QPointF &mark : pages.at(p)) {
            const QPoint at = frame.dot(mark.x(), mark.y());
            PrintRoutine::PlotMark(at.x(), at.y(), size.width(), size.height(), colour, slip.shape, slip.penWeight,
                                   &painter);
        }
    }
    return true;
}

} // namespace SlipPrinting
