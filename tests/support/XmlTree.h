#pragma once

// The written document read back as a small tree that keeps attribute order, which the
// file's readers do not need but the format's habits do.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

struct XmlNode
{
    QString name; // qualified, as written ("ss:Name")
    QString namespaceUri;
    QList<QPair<QString, QString>> attributes; // qualified names, in document order
    QString text;
    QList<XmlNode> children;

    bool isNull() const { return name.isEmpty(); }

    const XmlNode &child(const QString &childName, int nth = 0) const
    {
        static const XmlNode none;
        for (const XmlNode &c : children)
            if (c.name == childName && nth-- == 0)
                return c;
        return none;
    }
    // Follows a "/"-separated path of child names.
    const XmlNode &at(const QString &path) const
    {
        const XmlNode *node = this;
        for (const QString &part : path.split(u'/'))
            node = &node->child(part);
        return *node;
    }
    QList<const XmlNode *> all(const QString &childName) const
    {
        QList<const XmlNode *> found;
        for (const XmlNode &c : children)
            if (c.name == childName)
                found << &c;
        return found;
    }
    QStringList childNames() const
    {
        QStringList names;
        for (const XmlNode &c : children)
            names << c.name;
        return names;
    }
    QStringList attributeNames() const
    {
        QStringList names;
        for (const auto &a : attributes)
            names << a.first;
        return names;
    }
    bool has(const QString &attribute) const { return attributeNames().contains(attribute); }
    QString attr(const QString &attribute) const
    {
        for (const auto &a : attributes)
            if (a.first == attribute)
                return a.second;
        return {};
    }
    // Compact form for comparisons: Name[a=1,b=2]"text"(Child Child)
    QString dump() const
    {
        QString out = name;
        QStringList attrs;
        for (const auto &a : attributes)
            attrs << a.first + u'=' + a.second;
        if (!attrs.isEmpty())
            out += u'[' + attrs.join(u',') + u']';
        if (!text.isEmpty())
            out += u'"' + text + u'"';
        if (!children.isEmpty()) {
            QStringList inner;
            for (const XmlNode &c : children)
                inner << c.dump();
            out += u'(' + inner.join(u' ') + u')';
        }
        return out;
    }
};

// Parses `data`; on a malformed document (or a processing instruction other than the XML
// declaration) returns a null node and sets `error`.
inline XmlNode parseXml(const QByteArray &data, QString *error)
{
    QXmlStreamReader reader(data);
    QList<XmlNode> stack;
    XmlNode root;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            XmlNode node;
            node.name = reader.qualifiedName().toString();
            node.namespaceUri = reader.namespaceUri().toString();
            for (const QXmlStreamNamespaceDeclaration &d : reader.namespaceDeclarations())
                node.attributes << qMakePair(d.prefix().isEmpty()
                                                 ? QStringLiteral("xmlns")
                                                 : QStringLiteral("xmlns:") + d.prefix().toString(),
                                             d.namespaceUri().toString());
            for (const QXmlStreamAttribute &a : reader.attributes())
                node.attributes << qMakePair(a.qualifiedName().toString(), a.value().toString());
            stack << node;
            break;
        }
        case QXmlStreamReader::Characters:
            if (!stack.isEmpty() && !reader.isWhitespace())
                stack.last().text += reader.text();
            break;
        case QXmlStreamReader::EndElement: {
            XmlNode node = stack.takeLast();
            if (stack.isEmpty())
                root = node;
            else
                stack.last().children << node;
            break;
        }
        case QXmlStreamReader::ProcessingInstruction:
            *error =
                QStringLiteral("processing instruction ") + reader.processingInstructionTarget().toString();
            return {};
        default:
            break;
        }
    }
    if (reader.hasError()) {
        *error = reader.errorString();
        return {};
    }
    return root;
}

#include "spreadsheet/ExcelExporterWorkbook.h"

#include <QBuffer>

// Saves `workbook` to memory and reads the document back; a null node (and `error`) when
// the save fails or its document is not well-formed.
inline XmlNode saveAndRead(ExcelExporterWorkbook &workbook, QString *error, QByteArray *bytes = nullptr)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!workbook.Save(&buffer)) {
        *error = workbook.errorString();
        return {};
    }
    if (bytes)
        *bytes = data;
    return parseXml(data, error);
}
