// A file's start as the import windows preview it. The first byte chooses whether the first
// line is dropped and how many lines are shown. Whatever the bytes, the preview reads no more
// than its bound and shows no more lines than asked; a file within the bound shows the lines
// the line reader gives for the whole file.

#include "core/LongLines.h"
#include "transfer/FilePreview.h"
#include "transfer/LineReader.h"
#include "transfer/Utf8Source.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const bool ignoreFirst = data[0] & 1;
    const int maxLines = 1 + (data[0] >> 1) % 12;
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const auto same = [](const QString &line, int) { return line; };

    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    QString error;
    const QString shown = FilePreview::Lines(file, ignoreFirst, maxLines, same, &error);
    if (!error.isEmpty() || file.pos() > FilePreview::BytesFor(maxLines) || shown.count(u'\n') > maxLines)
        __builtin_trap();
    if (bytes.size() > FilePreview::BytesFor(maxLines))
        return 0;

    QBuffer whole(&bytes);
    whole.open(QIODevice::ReadOnly);
    Utf8Source utf8(whole);
    LineReader reader(utf8);
    QString line;
    if (ignoreFirst)
        reader.readLine(line);
    QString expected;
    for (int n = 0; n < maxLines; ++n) {
        if (reader.readLine(line))
            expected += LongLines::CutLine(line.replace(u'\t', QStringLiteral("[tab]"))) + u'\n';
        else if (reader.lineTooLong())
            expected += u'{' + reader.errorString() + QStringLiteral("}\n");
        else
            break;
    }
    if (shown != expected)
        __builtin_trap();
    return 0;
}
