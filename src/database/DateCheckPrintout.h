#pragma once

#include <QDateTime>
#include <QString>

class PageLayer;

// The printed date-check report: "Check Database Report" as the title on the first page of
// each copy, then the report's lines as they stand (not wrapped) in 10-point Helvetica, and
// at the foot of every page the report's name with the moment of printing at the left and
// "Page n" at the right. Each copy is numbered from page 1.
namespace DateCheckPrintout {

// Asks for the page setup and the printer through `layer`, then prints `report`. False when
// the user cancelled or the printer could not start or finish.
bool Print(PageLayer &layer, const QString &report, const QDateTime &moment);

} // namespace DateCheckPrintout
