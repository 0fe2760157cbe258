/*
 * Parses a dBase table held in memory and writes it out as separated text. read() checks the
 * header's sizes against each other and against the file before it touches a record, and the later
 * byte access depends on those checks.
 */
#include "transfer/utilities/DbfTable.h"

namespace {

// Reads an unsigned number stored lowest byte first, starting from the highest: bytes 65 and 1
// give 1 * 256 + 65 = 321. The caller must make sure that the bytes exist.
quint32 little(const QByteArray &bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value * 256 + quint8(bytes.at(at + i));
    return value;
}

// Cuts at the first NUL; bytes without one come back whole.
QByteArray zeroTrim(const QByteArray &bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.left(nul);
}

} // namespace

std::optional<DbfTable> DbfTable::read(const QByteArray &file, QString *error)
{
    auto refuse = [error](const QString &why) {
        *error = QStringLiteral("This file is not a dBase table that can be read: ") + why;
        return std::nullopt;
    };
    const qint64 size = file.size();
    if (size < 32)
        return refuse(QStringLiteral("it is shorter than a table header."));
    const qint64 count = little(file, 4, 4);
    const qint64 headerLength = little(file, 8, 2);
    const qint64 recordLength = little(file, 10, 2);
    // Takes off 32 bytes of header and one closing byte, then counts descriptors of 32 bytes: a
    // length of 97 gives 2 fields.
    const qint64 fields = (headerLength - 33) / 32;
    if (headerLength < 65 || fields < 1)
        return refuse(QStringLiteral("its header describes no field."));
    if (headerLength > size)
        return refuse(QStringLiteral("its header is longer than the file."));
    DbfTable table;
    qint64 widthSum = 0;
    for (qint64 i = 0; i < fields; ++i) {
        const qsizetype at = qsizetype(32 + 32 * i);
        table.names << zeroTrim(file.mid(at, 10));
        const int width = quint8(file.at(at + 16));
        table.widths << width;
        widthSum += width;
    }
    // The extra byte is the deletion mark before the fields: widths 8 and 10 need a record length
    // of 19.
    if (recordLength < 1 || widthSum + 1 != recordLength)
        return refuse(QStringLiteral("its record length does not match its field widths."));
    // The 64-bit types keep this product from overflowing, even at the largest count and length.
    if (headerLength + count * recordLength > size)
        return refuse(QStringLiteral("it holds fewer records than its header counts."));
    for (qint64 r = 0; r < count; ++r) {
        const qsizetype at = qsizetype(headerLength + r * recordLength);
        if (file.at(at) != ' ')
            continue; // deleted
        QList<QByteArray> record;
        qsizetype offset = at + 1;
        for (const int width : std::as_const(table.widths)) {
            record << file.mid(offset, width);
            offset += width;
        }
        table.records << record;
    }
    return table;
}

QByteArray DbfTable::toText(char separator) const
{
    QByteArray text;
    auto line = [&](const QList<QByteArray> &parts) {
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                text += separator;
            text += parts.at(i);
        }
        text += '\r';
    };
    line(names);
    // The list holds one empty entry per name, so three names give two separators.
    line(QList<QByteArray>(names.size()));
    for (const auto &record : records)
        line(record);
    return text;
}
