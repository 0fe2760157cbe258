/*
 * Turns a script failure into text, as a block of lines or one sentence, and finds where a source
 * line lies in its text. Line numbers come in counted from zero; the texts show them plus one.
 */
#include "scripting/LabReports.h"

namespace scripting {

namespace {

QString errorBlock(const char *heading, int line, int number, const QString &message)
{
    // Widened before adding one, so the largest int does not overflow.
    return QString::fromLatin1(heading) + QStringLiteral("\n\tLine # ") + QString::number(qint64(line) + 1) +
           QStringLiteral("\n\tError # ") + QString::number(number) + QStringLiteral("\n\tError: ") + message;
}

QString errorLine(const char *kind, int line, int number, const QString &message)
{
    // The message is joined on afterwards instead of going through arg(), so a "%1" inside it
    // stays as written.
    const QString head = QStringLiteral("%1 error %2 on line %3").arg(QLatin1String(kind)).arg(number).arg(qint64(line) + 1);
    return message.isEmpty() ? head + u'.' : head + QStringLiteral(": ") + message;
}

} // namespace

QString CompilerErrorLine(int line, int number, const QString &message)
{
    return errorLine("Compiler", line, number, message);
}

QString RuntimeErrorLine(int line, int number, const QString &message)
{
    return errorLine("Runtime", line, number, message);
}

QString CompilerErrorBlock(int line, int number, const QString &message)
{
    return errorBlock("Compiler Error.", line, number, message);
}

QString RuntimeErrorBlock(int line, int number, const QString &message)
{
    return errorBlock("Runtime Error.", line, number, message);
}

TextSpan LineSpan(const QString &source, int line)
{
    if (line < 0)
        return {};
    qsizetype start = 0;
    for (int i = 0; i < line; ++i) {
        const qsizetype end = source.indexOf(u'\n', start);
        if (end < 0)
            return {};
        start = end + 1;
    }
    const qsizetype end = source.indexOf(u'\n', start);
    return {start, (end < 0 ? source.size() : end + 1) - start};
}

} // namespace scripting
