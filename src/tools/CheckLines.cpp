/*
 * Reduces free-form lines to digit runs joined by "-" and picks the lines worth checking.
 * KeptLines uses FixNumbers only to count what a short line holds; the lines it returns are as
 * they were given, not reduced. Only ASCII 0 to 9 count as digits, so any other character
 * separates.
 */
#include "tools/CheckLines.h"

#include <QStringView>

namespace CheckLines {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

void replaceFirst(QString &text, QStringView mark)
{
    const qsizetype at = text.indexOf(mark);
    if (at >= 0)
        text.replace(at, mark.size(), QStringLiteral("-"));
}

int digitCount(QStringView text)
{
    int count = 0;
    for (QChar c : text)
        count += isAsciiDigit(c) ? 1 : 0;
    return count;
}

} // namespace

QString FixNumbers(const QString &line, int limit)
{
    QString text = line.trimmed().toLower();
    replaceFirst(text, u"b1");
    replaceFirst(text, u"b2");

    QString out;
    out.reserve(text.size());
    bool separatorWritten = false;
    int separators = 0;
    // With a limit of 3, "05, 12 / 33 (2024)" writes two separators; the third, met after 33, ends
    // the loop and leaves "05-12-33".
    for (QChar c : text) {
        if (isAsciiDigit(c)) {
            out.append(c);
            separatorWritten = false;
        } else if (!out.isEmpty() && !separatorWritten) {
            // The separator after the last number wanted ends the line.
            if (++separators == limit)
                break;
            out.append(u'-');
            separatorWritten = true;
        }
    }
    if (out.endsWith(u'-'))
        out.chop(1);
    return out;
}

QStringList KeptLines(const QString &text, int count, bool digitGame)
{
    QString all = text;
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    all.replace(u'\r', u'\n');
    QStringList kept;
    for (const QString &line : all.split(u'\n')) {
        if (line.size() > count) {
            kept.append(line);
            continue;
        }
        const QString numbers = FixNumbers(line, count);
        // Numbers are one more than their separators, so "05-12-33" holds 3; the empty text is set
        // apart because it would count as 1.
        const int held =
            digitGame ? digitCount(numbers) : (numbers.isEmpty() ? 0 : int(numbers.count(u'-')) + 1);
        if (held > 0 && held >= count)
            kept.append(line);
    }
    return kept;
}

} // namespace CheckLines
