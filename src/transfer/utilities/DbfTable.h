#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A dBase table as the converter reads it: the field names and widths of its descriptors
// and the live records (deleted ones left out), each field the bytes the record holds. The
// header is checked against the file's size before a record is read: a header, record
// length, field widths or record count that do not add up refuse the whole file.
struct DbfTable
{
    QList<QByteArray> names;
    QList<int> widths;
    QList<QList<QByteArray>> records;

    static std::optional<DbfTable> read(const QByteArray &file, QString *error);

    // The converter's text: the names joined by `separator`, a line of separators only (an
    // empty record), then one line per live record; every line ends with CR.
    QByteArray toText(char separator) const;
};
