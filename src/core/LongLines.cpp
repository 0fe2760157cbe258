/*
 * Finds lines longer than a limit, and either cuts them to their first characters plus a marker or
 * words a message that refuses the text. Lines end at LF only, and a line of exactly the limit
 * passes. Cut and Refusal both ask FirstLongLine first, so a text without a long line comes back
 * unchanged or gives an empty message.
 */
#include "core/LongLines.h"

#include "platform/NumberFormat.h"

namespace LongLines {

namespace {

QString digitsGrouped(qint64 value)
{
    return Format(double(value), u"##,##0");
}

} // namespace

QString CutLine(const QString &line, qsizetype limit)
{
    if (line.size() <= limit)
        return line;
    return CutLineHead(line, line.size(), limit);
}

QString CutLineHead(QStringView head, qint64 length, qsizetype limit)
{
    return head.left(limit).toString() +
           QStringLiteral(" %1 [line cut: %2 characters in all]").arg(QChar(0x2026), digitsGrouped(length));
}

QString Cut(const QString &text, qsizetype limit)
{
    if (FirstLongLine(text, limit) == 0)
        return text;
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype end = text.indexOf(u'\n', from);
        // A length of -1 makes mid take the rest, for a last line without LF.
        out += CutLine(text.mid(from, end < 0 ? -1 : end - from), limit);
        if (end < 0)
            return out;
        out += u'\n';
        from = end + 1;
    }
}

qint64 FirstLongLine(const QString &text, qsizetype limit)
{
    qint64 number = 1;
    qsizetype from = 0;
    for (;;) {
        const qsizetype end = text.indexOf(u'\n', from);
        // Without a further LF the line runs to the end of the text.
        if ((end < 0 ? text.size() : end) - from > limit)
            return number;
        if (end < 0)
            return 0;
        from = end + 1;
        ++number;
    }
}

QString TooLongMessage(qint64 line, qsizetype limit)
{
    return QStringLiteral("Line %1 is longer than %2 characters, too long to show.")
        .arg(digitsGrouped(line), digitsGrouped(limit));
}

QString Refusal(const QString &text)
{
    const qint64 line = FirstLongLine(text);
    return line > 0 ? TooLongMessage(line) : QString();
}

} // namespace LongLines
