/*
 * Takes a text file from disk to typed fields in steps that can be chained: ReadShippedFile opens
 * it and lends the device to a callback, ReadAll drains a device into bytes, Lines cuts bytes into
 * lines, Split cuts a line into fields and Integer converts one field. Only ReadShippedFile speaks
 * to the user; the others just hand back results.
 */
#include "core/SeedFields.h"

#include "platform/Prompt.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QRegularExpression>

namespace SeedFields {

bool ReadShippedFile(const QString &path, const QString &what, const QString &consequence,
                     const std::function<QString(QIODevice &)> &read)
{
    const QString shown = QDir::toNativeSeparators(path);
    QString problem;
    QFile file(path);
    if (!QFile::exists(path))
        problem = QStringLiteral("%1 \"%2\" is missing.").arg(what, shown);
    else if (!file.open(QIODevice::ReadOnly))
        problem = QStringLiteral("%1 \"%2\" could not be opened (%3).").arg(what, shown, file.errorString());
    else if (const QString error = read(file); !error.isEmpty())
        problem = QStringLiteral("%1 \"%2\" could not be read (%3).").arg(what, shown, error);
    if (problem.isEmpty())
        return true;
    Prompt::message(problem + QLatin1Char(' ') + consequence);
    return false;
}

bool ReadAll(QIODevice &device, QByteArray &data, QString &error, qint64 limit)
{
    data.clear();
    if (!device.isReadable()) {
        error = QStringLiteral("the file is not open for reading");
        return false;
    }
    char buffer[16384];
    for (;;) {
        // With a limit of 10 and 8 bytes held, this asks for 3, so data can reach 11; the next
        // round then wants 0 and ends without reading again.
        const qint64 want =
            limit < 0 ? qint64(sizeof buffer) : qMin<qint64>(sizeof buffer, limit + 1 - data.size());
        if (want <= 0)
            return true;
        const qint64 n = device.read(buffer, want);
        if (n < 0) {
            error = device.errorString();
            return false;
        }
        if (n == 0)
            return true;
        data.append(buffer, n);
    }
}

QStringList Lines(const QByteArray &data)
{
    // CR LF comes first, or its CR would match alone and an empty line would appear between the
    // two.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QString text = QString::fromUtf8(data);
    if (text.startsWith(QChar(0xFEFF))) // a byte-order mark is no part of the first line
        text.remove(0, 1);
    QStringList lines = text.split(lineEnd);
    // Only one empty piece goes: "a\n\n" still gives "a" and an empty line, while empty data gives
    // no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList Split(const QString &line, QChar separator, int count)
{
    QStringList fields = line.split(separator);
    if (fields.size() > count)
        fields.erase(fields.begin() + count, fields.end());
    while (fields.size() < count)
        fields << QString();
    return fields;
}

std::optional<qint64> Integer(const QString &field)
{
    static const QRegularExpression number(QRegularExpression::anchoredPattern(QStringLiteral("-?[0-9]+")));
    const QString text = field.trimmed();
    if (!number.match(text).hasMatch())
        return std::nullopt;
    // The pattern sets no bound on the digits: 9223372036854775808 matches it, and only this flag
    // turns it away.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace SeedFields
