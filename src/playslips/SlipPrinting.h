#pragma once

#include "playslips/SlipPrintDefinition.h"
#include "playslips/SlipPrintLayout.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;
struct Settings;

// One press of Print: the ticked sets onto the lottery's slips, one set a board, one slip a
// page, the ticked special marks on every page.
struct SlipPrintJob
{
    SlipPrintDefinition slip;
    SlipPrintLayout::SetRules rules;
    QStringList sets;             // the set texts of the ticked rows, in list order
    QList<QPointF> specialMarks;  // the ticked special marks, inches from the slip's corner
    QPointF nudge;                // inches; negative is left and up
};

// The marks of one page in inches from the slip's corner: its sets' marks, then the special marks.
using SlipPage = QList<QPointF>;

namespace SlipPrinting {

// Every page of the job, checked whole before anything is printed: false, naming the set and
// what is wrong with it, when any mark would land where it does not belong. No set gives one
// page of special marks.
bool plan(const SlipPrintJob &job, QList<SlipPage> &pages, QString &error);

// The dots of a printer of `hRes` by `vRes` dots per inch whose printable area lies at
// (`pageLeft`, `pageTop`) dots from the paper's corner (zero or negative), with the calibration
// offsets of `settings` and the nudge.
SlipPrintLayout::DotFrame frame(const Settings &settings, QPointF nudge, int hRes, int vRes, int pageLeft,
                                int pageTop);

// Draws the pages with `painter` in printer dots; `nextPage` starts every page after the
// first. False, saying how far the printout got, when a page cannot be started.
bool draw(QPainter &painter, const SlipPrintDefinition &slip, const SlipPrintLayout::DotFrame &frame,
          const QList<SlipPage> &pages, const std::function<bool()> &nextPage, QString &error);

} // namespace SlipPrinting
