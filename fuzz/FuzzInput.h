#pragma once

// Helpers the fuzz targets share: the input as bytes, text or a device, and cut into lines
// for targets that take several texts at once.

#include <QBuffer>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace FuzzInput {

// The bytes as UTF-8 text (invalid sequences become replacement characters, as a file
// read through QString does).
inline QString text(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The bytes as raw 8-bit text, so every byte value reaches the reader unchanged.
inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The bytes as an open read-only device, as a file reader takes them.
class Device : public QBuffer
{
public:
    Device(const uint8_t *data, size_t size)
    {
        setData(bytes(data, size));
        open(QIODevice::ReadOnly);
    }
};

// The first line as a file's name (UTF-8, without the line end), and the bytes after it as an
// open device: the file, empty when there is no line end.
class NamedFile : public QBuffer
{
public:
    NamedFile(const uint8_t *data, size_t size)
    {
        const QByteArray input = bytes(data, size);
        const qsizetype cut = input.indexOf('\n');
        name = QString::fromUtf8(cut < 0 ? input : input.left(cut));
        setData(cut < 0 ? QByteArray() : input.mid(cut + 1));
        open(QIODevice::ReadOnly);
    }
    QString name;
};

// The text cut at its first `count - 1` line breaks: always `count` parts, the last holding
// the rest (line breaks included), missing parts empty.
inline QStringList parts(const uint8_t *data, size_t size, int count)
{
    const QString all = text(data, size);
    QStringList result;
    qsizetype from = 0;
    for (int i = 0; i < count - 1; ++i) {
        const qsizetype end = all.indexOf(QLatin1Char('\n'), from);
        if (end < 0)
            break;
        result << all.mid(from, end - from);
        from = end + 1;
    }
    result << all.mid(from);
    while (result.size() < count)
        result << QString();
    return result;
}

} // namespace FuzzInput
