/*
 * Writes the drawings of one lottery from the database to a file, latest date first. Lookup turns
 * a name into a Lottery, DrawingRows walks its table within a read snapshot, and a writing
 * function such as TextLines turns the rows into lines that ChunkedWriter encodes as UTF-8. Export
 * holds these together and commits the file only when reading and writing have both succeeded.
 * Errors come back as finished messages for the user.
 */
#include "transfer/export/DrawingExport.h"

#include "core/Folders.h"
#include "core/LotteryRow.h"
#include "core/Schema.h"
#include "core/Sentence.h"
#include "core/VirtualLottery.h"
#include "platform/Database.h"
#include "platform/FileWrites.h"
#include "transfer/DrawingLimits.h"

#include <QDir>
#include <QSaveFile>

#include <algorithm>

#include <sqlite3.h>

namespace DrawingExport {

// Owns the prepared statement. sqlite3_finalize() accepts null, so one that was never prepared can
// be dropped as well.
struct DrawingRows::Statement
{
    sqlite3_stmt *stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Gives no lottery for each outcome but Read, with `error` set to the reason.
std::optional<Lottery> Lookup(Database &db, const QString &name, QString *error)
{
    const LotteryRow::Found found = LotteryRow::Find(db, LotteryRow::Key::Name, name);
    switch (found.outcome) {
    case LotteryRow::Found::Read:
        return Lottery{name, found.row.table, found.row.numbersDrawn, found.row.fieldSize,
                       found.row.isVirtual()};
    case LotteryRow::Found::Missing:
        *error = QStringLiteral("The lottery \"%1\" was not found in the database.").arg(name);
        break;
    case LotteryRow::Found::Damaged:
        *error = found.message(name);
        break;
    case LotteryRow::Found::Failed:
        *error = QStringLiteral("The lottery \"%1\" could not be looked up in the database:\n\n%2")
                     .arg(name, found.problem);
        break;
    }
    return std::nullopt;
}

// One cell is set aside for each column of the result, so the views handed out for different
// columns of a row do not overwrite one another.
DrawingRows::DrawingRows(Database &db, std::unique_ptr<ReadSnapshot> snapshot,
                         std::unique_ptr<Statement> statement, QString table)
    : m_db(db), m_table(std::move(table)), m_snapshot(std::move(snapshot)), m_statement(std::move(statement))
{
    const int count = sqlite3_column_count(m_statement->stmt);
    m_cells.resize(size_t(count));
    for (int c = 0; c < count; ++c)
        m_names << QString::fromUtf8(sqlite3_column_name(m_statement->stmt, c));
}

// Defined here because destroying m_statement needs the full definition of Statement.
DrawingRows::~DrawingRows() = default;

// Returns null with `error` set when any step fails. The steps go from refusing the lottery,
// through refilling a virtual table, to opening the snapshot and preparing the query, so a refusal
// for too many numbers comes before the database is touched.
std::unique_ptr<DrawingRows> DrawingRows::open(Database &db, const Lottery &lottery, QString *error)
{
    if (!DrawingLimits::fits(lottery.PoolSize)) {
        *error = DrawingLimits::tooManyNumbersMessage(lottery.name, lottery.PoolSize) +
                 QStringLiteral(" Nothing was exported.");
        return nullptr;
    }
    QString problem;
    const QString table = Schema::QuotedToRead(db, lottery.TabName, &problem);
    if (table.isEmpty()) {
        *error = Schema::NotReadMessage(lottery.name, lottery.TabName, problem);
        return nullptr;
    }
    // A virtual lottery's table is refilled only when a member changed since it was filled.
    QString reason;
    if (lottery.isVirtual && !GlobalModule::RefreshVLTable(db, lottery.TabName, &reason)) {
        *error = QStringLiteral("The virtual lottery \"%1\" could not be refreshed from the drawings of its "
                                "member lotteries%2 Nothing was exported.")
                     .arg(lottery.name,
                          reason.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + AsSentence(reason));
        return nullptr;
    }
    // The count that progress is told against and the rows are read in one snapshot, after
    // the refill above has been committed.
    auto snapshot = std::make_unique<ReadSnapshot>(db);
    if (!snapshot->isOpen()) {
        *error = QStringLiteral("The drawings of \"%1\" could not be read from the database:\n\n%2\n\n"
                                "Nothing was exported.")
                     .arg(lottery.name, db.ErrorMessage());
        return nullptr;
    }
    // A table name cannot be bound as a parameter, so the quoted form from QuotedToRead goes into
    // the text.
    const QByteArray sql =
        (QStringLiteral("SELECT * from ") + table + QStringLiteral(" ORDER BY drawdate DESC")).toUtf8();
    auto statement = std::make_unique<Statement>();
    if (!db.handle() || sqlite3_prepare_v2(db.handle(), sql.constData(), int(sql.size()), &statement->stmt,
                                           nullptr) != SQLITE_OK) {
        *error = QStringLiteral("The drawings of \"%1\" could not be read from the database:\n\n%2\n\n"
                                "Nothing was exported.")
                     .arg(lottery.name, db.handle() ? QString::fromUtf8(sqlite3_errmsg(db.handle()))
                                                    : QStringLiteral("no database"));
        return nullptr;
    }
    // The two extra columns are the date and time in front of the numbers. A lottery of 6 numbers
    // needs 8 columns, and TextLines may then read positions 2 to 7.
    if (sqlite3_column_count(statement->stmt) < lottery.PoolSize + 2) {
        *error =
            QStringLiteral("The drawing table of \"%1\" holds fewer number columns than the lottery draws "
                           "(%2). Nothing was exported.")
                .arg(lottery.name)
                .arg(lottery.PoolSize);
        return nullptr;
    }
    return std::unique_ptr<DrawingRows>(
        new DrawingRows(db, std::move(snapshot), std::move(statement), table));
}

// To be called before the first next(), which counts rows only once a progress function is set. If
// the count cannot be read, the total is 0 and next() guards its division against that.
void DrawingRows::reportProgress(std::function<void(int percent)> progress)
{
    m_progress = std::move(progress);
    const auto count = m_db.SQLSelect(QStringLiteral("SELECT count(*) FROM ") + m_table);
    m_total = count && !count->atEnd() ? count->IdxField(0).toLongLong() : 0;
}

// False means either the end of the rows or a failed read, so the caller has to look at error()
// afterwards, as Export does.
bool DrawingRows::next()
{
    constexpr qint64 kReportEvery = 4096;
    // With 10,000 rows this reports 40 at row 4,096 and 81 at row 8,192. Fewer than 4,096 steps
    // report nothing, and 100 is not sure to be reached, so the caller cannot take it as the sign
    // of the end.
    if (m_progress && ++m_walked % kReportEvery == 0)
        m_progress(int(std::min<qint64>(100, m_walked * 100 / std::max<qint64>(m_total, 1))));
    const int rc = sqlite3_step(m_statement->stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        m_error =
            QStringLiteral("The drawings could not be read from the database:\n\n%1\n\nNothing was exported.")
                .arg(QString::fromUtf8(sqlite3_errmsg(m_db.handle())));
    return false;
}

// SQLite column names ignore case, hence the comparison. The -1 for a missing column may be passed
// on to text(), which gives an empty view for it.
int DrawingRows::column(const QString &name) const
{
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The view points into the cell of this column and holds until the same column is fetched again,
// so it must be used before the next row is read.
QStringView DrawingRows::text(int column)
{
    if (column < 0 || column >= columnCount())
        return {};
    QString &cell = m_cells[size_t(column)];
    cell.resize(0); // keeps its room for the next row
    // The text is asked for before its size, since the size has to be that of the UTF-8 form. A
    // NULL gives a null pointer and size 0, so the loop below does not touch it.
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_statement->stmt, column));
    const int size = sqlite3_column_bytes(m_statement->stmt, column);
    bool ascii = true;
    for (int i = 0; i < size && ascii; ++i)
        ascii = static_cast<unsigned char>(bytes[i]) < 0x80;
    // Plain ASCII is copied into the room the cell already has; other text takes a full decoding
    // into a new string.
    if (ascii)
        cell.append(QLatin1StringView(bytes, size));
    else
        cell = QString::fromUtf8(bytes, size);
    return cell;
}

// Gives the value as a whole number whatever way it is stored: the text 07 becomes 7, and NULL or
// text without leading digits becomes 0. A column out of range also gives 0, where text() gives
// nothing.
QStringView DrawingRows::integer(int column)
{
    if (column < 0 || column >= columnCount())
        return QStringView(u"0");
    if (sqlite3_column_type(m_statement->stmt, column) == SQLITE_INTEGER)
        return text(column); // the decimal digits of the stored number
    QString &cell = m_cells[size_t(column)];
    cell = QString::number(sqlite3_column_int64(m_statement->stmt, column));
    return cell;
}

// Once a write has failed, m_ok stays false and later text is not written, but it is still dropped
// so that the buffer does not grow.
void ChunkedWriter::flush()
{
    if (m_text.isEmpty())
        return;
    const QByteArray bytes = m_text.toUtf8();
    m_ok = m_ok && m_device.write(bytes) == bytes.size();
    m_text.resize(0);
}

// Writes one line for each drawing that passes the weekday filter and returns how many were
// written. Rows left out still count towards progress, which next() keeps.
int TextLines(DrawingRows &rows, int poolSize, const TextOptions &options, ChunkedWriter &out)
{
    // The date and number columns, by name when the numbers are taken as stored, by
    // position (after DRAWDATE and DRAWTIME) when they are taken as whole numbers.
    int dateColumn = options.numbersAsIntegers ? 0 : rows.column(QStringLiteral("drawdate"));
    if (dateColumn < 0)
        dateColumn = 0;
    std::vector<int> numberColumns;
    // Position 0 is the date and 1 the time, so number 1 stands at 2, which is i + 1.
    for (int i = 1; i <= poolSize; ++i)
        numberColumns.push_back(options.numbersAsIntegers ? i + 1
                                                          : rows.column(QStringLiteral("N%1").arg(i)));

    std::vector<QStringView> numbers(numberColumns.size());
    int written = 0;
    while (rows.next()) {
        // Ten characters are the length of a date like 2001-02-03; a time stored after it is cut
        // off.
        const QStringView date = rows.text(dateColumn).left(10);
        if (options.weekdays && !ExportLine::DayOK(*options.weekdays, date))
            continue;
        for (size_t i = 0; i < numberColumns.size(); ++i)
            numbers[i] =
                options.numbersAsIntegers ? rows.integer(numberColumns[i]) : rows.text(numberColumns[i]);
        ExportLine::AppendLine(out.text(), options.layout, date, numbers);
        out.lineDone();
        ++written;
    }
    return written;
}

// The rows are opened before the file, so a lottery that is refused never touches the path.
// QSaveFile writes to a temporary file and puts it in place at the commit, so a failure leaves an
// existing file as it was. On failure result.lines may already be set; only result.ok tells
// success.
Result Export(Database &db, const Lottery &lottery, const QString &path,
              const std::function<int(DrawingRows &, ChunkedWriter &)> &write, const Progress &progress)
{
    Result result;
    const auto rows = DrawingRows::open(db, lottery, &result.error);
    if (!rows)
        return result;
    if (progress)
        rows->reportProgress(progress);
    QSaveFile file(path);
    auto fail = [&](const QString &error) {
        file.cancelWriting();
        result.error = error;
        return result;
    };
    auto writeError = [&](const QString &reason) {
        return QStringLiteral("The file \"%1\" could not be written:\n\n%2\n\nNothing was exported.")
            .arg(QDir::toNativeSeparators(path), reason);
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail(writeError(file.errorString()));
    ChunkedWriter out(file);
    result.lines = write(*rows, out);
    // The row loop ends the same way on a failed read as at the last row. Without this check a
    // shortened list would be committed as complete.
    if (!rows->error().isEmpty())
        return fail(rows->error());
    // finish() has to come before the commit, or a failed write of buffered text would go
    // unnoticed.
    if (!out.finish())
        return fail(writeError(file.errorString()));
    if (const QString reason = CommitSaveFile(file); !reason.isEmpty())
        return fail(writeError(reason));
    result.ok = true;
    return result;
}

// The lambda may hold references because Export calls it before returning.
Result ExportText(Database &db, const Lottery &lottery, const TextOptions &options, const QString &path,
                  const Progress &progress)
{
    return Export(
        db, lottery, path,
        [&](DrawingRows &rows, ChunkedWriter &out) { return TextLines(rows, lottery.PoolSize, options, out); },
        progress);
}

// Only the lottery name is made fit for a file name; `stamp` and `ending` are added as given.
QString SuggestedFileName(const QString &lotteryName, const QString &stamp, const QString &ending)
{
    return GlobalModule::SafeFileName(lotteryName) + stamp + ending;
}

} // namespace DrawingExport
