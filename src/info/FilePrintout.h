#pragma once

#include <QDateTime>
#include <QString>

class PageLayer;

// The file viewer's printout: the file name as a title on the first page of each copy, the
// text below it in lines wrapped to the page, and on every page the moment of printing at
// the left and "Page n" at the right of the bottom edge. Each copy is numbered from page 1.
namespace FilePrintout {

// Asks for the printer through `layer` and prints. False when the user cancelled or the
// printer could not start.
bool Print(PageLayer &layer, const QString &title, const QString &text, const QDateTime &moment);

// The lines the printout draws: the text cut at each line end; an empty text is one empty line.
QStringList Lines(const QString &text);

} // namespace FilePrintout
