#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class PageLayer;

// The printed suggestion list, drawn in "Helvetica" on a printout that has begun: the
// lottery's name, "Suggested numbers for the drawing on <date>:", then one suggestion per
// line exactly as listed. A list longer than the page goes on over continuation pages, each
// with `footer` (the moment the user asked to print) at the left and "Page n" at the right
// of its foot. Every copy the print dialog asked for starts on a new page at page 1.
namespace SuggestionOutput {

void PrintList(PageLayer &page, const QString &lotteryName, const QString &drawingDate,
               const QStringList &suggestions, const QString &footer);

// The same layout for any list: `heading` draws the first page's heading of a copy and returns
// the baseline of the first row, which is drawn, like every row, in "Helvetica" at 14 points.
void PrintRows(PageLayer &page, const std::function<double()> &heading, const QStringList &rows,
               const QString &footer);

} // namespace SuggestionOutput
