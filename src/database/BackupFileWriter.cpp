#include "database/BackupFileWriter.h"

#include "core/LotteryRelations.h"
#include "core/Schema.h"

#include "database/BackupColumns.h"
#include "database/BackupKeys.h"
#include "database/BackupMarks.h"
#include "database/LotteryTableName.h"
#include "core/Sentence.h"
#include "platform/Database.h"
#include "platform/FileWrites.h"

#include <QIODevice>
#include <QLocale>
#include <QVariant>

#include <algorithm>
#include <charconv>
#include <iterator>

namespace {

constexpr qsizetype kFlushBytes = 1 << 16;
constexpr int kProgressLines = 500;

void appendText(QByteArray &out, QByteArrayView text)
{
    out += '\'';
    // The text between its quotes, each of them doubled, appended a run at a time.
    for (qsizetype quote = text.indexOf('\''); quote >= 0; quote = text.indexOf('\'')) {
        out.append(text.first(quote + 1)).append('\'');
        text = text.sliced(quote + 1);
    }
    out.append(text).append('\'');
}

// True when every byte is printable ASCII: such a text is UTF-8 and holds no character a
// backup refuses, which the full checks would find at a greater cost.
bool plainAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

void appendNumber(QByteArray &out, qint64 number)
{
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    out.append(digits, end - digits);
}

// Appends the value of `column` as a backup writes it into a column of texts (`text`) or of
// whole numbers: NULL as '' or 0, any other value as stored. Empty when it was written; else
// why the column cannot hold it in a backup ("holds \"abc\", where a whole number belongs").
QString appendValue(QByteArray &out, const Statement &row, int column, bool text)
{
    const QString binary = QStringLiteral("holds binary data, which a backup file cannot hold");
    if (text) {
        // A number in a text column is written as the text SQLite gives it, read back the same;
        // NULL gives no bytes, so ''.
        const QByteArrayView bytes = row.Utf8(column);
        if (!plainAscii(bytes)) {
            if (!bytes.isValidUtf8())
                return binary;
            if (QString problem = BackupColumns::TextProblem(bytes); !problem.isEmpty())
                return problem;
        }
        appendText(out, bytes);
        return {};
    }
    BackupLine::Value value;
    if (const std::optional<qint64> number = row.Integer(column)) {
        value.number = *number;
    } else if (row.IsNull(column)) {
        out += '0';
        return {};
    } else {
        const QVariant stored = row.Value(column);
        if (stored.typeId() == QMetaType::QByteArray)
            return binary;
        value.isText = true;
        value.text = stored.toString().toUtf8(); // a fraction or a text: refused below
    }
    if (QString problem = BackupColumns::ValueProblem(value, false); !problem.isEmpty())
        return problem;
    appendNumber(out, value.number);
    return {};
}

// A line from `start` to the end of `buffer` that, with its line end, a restore would refuse.
bool tooLong(const QByteArray &buffer, qsizetype start)
{
    return buffer.size() - start + 1 > BackupColumns::MaxLineBytes;
}

QString tooLongProblem()
{
    return QStringLiteral("would make a line longer than any a backup holds (%1 bytes)")
        .arg(QLocale().toString(BackupColumns::MaxLineBytes));
}

// The dates of a drawing table as the writer reads them, newest first, keeping the last. While
// each comes below the one before in byte order, none can repeat an earlier one.
class NewestFirst
{
public:
    enum class Seen { Below, Same, Above };
    Seen add(QByteArrayView date)
    {
        const Seen seen = !m_any || date < m_last ? Seen::Below : date == m_last ? Seen::Same : Seen::Above;
        m_last.resize(date.size()); // keeps its room: no allocation per drawing
        std::copy(date.begin(), date.end(), m_last.begin());
        m_any = true;
        return seen;
    }

private:
    QByteArray m_last;
    bool m_any = false;
};

// Whether the drawing table `table` holds two drawings that a backup would write with one date,
// as what is wrong, for a sentence "its drawing table … holds …"; empty when it does not. The
// check of every date, for a table whose dates do not come in the order of their bytes (one
// stored as a number among texts, a table of an older database without its key).
QString repeatedDate(Database &db, const QString &table)
{
    auto rows =
        Statement::Prepare(db, QStringLiteral("select drawdate from ") + Database::QuoteMainTable(table));
    if (!rows)
        return QStringLiteral("cannot be read (%1)").arg(db.ErrorMessage());
    BackupKeys::Dates dates;
    Statement::Step step;
    while ((step = rows->Next()) == Statement::Step::Row) {
        if (QString problem = dates.add(rows->Utf8(0)); !problem.isEmpty())
            return problem;
    }
    return step == Statement::Step::Failed ? QStringLiteral("cannot be read (%1)").arg(db.ErrorMessage())
                                           : QString();
}

} // namespace

