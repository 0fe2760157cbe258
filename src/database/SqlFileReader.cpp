#include "database/SqlFileReader.h"

#include <QIODevice>
#include <QRegularExpression>

#include <optional>

namespace SqlFileReader {

std::optional<QString> Statement(const QString &line)
{
    QString text = line.trimmed();
    if (text.endsWith(u';'))
        text.chop(1);
    if (text.startsWith(QLatin1String("//")))
        return std::nullopt;
    return text;
}

QStringList Read(QIODevice &device)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QString text = QString::fromUtf8(device.readAll());
    QStringList lines = text.split(lineEnd);
    // The line end after the last line ends it; it starts no line of its own.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    QStringList statements;
    for (const QString &line : lines) {
        if (const std::optional<QString> statement = Statement(line))
            statements << *statement;
    }
    return statements;
}

} // namespace SqlFileReader
