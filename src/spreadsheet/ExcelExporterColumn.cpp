#include "spreadsheet/ExcelExporterColumn.h"

#include "spreadsheet/SpreadsheetXml.h"

#include <QXmlStreamWriter>

using SpreadsheetXml::attribute;

void ExcelExporterColumn::GenerateXml(QXmlStreamWriter &xml) const
{
    xml.writeEmptyElement(QStringLiteral("Column"));
    if (AutoFitWidth) {
        attribute(xml, QStringLiteral("ss:AutoFitWidth"), QStringLiteral("1"));
    } else {
        attribute(xml, QStringLiteral("ss:AutoFitWidth"), QStringLiteral("0"));
        attribute(xml, QStringLiteral("ss:Width"), Width);
    }
}
