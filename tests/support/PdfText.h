#pragma once

#include <QString>

// The text of a PDF file as pdftotext reads it, in Unicode compatibility form (ligatures
// split into their letters), pages separated by form feeds; empty when the file is missing
// or unreadable.
QString pdfText(const QString &path);
// The number of pages of a PDF file, counted from its text; 0 when there is none.
int pdfPageCount(const QString &path);
