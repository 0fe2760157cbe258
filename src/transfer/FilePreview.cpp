/*
 * Makes a short preview from the start of a device. One bounded read fills a buffer, and
 * Utf8Source and LineReader then run over that buffer as they would over a file.
 */
#include "transfer/FilePreview.h"

#include "core/LongLines.h"
#include "transfer/LineReader.h"
#include "transfer/Utf8Source.h"

#include <QBuffer>

namespace FilePreview {

qint64 BytesFor(int maxLines)
{
    // Widened to 64 bits before multiplying. Ten lines give 2 * 11 * 65,538 + 4 = 1,441,840 bytes.
    return 2 * (qint64(maxLines) + 1) * (LineReader::MaxLineBytes + 2) + 4;
}

QString Lines(QIODevice &device, bool ignoreFirst, int maxLines,
              const std::function<QString(const QString &, int)> &clean, QString *error)
{
    QByteArray start(BytesFor(maxLines), Qt::Uninitialized);
    const qint64 got = device.read(start.data(), start.size());
    if (got < 0) {
        *error = device.errorString();
        return {};
    }
    start.truncate(got);
    const bool cut = !device.atEnd();
    QBuffer prefix(&start);
    prefix.open(QIODevice::ReadOnly);
    Utf8Source utf8(prefix);
    LineReader reader(utf8);
    QString line;
    if (ignoreFirst)
        reader.readLine(line);
    QString text;
    for (int shown = 1; shown <= maxLines; ++shown) {
        const bool read = reader.readLine(line);
        // Only after lines too long to read can a line reach the end of the start read.
        if (read && cut && reader.atEnd())
            break;
        if (read)
            text += LongLines::CutLine(clean(line, shown).replace(u'\t', QStringLiteral("[tab]"))) + u'\n';
        else if (reader.lineTooLong())
            text += u'{' + reader.errorString() + QStringLiteral("}\n");
        else
            break;
    }
    return text;
}

} // namespace FilePreview
