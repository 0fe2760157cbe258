/*
 * Finds the line end of a file's bytes by its first line break, and turns text with "\n" between
 * lines back into bytes with a given line end.
 */
#include "scripting/SourceLineEnds.h"

namespace SourceLineEnds {

QByteArray Of(QByteArrayView bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            return QByteArrayLiteral("\n");
        // A "\r" as the very last byte has no successor to test and counts as "\r" alone.
        if (bytes[i] == '\r')
            return i + 1 < bytes.size() && bytes[i + 1] == '\n' ? QByteArrayLiteral("\r\n")
                                                                 : QByteArrayLiteral("\r");
    }
    return QByteArrayLiteral("\n");
}

QByteArray Bytes(const QString &text, QByteArrayView lineEnd)
{
    QByteArray bytes = text.toUtf8();
    if (lineEnd != QByteArrayView("\n"))
        bytes.replace('\n', lineEnd);
    return bytes;
}

} // namespace SourceLineEnds
