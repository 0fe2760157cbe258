#pragma once

#include <QString>

class QXmlStreamWriter;

// The small pieces every part of the spreadsheet writer shares: the format's namespaces and
// element helpers that keep the document well-formed whatever text the model holds.
namespace SpreadsheetXml {

QString spreadsheetNamespace();
QString officeNamespace();
QString excelNamespace();
QString htmlNamespace();

// `text` without the characters that XML 1.0 cannot hold (control characters other than
// tab, line feed and carriage return; U+FFFE, U+FFFF; unpaired surrogates). Text that holds
// none comes back unchanged, without a copy.
QString clean(const QString &text);

// An element holding only `text` (which may be empty).
void addNodeAndText(QXmlStreamWriter &xml, const QString &name, const QString &text = {});
// An attribute whose value is cleaned first.
void attribute(QXmlStreamWriter &xml, const QString &name, const QString &value);
void attribute(QXmlStreamWriter &xml, const QString &name, int value);

} // namespace SpreadsheetXml