int BackupFileWriter::fail(const QString &why)
{
    m_error = why;
    return 0;
}

int BackupFileWriter::write(Database &db, QIODevice &device, const Progress &progress)
{
    m_error.clear();
    m_rows = 0;
    QByteArray buffer;
    int lines = 0;
    // Ends a line (a statement, or a mark that the count leaves out); writes the buffer out
    // when it has grown, and lets the caller breathe. A failed write keeps the system's reason
    // (a full disk), not the device's "Unknown error".
    QString writeFailure;
    auto endLine = [&](bool statement = true) -> bool {
        buffer += '\n';
        if (!statement)
            return true;
        ++lines;
        if (buffer.size() >= kFlushBytes) {
            writeFailure = WriteAll(device, buffer);
            if (!writeFailure.isEmpty())
                return false;
            buffer.clear();
        }
        return !progress || lines % kProgressLines != 0 || progress(lines);
    };
    const QString writeFailed = QStringLiteral("The backup file could not be written: ");
    auto lineFailed = [&] {
        return fail(!writeFailure.isEmpty()
                        ? writeFailed + AsSentence(writeFailure)
                        : QStringLiteral("The backup was stopped before it was complete."));
    };

    buffer += BackupColumns::LotteriesLine();
    if (!endLine())
        return lineFailed();
    buffer += BackupMarks::Opening();
    endLine(false);

    struct Lottery
    {
        QString table;
        QString name;
        qint64 numbersDrawn = 0;
    };
    QList<Lottery> lotteries;
    const int nameColumn = BackupColumns::LotteriesColumn("LOTTERYNAME");
    const int drawnColumn = BackupColumns::LotteriesColumn("NUMBERSDRAWN");
    const int columnCount = int(BackupColumns::Lotteries().size());
    {
        auto rows = Statement::Prepare(db, QStringLiteral("select * from LOTTERIES"));
        if (!rows)
            return fail(QStringLiteral("The lottery table LOTTERIES cannot be read: ") +
                        AsSentence(db.ErrorMessage()));
        if (rows->ColumnCount() != columnCount)
            return fail(
                QStringLiteral("The lottery table LOTTERIES has %1 columns instead of the %2 a backup "
                               "holds.")
                    .arg(rows->ColumnCount())
                    .arg(columnCount));
        Statement::Step step;
        while ((step = rows->Next()) == Statement::Step::Row) {
            const Lottery lottery{rows->Text(0), rows->Text(nameColumn),
                                  rows->Value(drawnColumn).toLongLong()};
            const qsizetype lineStart = buffer.size();
            buffer += "insert into lotteries values (";
            for (int c = 0; c < columnCount; ++c) {
                if (c > 0)
                    buffer += ',';
                const QString problem = appendValue(buffer, *rows, c, BackupColumns::IsLotteriesText(c));
                if (!problem.isEmpty())
                    return fail(QStringLiteral("The lottery \"%1\" cannot be backed up: its column %2 %3.")
                                    .arg(lottery.name, rows->ColumnName(c), problem));
            }
            buffer += ')';
            if (tooLong(buffer, lineStart))
                return fail(QStringLiteral("The lottery \"%1\" cannot be backed up: its row %2.")
                                .arg(lottery.name, tooLongProblem()));
            if (const QString problem = BackupColumns::DefinitionProblem(
                    [&rows](int column) { return rows->Value(column).toLongLong(); });
                !problem.isEmpty())
                return fail(
                    QStringLiteral("The lottery \"%1\" cannot be backed up: its definition is damaged (%2).")
                        .arg(lottery.name, problem));
            if (!LotteryTableName::IsValid(lottery.table))
                return fail(QStringLiteral("The lottery \"%1\" cannot be backed up. ").arg(lottery.name) +
                            LotteryTableName::Problem(lottery.table));
            lotteries << lottery;
            ++m_rows;
            if (!endLine())
                return lineFailed();
        }
        if (step == Statement::Step::Failed)
            return fail(QStringLiteral("The lottery table LOTTERIES cannot be read: ") +
                        AsSentence(db.ErrorMessage()));
    }

    // A restore takes only rows that stand to each other as the program keeps them: each drawing
    // table, LOTID and name one row's, letter case aside, as every naming holds them.
    if (const QString problem = LotteryRelations::TableProblem(db); !problem.isEmpty())
        return fail(QStringLiteral("The lotteries cannot be backed up: %1.").arg(problem));

    for (const Lottery &lottery : std::as_const(lotteries)) {
        const QString &table = lottery.table;
        // Only a real table of the program's columns is read: a view or a computed column would
        // run its own query at each drawing read, and columns in another order would be written
        // as the wrong ones (the drawing times as dates). What stands beside it (an index, a
        // trigger) changes no row read, and a restore makes the table again as the program does.
        if (const QString problem = Schema::DrawingTableReadProblem(db, table); !problem.isEmpty())
            return fail(QStringLiteral("The lottery \"%1\" cannot be backed up: its drawing table \"%2\" is "
                                       "not one the program made (%3), and is not read.")
                            .arg(lottery.name, table, problem));
        // A lottery whose table is gone holds no drawings to save: its row is the orphan that
        // Remove Orphans takes away (the only case where that command is the way on).
        if (Schema::DrawingTableMissing(db, table).value_or(false))
            return fail(QStringLiteral("The lottery \"%1\" cannot be backed up: its drawing table \"%2\" is "
                                       "missing. Remove Orphans, in the Database Repair Tools, removes the "
                                       "lotteries whose drawing table is missing.")
                            .arg(lottery.name, table));
        auto rows =
            Statement::Prepare(db, QStringLiteral("select * from ") + Database::QuoteMainTable(table) +
                                       QStringLiteral(" order by drawdate desc"));
        if (!rows)
            return fail(QStringLiteral("The drawing table \"%1\" of a lottery cannot be read (%2), so the "
                                       "backup would be incomplete.")
                            .arg(table, db.ErrorMessage()));
        const int columns = rows->ColumnCount();
        if (columns < 2)
            return fail(
                QStringLiteral("The drawing table \"%1\" has no drawing date and time columns.").arg(table));
        // A table that a restore would refuse is no backup.
        if (const QString problem = BackupColumns::FitProblem(columns - 2, lottery.numbersDrawn);
            !problem.isEmpty())
            return fail(QStringLiteral("The lottery \"%1\" cannot be backed up: its drawing table \"%2\" %3.")
                            .arg(lottery.name, table, problem));
        const QByteArray name = table.toUtf8();
        buffer += BackupColumns::DrawingTableLine(name, columns - 2);
        if (!endLine())
            return lineFailed();
        const QByteArray start = "insert into " + name + " values (";
        NewestFirst dates;
        bool checkedWhole = false;
        Statement::Step step;
        while ((step = rows->Next()) == Statement::Step::Row) {
            const qsizetype lineStart = buffer.size();
            buffer += start;
            for (int c = 0; c < columns; ++c) {
                if (c > 0)
                    buffer += ", ";
                const QString problem = appendValue(buffer, *rows, c, BackupColumns::IsDrawingText(c));
                if (!problem.isEmpty())
                    return fail(QStringLiteral("The lottery \"%1\" cannot be backed up: %2 of its drawing "
                                               "of %3 %4.")
                                    .arg(lottery.name, rows->ColumnName(c), rows->Text(0), problem));
            }
            buffer += ')';
            const QByteArrayView date = rows->Utf8(0);
            if (tooLong(buffer, lineStart))
                return fail(
                    QStringLiteral("The lottery \"%1\" cannot be backed up: its drawing of \"%2\" %3.")
                        .arg(lottery.name, QString::fromUtf8(date.first(qMin(date.size(), qsizetype(40)))),
                             tooLongProblem()));
            QString problem;
            if (!checkedWhole) {
                switch (dates.add(date)) {
                case NewestFirst::Seen::Below:
                    break;
                case NewestFirst::Seen::Same:
                    problem = BackupKeys::SecondDrawingProblem(date);
                    break;
                case NewestFirst::Seen::Above:
                    problem = repeatedDate(db, table);
                    checkedWhole = true;
                    break;
                }
            }
            if (!problem.isEmpty())
                return fail(
                    QStringLiteral("The lottery \"%1\" cannot be backed up: its drawing table \"%2\" %3.")
                        .arg(lottery.name, table, problem));
            ++m_rows;
            if (!endLine())
                return lineFailed();
        }
        if (step == Statement::Step::Failed)
            return fail(QStringLiteral("The drawing table \"%1\" cannot be read: %2")
                            .arg(table, AsSentence(db.ErrorMessage())));
    }
    buffer += BackupMarks::Closing(lotteries.size(), m_rows - lotteries.size());
    endLine(false);
    writeFailure = WriteAll(device, buffer);
    if (!writeFailure.isEmpty())
        return fail(writeFailed + AsSentence(writeFailure));
    return lines;
}
