#include "transfer/export/SqlExport.h"

#include "core/Dates.h"
#include "platform/Database.h"

#include <sqlite3.h>

namespace SqlExport {

namespace {

bool isPlainWord(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        if (!(letter || (digit && i > 0)))
            return false;
    }
    const QByteArray latin = name.toLatin1();
    return sqlite3_keyword_check(latin.constData(), int(latin.size())) == 0;
}

} // namespace

QString Identifier(const QString &name)
{
    if (isPlainWord(name))
        return name;
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString Literal(const QString &text)
{
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

QString InsertStatement(const Options &options, const QString &drawDate, const QString &drawTime,
                        const QList<qint64> &numbers)
{
    QString line = QStringLiteral("insert into ") + Identifier(options.tableName);
    if (options.includeColumnNames) {
        line += QStringLiteral(" (") + Identifier(options.drawDateName);
        if (options.includeDrawTime)
            line += QStringLiteral(", ") + Identifier(options.drawTimeName);
        for (qsizetype k = 1; k <= numbers.size(); ++k)
            line += QStringLiteral(", ") + Identifier(options.fieldPrefix + QString::number(k));
        line += u')';
    }
    line += QStringLiteral(" values (") + Literal(drawDate) + u',';
    if (options.includeDrawTime)
        line += Literal(drawTime) + u',';
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            line += u',';
        const QString number = QString::number(numbers.at(i));
        line += options.numbersAsText ? u'\'' + number + u'\'' : number;
    }
    line += u')';
    if (options.appendSemicolon)
        line += u';';
    return line + ExportLine::LineEndText(options.lineEnd);
}

QByteArray Statements(const RecordSet &drawings, int poolSize, const Options &options, int *lines)
{
    QString text;
    QList<qint64> numbers;
    for (const QVector<QVariant> &row : drawings.rows()) {
        numbers.clear();
        for (int i = 1; i <= poolSize; ++i)
            numbers << row.value(i + 1).toLongLong();
        text += InsertStatement(options, row.value(0).toString(),
                                GlobalModule::FourDigitTime(row.value(1).toString()), numbers);
    }
    if (lines)
        *lines = int(drawings.RecordCount());
    return text.toUtf8();
}

DrawingExport::Result ExportSql(Database &db, const DrawingExport::Lottery &lottery, const Options &options,
                                const QString &path)
{
    return DrawingExport::Export(db, lottery, path, [&](const RecordSet &drawings, int *lines) {
        return Statements(drawings, lottery.PoolSize, options, lines);
    });
}

} // namespace SqlExport
