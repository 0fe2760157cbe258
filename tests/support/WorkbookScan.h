#pragma once

// A saved workbook of any length read back a piece at a time, as a spreadsheet program opens
// it: each worksheet with its name, its Table's extent, how many rows it holds, whether they
// are numbered 1, 2, 3, … and the cells ("text:type", the type's first letter) of its first,
// second and last rows. Nothing but those rows is kept, so a file of a million rows is read
// in little memory.
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

struct ScannedWorksheet
{
    QString name;
    qint64 expandedRows = 0; // ss:ExpandedRowCount
    qint64 rows = 0;
    bool numberedInOrder = true; // every Row's ss:Index is its place in the worksheet
    QStringList first, second, last;
};

// The worksheets of the file at `path`; empty, with the reason in `error`, when it cannot be
// read or is not well-formed.
inline QList<ScannedWorksheet> scanWorkbookFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QXmlStreamReader reader(&file);
    // Names compared as strings made once: a test built without optimisation would otherwise
    // measure each literal again for every element of a million rows.
    static const QString data = QStringLiteral("Data"), rowName = QStringLiteral("Row"),
                         table = QStringLiteral("Table"), worksheet = QStringLiteral("Worksheet"),
                         type = QStringLiteral("ss:Type"), index = QStringLiteral("ss:Index");
    QList<ScannedWorksheet> sheets;
    QStringList row;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = reader.name();
            if (name == data) {
                const QString kind = reader.attributes().value(type).left(1).toString();
                row << reader.readElementText() + u':' + kind;
            } else if (name == rowName && !sheets.isEmpty()) {
                ScannedWorksheet &sheet = sheets.last();
                ++sheet.rows;
                if (reader.attributes().value(index).toLongLong() != sheet.rows)
                    sheet.numberedInOrder = false;
                row.clear();
            } else if (name == worksheet) {
                sheets.append(ScannedWorksheet{});
                sheets.last().name = reader.attributes().value(QStringLiteral("ss:Name")).toString();
            } else if (name == table && !sheets.isEmpty()) {
                sheets.last().expandedRows =
                    reader.attributes().value(QStringLiteral("ss:ExpandedRowCount")).toLongLong();
            }
        } else if (token == QXmlStreamReader::EndElement && !sheets.isEmpty() && reader.name() == rowName) {
            ScannedWorksheet &sheet = sheets.last();
            if (sheet.rows == 1)
                sheet.first = row;
            else if (sheet.rows == 2)
                sheet.second = row;
            sheet.last = row;
        }
    }
    if (reader.hasError()) {
        *error = reader.errorString();
        return {};
    }
    return sheets;
}
