/*
 * Turns a snapshot of the result list into text or a workbook. The text for the clipboard and the
 * workbook both read the snapshot through one ListSource, while SaveText walks the rows itself so
 * that it holds only a slice of the text at a time. Both saves report progress as they go and
 * return an empty string on success, or the error's text.
 */
#include "database/SqlResultOutput.h"

#include "database/SqlResultModel.h"
#include "platform/FileWrites.h"
#include "spreadsheet/ExcelExporterWorkbook.h"
#include "spreadsheet/ExportWorkbook.h"
#include "spreadsheet/ListOutput.h"

#include <QSaveFile>

#include <algorithm>

namespace SqlResultOutput {

namespace {

int rowCount(const SqlResultSnapshot &rows)
{
    return int(rows.order.size());
}

// The snapshot as the list outputs read it; the source keeps `rows` for as long as it lives.
ListSource snapshotSource(std::shared_ptr<const SqlResultSnapshot> rows)
{
    ListSource source;
    source.rows = rowCount(*rows);
    source.columns = int(rows->headings.size());
    source.heading = [rows](int column) { return rows->headings.value(column); };
    source.cell = [rows](int row, int column) { return rows->cell(row, column); };
    // A text stays a text however it looks ("1e3", "007"); a number keeps its value.
    source.number = [rows](int row, int column, const QString &text) {
        // The stored type decides before the text is looked at, so a TEXT cell never reaches
        // PlainNumberText.
        return rows->isNumber(row, column) ? PlainNumberText(text) : std::nullopt;
    };
    return source;
}

// `rows` for the span of a call that reads it to the end: not kept.
std::shared_ptr<const SqlResultSnapshot> during(const SqlResultSnapshot &rows)
{
    // This pointer has no owner and frees nothing, so `rows` must outlive every copy of it;
    // Workbook, which keeps its source, needs a pointer that does own.
    return std::shared_ptr<const SqlResultSnapshot>(std::shared_ptr<const SqlResultSnapshot>(), &rows);
}

} // namespace

QString RecordsetText(const SqlResultSnapshot &rows)
{
    return ListText(snapshotSource(during(rows)));
}

std::unique_ptr<ExcelExporterWorkbook> Workbook(std::shared_ptr<const SqlResultSnapshot> rows,
                                                const ExportOptions &options)
{
    return ListWorkbook(snapshotSource(std::move(rows)), options);
}

QString SaveText(const SqlResultSnapshot &rows, const QString &path, const Progress &progress)
{
    // QSaveFile writes to a temporary file, so a return or an exception before the commit leaves
    // the old file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const int columns = int(rows.headings.size());
    QString text;
    const auto flush = [&] {
        const QByteArray bytes = text.toUtf8();
        text.clear();
        // A short write counts as a failure too.
        return file.write(bytes) == bytes.size();
    };
    const auto line = [&](const auto &field) {
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                text += u'\t';
            text += field(c);
        }
        text += u'\n';
    };
    constexpr int kSlice = 4096;
    line([&](int c) { return rows.headings.value(c); });
    const int total = rowCount(rows);
    for (int r = 0; r < total; ++r) {
        line([&](int c) { return rows.cell(r, c); });
        if ((r + 1) % kSlice == 0) {
            if (!flush())
                return file.errorString();
            // The product is taken in 64 bits, since an int would overflow past some 21 million
            // rows. Row 4096 of 10000 reports 40.
            progress(int(qint64(r + 1) * 100 / std::max(total, 1)));
        }
    }
    // Writes what follows the last full slice; for a result of fewer than 4096 rows that is the
    // whole text, headings included.
    if (!flush())
        return file.errorString();
    return CommitSaveFile(file);
}

QString SaveWorkbook(std::shared_ptr<const SqlResultSnapshot> rows, const ExportOptions &options,
                     const QString &path, const Progress &progress, int *worksheets)
{
    const auto workbook = Workbook(std::move(rows), options);
    // Set before Save, which is the call that writes the rows; the lower bound of 1 keeps an empty
    // result from dividing by zero.
    workbook->RowsWritten = [&](qint64 written, qint64 total) {
        progress(int(written * 100 / std::max<qint64>(total, 1)));
    };
    if (!workbook->Save(path))
        return workbook->errorString();
    // Reached only after a save that worked, so on failure the caller's count keeps its old value.
    if (worksheets)
        *worksheets = workbook->WorksheetsWritten();
    return {};
}

} // namespace SqlResultOutput
