#include "transfer/import/DrawingImporter.h"

#include "platform/Database.h"
#include "transfer/LineReader.h"

#include <sqlite3.h>

#include <memory>

using namespace ImportRules;

namespace {

const QChar dq = u'"';

// A number field of a fixed-width line: `length` characters from `start` (from 1).
QString part(const QString &line, int start, int length)
{
    if (start < 1 || length < 1 || start > line.size())
        return QString();
    return line.mid(start - 1, length);
}

QString tooLongText()
{
    return QStringLiteral(" is longer than ") + Count(LineReader::MaxLineBytes) +
           QStringLiteral(" bytes and was not read.");
}

struct StatementDeleter
{
    void operator()(sqlite3_stmt *stmt) const { sqlite3_finalize(stmt); }
};

// Inserts drawing rows through one prepared statement. Rows are committed in groups so that
// a long file does not pay one disk sync per line; whatever was inserted is committed when
// the inserter goes, also when the run ends by an exception.
class RowInserter
{
public:
    RowInserter(Database &db, const ImportTarget &target) : m_db(db)
    {
        QStringList columns{QStringLiteral("DRAWDATE"), QStringLiteral("DRAWTIME")};
        QStringList marks{QStringLiteral("?"), QStringLiteral("?")};
        for (int i = 1; i <= target.numbersDrawn; ++i) {
            columns << QStringLiteral("N%1").arg(i);
            marks << QStringLiteral("?");
        }
        const QByteArray sql = QStringLiteral("insert into %1 (%2) values (%3)")
                                   .arg(Database::QuoteTable(target.table), columns.join(u','), marks.join(u','))
                                   .toUtf8();
        sqlite3_stmt *raw = nullptr;
        if (sqlite3_prepare_v2(db.handle(), sql.constData(), int(sql.size()), &raw, nullptr) == SQLITE_OK)
            m_stmt.reset(raw);
        else
            m_prepareError = QString::fromUtf8(sqlite3_errmsg(db.handle()));
    }
    ~RowInserter() { m_db.Commit(); }

