/*
 * Orders two list cells by their texts, ignoring case, or by the numbers read from them.
 */
#include "analysis/CellOrder.h"

#include "platform/NumberFormat.h"

double CellValue(const QString &text, CellOrder order)
{
    switch (order) {
    case CellOrder::LocaleNumber:
        return CDbl(text);
    case CellOrder::LeadingNumber:
        return Val(text);
    case CellOrder::Text:
        break;
    }
    return 0;
}

int CompareCells(const QString &a, const QString &b, CellOrder order)
{
    if (order == CellOrder::Text)
        return a.compare(b, Qt::CaseInsensitive);
    const double x = CellValue(a, order);
    const double y = CellValue(b, order);
    // Comparing avoids a difference cut to int, which would make 2.5 and 2.25 equal.
    return x < y ? -1 : (y < x ? 1 : 0);
}
