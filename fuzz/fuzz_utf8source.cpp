// A text file's bytes as the import windows read them: through the byte-order-mark reader
// into lines. The first byte sets the size of the reads. What comes out is the file's text
// read in one piece: the bytes after a UTF-8 mark, the decoded text after a UTF-16 mark, else
// the bytes unchanged.

#include "transfer/LineReader.h"
#include "transfer/Utf8Source.h"

#include <QBuffer>
#include <QStringDecoder>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const qint64 readSize = 1 + data[0] % 97;
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QByteArray expected = bytes;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        expected = bytes.mid(3);
    else if (bytes.startsWith("\xFF\xFE"))
        expected = QString(QStringDecoder(QStringConverter::Utf16LE).decode(bytes.mid(2))).toUtf8();
    else if (bytes.startsWith("\xFE\xFF"))
        expected = QString(QStringDecoder(QStringConverter::Utf16BE).decode(bytes.mid(2))).toUtf8();

    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    Utf8Source source(file);
    QByteArray read;
    char chunk[97];
    for (qint64 got; (got = source.read(chunk, readSize)) > 0;)
        read.append(chunk, got);
    if (read != expected)
        __builtin_trap();

    QBuffer again(&bytes);
    again.open(QIODevice::ReadOnly);
    Utf8Source lines(again);
    LineReader reader(lines);
    QString line;
    while (reader.readLine(line)) {
    }
    return 0;
}
