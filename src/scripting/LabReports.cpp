#include "scripting/LabReports.h"

namespace scripting {

namespace {

QString errorBlock(const char *heading, int line, int number, const QString &message)
{
    return QString::fromLatin1(heading) + QStringLiteral("\n\tLine # ") + QString::number(qint64(line) + 1) +
           QStringLiteral("\n\tError # ") + QString::number(number) + QStringLiteral("\n\tError: ") + message;
}

} // namespace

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
