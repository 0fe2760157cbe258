/*
 * Grows a row's cells on demand and writes the row as a Row element. Which cells are written, and
 * in which column, is decided by forEachWrittenCell, which the sheet's first pass uses too.
 */
#include "spreadsheet/ExcelExporterRow.h"

#include "core/RuntimeErrors.h"
#include "spreadsheet/SpreadsheetXml.h"
#include "spreadsheet/StyleCollection.h"
#include "spreadsheet/XmlWriter.h"

using SpreadsheetXml::attribute;

std::shared_ptr<ExcelExporterCell> ExcelExporterRow::Cell(int index)
{
    if (index < 1)
        throw OutOfBoundsException("ExcelExporterRow::Cell: index below 1");
    // Cell(3) on an empty row appends three cells and returns the last.
    while (m_Cells.size() < index)
        m_Cells.append(std::make_shared<ExcelExporterCell>());
    return m_Cells.at(index - 1);
}

void ExcelExporterRow::GenerateXml(XmlWriter &xml, StyleCollection &styles, MergedCells &merged,
                                   int rowNumber, int index) const
{
    xml.writeStartElement(QStringLiteral("Row"));
    attribute(xml, QStringLiteral("ss:Index"), index);
    // A Height of 0 counts as automatic, so ss:Height is never written as 0.
    if (AutoFitHeight || Height == 0) {
        attribute(xml, QStringLiteral("ss:AutoFitHeight"), QStringLiteral("1"));
    } else {
        attribute(xml, QStringLiteral("ss:AutoFitHeight"), QStringLiteral("0"));
        attribute(xml, QStringLiteral("ss:Height"), Height);
    }
    forEachWrittenCell(merged, rowNumber, [&](ExcelExporterCell &cell, int column, bool needsIndex) {
        cell.GenerateXml(xml, styles.UseID(cell), column, needsIndex);
    });
    xml.writeEndElement();
}