    // Empty when stored, else the database's message.
    QString insert(const QString &drawDate, const QString &drawTime, const QVector<int> &numbers)
    {
        if (!m_stmt)
            return m_prepareError;
        sqlite3 *h = m_db.handle();
        if (sqlite3_get_autocommit(h) && sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return QString::fromUtf8(sqlite3_errmsg(h));
        const QByteArray date = drawDate.toUtf8();
        const QByteArray time = drawTime.toUtf8();
        sqlite3_stmt *s = m_stmt.get();
        sqlite3_bind_text(s, 1, date.constData(), int(date.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, time.constData(), int(time.size()), SQLITE_TRANSIENT);
        for (int i = 0; i < numbers.size(); ++i)
            sqlite3_bind_int(s, i + 3, numbers.at(i));
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc != SQLITE_DONE)
            return QString::fromUtf8(sqlite3_errmsg(h));
        if (++m_pending >= CommitEvery) {
            m_db.Commit();
            m_pending = 0;
        }
        return QString();
    }

private:
    static constexpr int CommitEvery = 2000;
    Database &m_db;
    std::unique_ptr<sqlite3_stmt, StatementDeleter> m_stmt;
    QString m_prepareError;
    int m_pending = 0;
};

} // namespace

QStringList FixedLayout::missing(int numbers) const
{
    QStringList messages;
    if (dateStart <= 0)
        messages << QStringLiteral("You need to enter the Date starting position.");
    if (dateLength <= 0)
        messages << QStringLiteral("You need to enter the Date length.");
    for (int i = 0; i < numbers; ++i) {
        const bool noStart = i >= fieldStart.size() || fieldStart.at(i) <= 0;
        const bool noLength = i >= fieldLength.size() || fieldLength.at(i) <= 0;
        const QString field = QStringLiteral("Field #") + QString::number(i + 1);
        if (noStart && noLength)
            messages << field + QStringLiteral(" is missing both the starting position and length.");
        else if (noStart)
            messages << field + QStringLiteral(" is missing the starting position of this field.");
        else if (noLength)
            messages << field + QStringLiteral(" is missing the length of this field.");
    }
    return messages;
}

QString ImportIssue::lineMessage() const
{
    const QString head = QStringLiteral("Input line #") + Count(lineNumber) + QStringLiteral(": ") + dq + lineText +
                         dq;
    switch (kind) {
    case Kind::InvalidDate:
        return head + QStringLiteral(" appears to have an invalid date: ") + detail;
    case Kind::MissingNumber:
        return head + QStringLiteral(" is missing number %1.").arg(position);
    case Kind::OutsidePool:
        return head + QStringLiteral(" has number %1 (%2) outside the lottery's pool of %3 to %4.")
                          .arg(position)
                          .arg(detail)
                          .arg(pool.first)
                          .arg(pool.second);
    case Kind::Refused:
        return head + QStringLiteral(" generated this error message upon input: ") + detail;
    case Kind::TooLong:
        return QStringLiteral("Input line #") + Count(lineNumber) + tooLongText();
    }
    return head;
}

QString ImportIssue::stampedMessage() const
{
    const QString where = QStringLiteral(" (input line #") + Count(lineNumber) + QStringLiteral(": ") + dq +
                          lineText + dq + u')';
    switch (kind) {
    case Kind::InvalidDate:
        return QStringLiteral("Invalid date: ") + detail + where;
    case Kind::MissingNumber:
        return QStringLiteral("Missing number %1").arg(position) + where;
    case Kind::OutsidePool:
        return QStringLiteral("Number %1 (%2) outside the pool of %3 to %4")
                   .arg(position)
                   .arg(detail)
                   .arg(pool.first)
                   .arg(pool.second) +
               where;
    case Kind::Refused:
        return detail + where;
    case Kind::TooLong:
        return QStringLiteral("Line too long: input line #") + Count(lineNumber) + tooLongText();
    }
    return where;
}

DrawingImporter::DrawingImporter(Database &db, ImportTarget target) : m_db(db), m_target(std::move(target)) {}

ParsedDrawing DrawingImporter::parseLine(const QString &line, const ImportSettings &settings,
                                         const ImportTarget &target)
{
    ParsedDrawing parsed;
    QStringList fields;
    if (settings.form == ImportSettings::Form::Delimited) {
        const CutLine cut = CutDelimitedLine(line, settings.delimited, target.numbersDrawn);
        if (cut.empty) {
            parsed.skip = true;
            return parsed;
        }
        parsed.date = cut.date;
        fields = cut.numberFields;
    } else {
        const FixedLayout &layout = settings.fixed;
        parsed.date = CutFixedDate(part(line, layout.dateStart, layout.dateLength), layout.dateOrder,
                                   layout.dateSeparator);
        for (int i = 0; i < target.numbersDrawn; ++i)
            fields << part(line, layout.fieldStart.value(i), layout.fieldLength.value(i));
    }
    ImportIssue issue;
    issue.lineText = QuoteLine(line);
    if (!IsRealDate(parsed.date)) {
        issue.kind = ImportIssue::Kind::InvalidDate;
        issue.detail = parsed.date.logText();
        parsed.issue = issue;
        return parsed;
    }
    parsed.numbers.reserve(target.numbersDrawn);
    for (int i = 0; i < target.numbersDrawn; ++i) {
        int value = 0;
        if (i >= fields.size() || !ReadNumber(fields.at(i), value)) {
            issue.kind = ImportIssue::Kind::MissingNumber;
            issue.position = i + 1;
            parsed.issue = issue;
            return parsed;
        }
        const auto pool = target.poolOf(i);
        if (value < pool.first || value > pool.second) {
            issue.kind = ImportIssue::Kind::OutsidePool;
            issue.position = i + 1;
            issue.detail = QString::number(value);
            issue.pool = pool;
            parsed.issue = issue;
            return parsed;
        }
        parsed.numbers << value;
    }
    return parsed;
}

ImportOutcome DrawingImporter::run(QIODevice &input, const ImportSettings &settings, const Progress &progress)
{
    ImportOutcome outcome;
    LineReader reader(input);
    QString line;
    if (settings.ignoreFirstLine)
        reader.readLine(line);
    RowInserter inserter(m_db, m_target);
    while (reader.readLine(line) || reader.lineTooLong()) {
        const qint64 number = ++outcome.linesRead;
        if (progress)
            progress(number);
        if (reader.lineTooLong()) {
            ImportIssue issue;
            issue.kind = ImportIssue::Kind::TooLong;
            issue.lineNumber = number;
            outcome.issues << issue;
            continue;
        }
        ParsedDrawing parsed = parseLine(line, settings, m_target);
        if (parsed.skip)
            continue;
        if (!parsed.issue) {
            const QString refusal = inserter.insert(parsed.date.drawDate(), m_target.drawTime, parsed.numbers);
            if (refusal.isEmpty()) {
                ++outcome.stored;
                continue;
            }
            ImportIssue issue;
            issue.kind = ImportIssue::Kind::Refused;
            issue.lineText = QuoteLine(line);
            issue.detail = refusal;
            parsed.issue = issue;
        }
        parsed.issue->lineNumber = number;
        outcome.issues << *parsed.issue;
    }
    return outcome;
}
