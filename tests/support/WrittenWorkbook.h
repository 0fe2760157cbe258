#pragma once

// A saved XML Spreadsheet 2003 document read back as a spreadsheet user sees its first
// sheet: the cells of each row with their types, the fill colour of each cell and the
// column widths.
#include "support/XmlTree.h"

#include <QFile>
#include <QMap>

struct WrittenWorkbook
{
    XmlNode root;
    QMap<QString, QString> backColors; // style id to Interior colour

    // Read from `root` on each call, so that a copied workbook never points into another.
    QList<const XmlNode *> rows() const
    {
        return root.at(QStringLiteral("Worksheet/Table")).all(QStringLiteral("Row"));
    }

    // "text:type" of each cell of row `index` (from 0), the type's first letter ("S", "N").
    QStringList cells(int index) const
    {
        QStringList out;
        for (const XmlNode *cell : rows().at(index)->all(QStringLiteral("Cell")))
            out << cell->child(QStringLiteral("Data")).text + u':' +
                       cell->child(QStringLiteral("Data")).attr(QStringLiteral("ss:Type")).left(1);
        return out;
    }
    // The back colour of each cell of row `index`, "-" for none.
    QStringList shading(int index) const
    {
        QStringList out;
        for (const XmlNode *cell : rows().at(index)->all(QStringLiteral("Cell")))
            out << backColors.value(cell->attr(QStringLiteral("ss:StyleID")), QStringLiteral("-"));
        return out;
    }
    QStringList widths() const
    {
        QStringList out;
        for (const XmlNode *column : root.at(QStringLiteral("Worksheet/Table")).all(QStringLiteral("Column")))
            out << column->attr(QStringLiteral("ss:Width"));
        return out;
    }
    QString sheetName() const
    {
        return root.child(QStringLiteral("Worksheet")).attr(QStringLiteral("ss:Name"));
    }
};

// The document `root` as a workbook; a null root gives no rows.
inline WrittenWorkbook readWorkbook(const XmlNode &root)
{
    WrittenWorkbook w;
    w.root = root;
    for (const XmlNode *style : w.root.child(QStringLiteral("Styles")).all(QStringLiteral("Style")))
        if (!style->child(QStringLiteral("Interior")).attr(QStringLiteral("ss:Color")).isEmpty())
            w.backColors.insert(style->attr(QStringLiteral("ss:ID")),
                                style->child(QStringLiteral("Interior")).attr(QStringLiteral("ss:Color")));
    return w;
}

// Saves `workbook` to memory and reads it back.
inline WrittenWorkbook readWorkbook(ExcelExporterWorkbook &workbook)
{
    QString error;
    return readWorkbook(saveAndRead(workbook, &error));
}

// Reads the workbook file at `path`; a null root when it is missing or malformed.
inline WrittenWorkbook readWorkbookFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    return readWorkbook(parseXml(file.readAll(), error));
}
