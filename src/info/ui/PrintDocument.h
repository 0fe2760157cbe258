#pragma once

class QTextDocument;

// Prints a rich-text document through the page layer (print dialog first), page after page at
// its true type sizes, as many copies as the user asked for. False when the user cancelled or
// the printer could not start.
bool PrintDocument(const QTextDocument &document);
