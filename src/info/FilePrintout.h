#pragma once

#include "platform/PageLayer.h"

#include <QDateTime>
#include <QString>

// The plain text printout of the file viewer and the scrambler: the title (which may be empty)
// on the first page of each copy, the text below it in lines wrapped to the page, and on every
// page the moment of printing at the left and "Page n" at the right of the bottom edge. Each
// copy is numbered from page 1.
namespace FilePrintout {

// Asks for the printer through `layer` (after the page setup when `pageSetup` says so) and
// prints. False when the user cancelled or the printer could not start.
bool Print(PageLayer &layer, const QString &title, const QString &text, const QDateTime &moment,
           PageLayer::PageSetup pageSetup = PageLayer::PageSetup::Skip);

} // namespace FilePrintout
