#pragma once

#include <QString>

// How the analysis lists compare two cells of a column when the user sorts by it.
enum class CellOrder {
    Text,          // the texts themselves (dates "YYYY-MM-DD", names)
    LocaleNumber,  // the whole text read as the user's locale writes numbers ("1,234.500", ".250")
    LeadingNumber, // the number the text begins with ("12.3%" is 12.3), else 0
};

// Negative, zero or positive as `a` sorts before, with or after `b` in ascending order.
// Equal values always compare equal, so a sort by it is a strict weak ordering.
int CompareCells(const QString &a, const QString &b, CellOrder order);

// The number a cell shows under `order` (0 for CellOrder::Text and for a text that is no number).
double CellValue(const QString &text, CellOrder order);
