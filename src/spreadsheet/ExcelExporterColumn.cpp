/*
 * Writes a column as an empty Column element, giving its width only when the column is not set to
 * fit its contents.
 */
#include "spreadsheet/ExcelExporterColumn.h"

#include "spreadsheet/SpreadsheetXml.h"
#include "spreadsheet/XmlWriter.h"

using SpreadsheetXml::attribute;

void ExcelExporterColumn::GenerateXml(XmlWriter &xml) const
{
    xml.writeEmptyElement(QStringLiteral("Column"));
    if (AutoFitWidth) {
        attribute(xml, QStringLiteral("ss:AutoFitWidth"), QStringLiteral("1"));
    } else {
        attribute(xml, QStringLiteral("ss:AutoFitWidth"), QStringLiteral("0"));
        attribute(xml, QStringLiteral("ss:Width"), Width);
    }
}
