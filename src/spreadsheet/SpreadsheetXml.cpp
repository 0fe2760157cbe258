#include "spreadsheet/SpreadsheetXml.h"

#include <QXmlStreamWriter>

namespace SpreadsheetXml {

namespace {

bool allowed(const QChar *at, const QChar *end, int *length)
{
    const char16_t c = at->unicode();
    *length = 1;
    if (c < 0x20)
        return c == u'\t' || c == u'\n' || c == u'\r';
    if (QChar::isHighSurrogate(c)) {
        if (at + 1 < end && (at + 1)->isLowSurrogate()) {
            *length = 2;
            return true;
        }
        return false;
    }
    if (QChar::isLowSurrogate(c))
        return false;
    return c != 0xFFFE && c != 0xFFFF;
}

} // namespace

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

QString clean(const QString &text)
{
    const QChar *begin = text.constData();
    const QChar *end = begin + text.size();
    const QChar *at = begin;
    int length = 1;
    while (at < end && allowed(at, end, &length))
        at += length;
    if (at == end)
        return text;

    QString result(begin, at - begin);
    result.reserve(text.size());
    while (at < end) {
        if (allowed(at, end, &length))
            result.append(at, length);
        at += length;
    }
    return result;
}

void addNodeAndText(QXmlStreamWriter &xml, const QString &name, const QString &text)
{
    xml.writeTextElement(name, clean(text));
}

void attribute(QXmlStreamWriter &xml, const QString &name, const QString &value)
{
    xml.writeAttribute(name, clean(value));
}

void attribute(QXmlStreamWriter &xml, const QString &name, int value)
{
    xml.writeAttribute(name, QString::number(value));
}

} // namespace SpreadsheetXml
