/*
 * Decides whether a cell's text may stand as a number and writes the cell as XML. GenerateXml
 * writes DataType as it finds it, so CheckType has to run earlier for its correction to reach the
 * file.
 */
#include "spreadsheet/ExcelExporterCell.h"

#include "spreadsheet/PlainDecimal.h"
#include "spreadsheet/SpreadsheetXml.h"
#include "spreadsheet/XmlWriter.h"

#include <QLocale>

#include <cmath>

using SpreadsheetXml::attribute;

std::shared_ptr<ExcelExporterStyle> ExcelExporterCell::Style()
{
    if (!m_Style)
        m_Style = std::make_shared<ExcelExporterStyle>(0);
    return m_Style;
}

bool ExcelExporterCell::IsPlainNumber(const QString &text)
{
    // Settles the common case without a conversion to double and back.
    if (PlainDecimal::IsShortest(text))
        return true;
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Shortest round-trip form, in plain decimal or with an exponent ("1e+20", "1.5e-07"):
    // every number keeps all its digits, so "0.30000000000000004" or "12345678901234567" stay
    // what they are.
    return ok && std::isfinite(value) &&
           (QString::number(value, 'f', QLocale::FloatingPointShortest) == text ||
            QString::number(value, 'g', QLocale::FloatingPointShortest) == text);
}

void ExcelExporterCell::CheckType()
{
    if (DataType == QLatin1String("Number") && !IsPlainNumber(Text))
        DataType = QStringLiteral("String");
}

void ExcelExporterCell::GenerateXml(XmlWriter &xml, const QString &styleID, int column,
                                    bool writeIndex) const
{
    xml.writeStartElement(QStringLiteral("Cell"));
    attribute(xml, QStringLiteral("ss:StyleID"), styleID);
    if (MergeAcross > 0)
        attribute(xml, QStringLiteral("ss:MergeAcross"), MergeAcross);
    if (MergeDown > 0)
        attribute(xml, QStringLiteral("ss:MergeDown"), MergeDown);
    // The index gives the cell its column outright, where its place in the row would not.
    if (writeIndex)
        attribute(xml, QStringLiteral("ss:Index"), column);
    if (!Formula.isEmpty())
        attribute(xml, QStringLiteral("ss:Formula"), Formula);

    xml.writeStartElement(QStringLiteral("Data"));
    attribute(xml, QStringLiteral("ss:Type"), DataType);
    xml.writeCharacters(Text);
    xml.writeEndElement();
    xml.writeEndElement();
}
