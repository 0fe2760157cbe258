/*
 * Supplies the namespace names and the thin element and attribute helpers through which a
 * worksheet's options and names are written.
 */
#include "spreadsheet/SpreadsheetXml.h"

#include "spreadsheet/XmlWriter.h"

namespace SpreadsheetXml {

QString spreadsheetNamespace()
{
    return QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
}

QString officeNamespace()
{
    return QStringLiteral("urn:schemas-microsoft-com:office:office");
}

QString excelNamespace()
{
    return QStringLiteral("urn:schemas-microsoft-com:office:excel");
}

QString htmlNamespace()
{
    return QStringLiteral("http://www.w3.org/TR/REC-html40");
}

void addNodeAndText(XmlWriter &xml, const QString &name, const QString &text)
{
    xml.writeTextElement(name, text);
}

void attribute(XmlWriter &xml, const QString &name, const QString &value)
{
    xml.writeAttribute(name, value);
}

void attribute(XmlWriter &xml, const QString &name, int value)
{
    // QString::number ignores the user's locale, so 1234 is written "1234", with no group
    // separator.
    xml.writeAttribute(name, QString::number(value));
}

} // namespace SpreadsheetXml
