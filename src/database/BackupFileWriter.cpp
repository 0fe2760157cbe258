#include "database/BackupFileWriter.h"

#include "core/Schema.h"
#include "database/LotteryTableName.h"
#include "platform/Database.h"
#include "platform/FileWrites.h"

#include <QIODevice>

namespace {

constexpr int kLotteriesColumns = 30;
// LOTTERIES columns (0-based) written as text; the others are numbers.
constexpr bool kTextColumn[kLotteriesColumns] = {
    true,  true,  true,  true,  false, true,  false, true,  false, false, // 1-10
    false, false, false, false, false, false, false, false, true,  false, // 11-20
    true,  true,  true,  true,  false, false, false, true,  true,  true,  // 21-30
};
constexpr qsizetype kFlushBytes = 1 << 16;
constexpr int kProgressLines = 500;

void appendText(QByteArray &out, QByteArrayView text)
{
    out += '\'';
    for (const char c : text) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    out += '\'';
}

bool holdsLineBreak(QByteArrayView text)
{
    return text.contains('\n') || text.contains('\r');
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
    // Ends a line; writes the buffer out when it has grown, and lets the caller breathe.
    // A failed write keeps the system's reason (a full disk), not the device's "Unknown error".
    QString writeFailure;
    auto endLine = [&]() -> bool {
        buffer += '\n';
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
                        ? writeFailed + writeFailure
                        : QStringLiteral("The backup was stopped before it was complete."));
    };

    buffer += Schema::createLotteries().toUtf8();
    if (!endLine())
        return lineFailed();

    QStringList tables;
    {
        auto rows = Statement::Prepare(db, QStringLiteral("select * from LOTTERIES"));
        if (!rows)
            return fail(QStringLiteral("The lottery table LOTTERIES cannot be read: ") + db.ErrorMessage());
        if (rows->ColumnCount() != kLotteriesColumns)
            return fail(
                QStringLiteral("The lottery table LOTTERIES has %1 columns instead of the %2 a backup "
                               "holds.")
                    .arg(rows->ColumnCount())
                    .arg(kLotteriesColumns));
        Statement::Step step;
        while ((step = rows->Next()) == Statement::Step::Row) {
            buffer += "insert into lotteries values (";
            for (int c = 0; c < kLotteriesColumns; ++c) {
                if (c > 0)
                    buffer += ',';
                if (!kTextColumn[c]) {
                    buffer += QByteArray::number(rows->Int32(c));
                    continue;
                }
                const QByteArrayView text = rows->Utf8(c);
                if (holdsLineBreak(text))
                    return fail(
                        QStringLiteral("The column %1 of the lottery \"%2\" holds a line break, which a "
                                       "backup file cannot hold.")
                            .arg(rows->ColumnName(c), rows->Text(2)));
                appendText(buffer, text);
            }
            buffer += ')';
            const QString table = rows->Text(0);
            if (!LotteryTableName::IsValid(table))
                return fail(QStringLiteral("The lottery \"%1\" cannot be backed up. ").arg(rows->Text(2)) +
                            LotteryTableName::Problem(table));
            tables << table;
            ++m_rows;
            if (!endLine())
                return lineFailed();
        }
        if (step == Statement::Step::Failed)
            return fail(QStringLiteral("The lottery table LOTTERIES cannot be read: ") + db.ErrorMessage());
    }

    for (const QString &table : tables) {
        auto rows = Statement::Prepare(db, QStringLiteral("select * from ") + Database::QuoteTable(table) +
                                               QStringLiteral(" order by drawdate desc"));
        if (!rows)
            return fail(QStringLiteral("The drawing table \"%1\" of a lottery cannot be read (%2), so the "
                                       "backup would be incomplete. \"Remove Orphans\" removes lotteries "
                                       "whose drawing table is missing.")
                            .arg(table, db.ErrorMessage()));
        const int columns = rows->ColumnCount();
        if (columns < 2)
            return fail(
                QStringLiteral("The drawing table \"%1\" has no drawing date and time columns.").arg(table));
        const QByteArray name = table.toUtf8();
        buffer += "create table " + name + " (drawdate text primary key, drawtime text";
        for (int k = 1; k <= columns - 2; ++k)
            buffer += ", N" + QByteArray::number(k) + " integer";
        buffer += ')';
        if (!endLine())
            return lineFailed();
        const QByteArray start = "insert into " + name + " values (";
        Statement::Step step;
        while ((step = rows->Next()) == Statement::Step::Row) {
            buffer += start;
            for (int c = 0; c < 2; ++c) {
                const QByteArrayView text = rows->Utf8(c);
                if (holdsLineBreak(text))
                    return fail(
                        QStringLiteral("A drawing of the table \"%1\" holds a line break in its date or "
                                       "time, which a backup file cannot hold.")
                            .arg(table));
                if (c > 0)
                    buffer += ", ";
                appendText(buffer, text);
            }
            for (int c = 2; c < columns; ++c) {
                buffer += ", ";
                buffer += QByteArray::number(rows->Int32(c));
            }
            buffer += ')';
            ++m_rows;
            if (!endLine())
                return lineFailed();
        }
        if (step == Statement::Step::Failed)
            return fail(
                QStringLiteral("The drawing table \"%1\" cannot be read: %2").arg(table, db.ErrorMessage()));
    }
    if (!buffer.isEmpty()) {
        writeFailure = WriteAll(device, buffer);
        if (!writeFailure.isEmpty())
            return fail(writeFailed + writeFailure);
    }
    return lines;
}
