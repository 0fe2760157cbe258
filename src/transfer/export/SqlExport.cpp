/*
 * Writes each drawing as an INSERT statement made of two pieces: a start with the table and, if
 * asked for, the column names, and then the values of the row. Statements() builds the start once,
 * since it does not change from row to row, and appends each statement straight to the writer's
 * text. ExportSql() passes it as the callback to DrawingExport::Export, which supplies the rows
 * and the writer. InsertStatement() joins the same two pieces for a single drawing, so it follows
 * the same rules as a whole export.
 */
#include "transfer/export/SqlExport.h"

#include "core/Dates.h"
#include "platform/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <vector>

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
    // Only ASCII gets this far, so Latin-1 loses nothing and the byte count equals the character
    // count. The check gives nonzero for an SQL keyword, so a table called "order" is no plain
    // word and gets quoted.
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

namespace {

// "insert into T (names) values (": the same for every drawing of one export.
QString statementStart(const Options &options, qsizetype count)
{
    QString start = QStringLiteral("insert into ") + Identifier(options.tableName);
    if (options.includeColumnNames) {
        start += QStringLiteral(" (") + Identifier(options.drawDateName);
        if (options.includeDrawTime)
            start += QStringLiteral(", ") + Identifier(options.drawTimeName);
        // The number joins the prefix before quoting, so the prefix "No " gives the single
        // identifier "No 1" between double quotes.
        for (qsizetype k = 1; k <= count; ++k)
            start += QStringLiteral(", ") + Identifier(options.fieldPrefix + QString::number(k));
        start += u')';
    }
    return start + QStringLiteral(" values (");
}

void appendLiteral(QString &out, QStringView text)
{
    out += u'\'';
    if (text.contains(u'\''))
        out += text.toString().replace(u'\'', QStringLiteral("''"));
    else
        out += text;
    out += u'\'';
}

// The order of the values must match the column names in statementStart(): date, time if included,
// numbers. The numbers are written without escaping, even between quotes, so callers must pass
// plain whole numbers, as integer() and QString::number() give.
void appendValues(QString &out, const Options &options, QStringView drawDate, QStringView drawTime,
                  std::span<const QStringView> numbers)
{
    appendLiteral(out, drawDate);
    out += u',';
    if (options.includeDrawTime) {
        appendLiteral(out, drawTime);
        out += u',';
    }
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            out += u',';
        if (options.numbersAsText)
            out += u'\'';
        out += numbers[i];
        if (options.numbersAsText)
            out += u'\'';
    }
    out += u')';
    if (options.appendSemicolon)
        out += u';';
    out += ExportLine::LineEndText(options.lineEnd);
}

} // namespace

QString Literal(const QString &text)
{
    QString literal;
    appendLiteral(literal, text);
    return literal;
}

QString InsertStatement(const Options &options, const QString &drawDate, const QString &drawTime,
                        const QList<qint64> &numbers)
{
    QStringList texts;
    for (const qint64 n : numbers)
        texts << QString::number(n);
    const std::vector<QStringView> views(texts.cbegin(), texts.cend());
    QString line = statementStart(options, numbers.size());
    appendValues(line, options, drawDate, drawTime, views);
    return line;
}

int Statements(DrawingExport::DrawingRows &rows, int poolSize, const Options &options,
               DrawingExport::ChunkedWriter &out)
{
    const QString start = statementStart(options, poolSize);
    // Without the lower bound, a negative poolSize would turn into a huge size in the cast.
    std::vector<QStringView> numbers(size_t(std::max(poolSize, 0)));
    QString time;
    int written = 0;
    while (rows.next()) {
        // Columns 0 and 1 are the date and time, so N1 is column 2. The views last only until the
        // next row and are therefore fetched anew for each one.
        for (int i = 1; i <= poolSize; ++i)
            numbers[size_t(i - 1)] = rows.integer(i + 1);
        if (options.includeDrawTime)
            time = GlobalModule::FourDigitTime(rows.text(1).toString());
        out.text() += start;
        appendValues(out.text(), options, rows.text(0), time, numbers);
        out.lineDone();
        ++written;
    }
    return written;
}

DrawingExport::Result ExportSql(Database &db, const DrawingExport::Lottery &lottery, const Options &options,
                                const QString &path, const DrawingExport::Progress &progress)
{
    return DrawingExport::Export(
        db, lottery, path,
        [&](DrawingExport::DrawingRows &rows, DrawingExport::ChunkedWriter &out) {
            return Statements(rows, lottery.PoolSize, options, out);
        },
        progress);
}

} // namespace SqlExport
