#pragma once

#include <QString>

class XmlWriter;

// The small pieces every part of the spreadsheet writer shares: the format's namespaces and
// element helpers.
namespace SpreadsheetXml {

QString spreadsheetNamespace();
QString officeNamespace();
QString excelNamespace();
QString htmlNamespace();

// An element holding only `text` (which may be empty).
void addNodeAndText(XmlWriter &xml, const QString &name, const QString &text = {});
// An attribute.
void attribute(XmlWriter &xml, const QString &name, const QString &value);
void attribute(XmlWriter &xml, const QString &name, int value);

} // namespace SpreadsheetXml
