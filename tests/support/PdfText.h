#pragma once

#include <QImage>
#include <QString>

// The text of a PDF file as pdftotext reads it, in Unicode compatibility form (ligatures
// split into their letters), pages separated by form feeds; empty when the file is missing
// or unreadable.
QString pdfText(const QString &path);
// The number of pages of a PDF file, counted from its text; 0 when there is none.
int pdfPageCount(const QString &path);
// Page `page` (from 1) of a PDF drawn by pdftoppm at `dotsPerInch` pixels per inch, so that a
// mark x inches from the paper's left edge is at pixel column x × dotsPerInch; a null image when
// the file is missing, unreadable or has no such page.
QImage pdfPageImage(const QString &path, int dotsPerInch, int page = 1);
