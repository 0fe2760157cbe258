/*
 * Turns a lottery's drawing table into a workbook whose rows are made on demand. Build looks the
 * lottery up, checks its table, then counts and selects the drawings in one read snapshot before
 * it lays out the sheet and attaches callbacks for the rows. Save has the workbook written, which
 * pulls the drawings through those callbacks one by one. The callbacks share a DrawingStream that
 * keeps the snapshot and the statement alive until the workbook goes. Failures come back as text
 * in the result's `error`.
 */
#include "spreadsheet/DrawingsWorkbook.h"

#include "core/CellHelpers.h"
#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/LotteryRow.h"
#include "core/Schema.h"
#include "platform/Database.h"
#include "spreadsheet/ExcelExporterWorkbook.h"
#include "spreadsheet/ExportWorkbook.h"

#include <algorithm>

namespace DrawingsWorkbook {

namespace {

// Used for the row number, the time and each drawn number; only the date gets the wider column.
constexpr int kNarrow = 50;
constexpr int kDateWidth = 75;

} // namespace

QString SuggestedFileName(const QString &lotteryName, const QString &stamp)
{
    // Only the lottery's name is cleaned; `stamp` goes in as given, so it must already suit a file
    // name.
    return GlobalModule::SafeFileName(lotteryName) + stamp + QStringLiteral(".xls");
}

std::optional<TableInfo> GetTableInfo(Database &db, const QString &name, QString *error)
{
    return GlobalModule::Trap("395", [&]() -> std::optional<TableInfo> {
        const LotteryRow::Found found = LotteryRow::Find(db, LotteryRow::Key::Name, name);
        if (found.outcome == LotteryRow::Found::Failed) {
            *error = QStringLiteral("The lottery \"%1\" could not be looked up in the database:\n\n%2")
                         .arg(name, found.problem);
            return std::nullopt;
        }
        if (found.outcome == LotteryRow::Found::Missing) {
            *error = QStringLiteral("The lottery \"%1\" was not found in the database. Nothing was exported.")
                         .arg(name);
            return std::nullopt;
        }
        // Catches an outcome that is neither of the two above but still gives no usable row; its
        // reason comes from the lookup itself.
        if (!found) {
            *error = found.message(name) + QStringLiteral(" Nothing was exported.");
            return std::nullopt;
        }
        TableInfo info;
        info.LotteryType = found.row.lotteryType;
        info.TableName = found.row.table;
        info.NumbersDrawn = found.row.numbersDrawn;
        return info;
    });
}

namespace {

// One data row: its number `j` (from 1), the drawing's date, time and `numbers` numbers
// from the columns after them.
std::shared_ptr<ExcelExporterRow> drawingRow(const Options &options, int numbers, const Statement &drawing,
                                             qint64 j, const std::shared_ptr<ExcelExporterStyle> &shade)
{
    // With row numbers the date is in column 2, the time in 3 and the numbers from 4; without them
    // each moves one to the left. layOutSheet and sampleRows count the same way and must change
    // together with this.
    const int first = options.rowNumbers ? 2 : 1; // column of the date
    auto row = std::make_shared<ExcelExporterRow>();
    row->AutoFitHeight = true;
    if (options.rowNumbers)
        SetExportCell(*row, 1, QString::number(j), true);
    SetExportCell(*row, first, GlobalModule::GetExcelDate(drawing.Text(0)), false);
    SetExportCell(*row, first + 1, drawing.Text(1), true);
    // The statement's columns count from 0 and begin with date and time, so number 1 is read from
    // column 2. With row numbers it goes to sheet column 4 (2 + 1 + 1).
    for (int i = 1; i <= numbers; ++i)
        SetExportCell(*row, first + 1 + i, GlobalModule::PStr(drawing.Text(1 + i)), true);
    // Shades the odd rows, 1, 3, 5 and so on. This runs after all cells are set, so that CellCount
    // covers the whole row.
    if (shade && j % 2 == 1)
        for (int column = 1; column <= row->CellCount(); ++column)
            row->Cell(column)->setStyle(shade);
    return row;
}

QString readFailure(const QString &lottery, const QString &reason)
{
    return QStringLiteral("The drawings of \"%1\" could not be read from the database:\n\n%2\n\n"
                          "Nothing was exported.")
        .arg(lottery, reason);
}

// The drawings of a table walked while the sheet is written, and why they ended early. They
// are read in the snapshot their count was taken in, so a drawing another connection stores
// meanwhile neither pushes one out of the file nor slips into it.
struct DrawingStream
{
    std::unique_ptr<ReadSnapshot> snapshot; // ends after the statement that reads under it
    // Members are destroyed in reverse order, so this must stay declared after the snapshot to be
    // released before it.
    std::unique_ptr<Statement> drawings;
    // Empty unless a read failed; it is how the end of the drawings is told from an error.
    QString failure;
    // Rows handed out so far. It is raised before use, so the first row gets number 1.
    qint64 made = 0;
};

void layOutSheet(ExcelExporterSheet &sheet, const Options &options, const TableInfo &table)
{
    const int numbers = std::max(0, table.NumbersDrawn);
    const int first = options.rowNumbers ? 2 : 1; // column of the date
    if (options.rowNumbers)
        sheet.Column(1)->Width = kNarrow;
    sheet.Column(first)->Width = kDateWidth;
    // Covers the time and all numbers: with row numbers and six numbers drawn, columns 3 to 9.
    for (int column = first + 1; column <= first + 1 + numbers; ++column)
        sheet.Column(column)->Width = kNarrow;

    if (options.headerRow) {
        auto row = std::make_shared<ExcelExporterRow>();
        row->AutoFitHeight = true;
        if (options.rowNumbers)
            SetExportCell(*row, 1, QStringLiteral("#"), false);
        SetExportCell(*row, first, QStringLiteral("Date"), false);
        SetExportCell(*row, first + 1, QStringLiteral("Time"), false);
        const QStringList labels = GlobalModule::GetHeaderString(numbers, table.LotteryType, 0).split(u'\t');
        // If there are fewer labels than numbers, the remaining headings stay unset; surplus
        // labels are ignored.
        for (int i = 1; i <= numbers && i <= labels.size(); ++i)
            SetExportCell(*row, first + 1 + i, labels.at(i - 1), false);
        sheet.AppendRow(row);
        // Marks the row just appended as the head that further worksheets repeat.
        sheet.RepeatedHeadRows = 1;
    }
}

// The plain and the shaded form of a data row, for the styles the streamed rows carry.
QList<std::shared_ptr<ExcelExporterRow>> sampleRows(const Options &options, int numbers,
                                                   const std::shared_ptr<ExcelExporterStyle> &shade)
{
    QList<std::shared_ptr<ExcelExporterRow>> samples;
    // One pass without shading, two with it: first the plain row, then the shaded one.
    for (int shaded = 0; shaded <= (shade ? 1 : 0); ++shaded) {
        auto row = std::make_shared<ExcelExporterRow>();
        // Must equal the number of cells drawingRow fills: with row numbers and six numbers, 2 + 1
        // + 6 = 9.
        const int cells = (options.rowNumbers ? 2 : 1) + 1 + numbers;
        for (int column = 1; column <= cells; ++column)
            if (shaded)
                row->Cell(column)->setStyle(shade);
            else
                row->Cell(column);
        samples.append(row);
    }
    return samples;
}

} // namespace

Result Build(Database &db, const Options &options)
{
    Result result;
    const std::optional<TableInfo> table = GetTableInfo(db, options.lotteryName, &result.error);
    if (!table) {
        // GetTableInfo gives a reason with each of its own refusals. If it ended in another way,
        // this general message makes sure that a null workbook still comes with an error.
        if (result.error.isEmpty())
            result.error =
                QStringLiteral("The lottery \"%1\" could not be looked up.").arg(options.lotteryName);
        return result;
    }
    QString problem;
    // SQL cannot bind a table name as a parameter, so it goes into the query text in quoted form.
    // An empty result means the name cannot be used.
    const QString quoted = Schema::QuotedToRead(db, table->TableName, &problem);
    if (quoted.isEmpty()) {
        result.error = Schema::NotReadMessage(options.lotteryName, table->TableName, problem);
        return result;
    }
    // Shared because two callbacks need it after Build has returned, and std::function requires
    // captures that can be copied.
    auto stream = std::make_shared<DrawingStream>();
    // Opened ahead of both queries, so the count and the rows describe the same state of the
    // table.
    stream->snapshot = std::make_unique<ReadSnapshot>(db);
    const auto count = stream->snapshot->isOpen()
                           ? db.SQLSelect(QStringLiteral("SELECT count(*) AS DRAWINGS FROM ") + quoted)
                           : nullptr;
    if (count)
        stream->drawings = Statement::Prepare(
            db, QStringLiteral("SELECT * FROM ") + quoted + QStringLiteral(" ORDER BY drawdate DESC"));
    // A snapshot that did not open leaves `count` null, and a null count leaves the statement
    // unprepared, so this one test covers all three failures.
    if (!count || !stream->drawings) {
        result.error = readFailure(options.lotteryName, db.ErrorMessage());
        return result;
    }
    const int numbers = std::max(0, table->NumbersDrawn);
    // The two extra columns are date and time: a lottery that draws six numbers needs at least
    // eight.
    if (stream->drawings->ColumnCount() < numbers + 2) {
        result.error =
            QStringLiteral("The drawing table of \"%1\" holds fewer number columns than the lottery "
                           "draws (%2). Nothing was exported.")
                .arg(options.lotteryName)
                .arg(table->NumbersDrawn);
        return result;
    }
    result.drawings = count->Field(QStringLiteral("DRAWINGS")).toLongLong();

    // Made only after every check has passed, so each refusal above returns a null workbook.
    result.workbook = NewExportWorkbook(options.lotteryName, options.moment);
    const auto sheet = result.workbook->Sheet(1);
    layOutSheet(*sheet, options, *table);
    const std::shared_ptr<ExcelExporterStyle> shade = ShadingStyle(options.shading);
    ExcelExporterSheet::RowStream rows;
    rows.count = result.drawings;
    rows.samples = sampleRows(options, numbers, shade);
    // Called while the workbook is saved, after Build has returned, so the locals are captured by
    // value. `db` is held by reference and has to outlive the workbook.
    rows.next = [stream, options, numbers, shade, &db]() -> std::shared_ptr<ExcelExporterRow> {
        switch (stream->drawings->Next()) {
        case Statement::Step::Row:
            return drawingRow(options, numbers, *stream->drawings, ++stream->made, shade);
        case Statement::Step::Failed:
            stream->failure = db.ErrorMessage();
            break;
        case Statement::Step::Done:
            break;
        }
        // Null ends the rows both at the last drawing and after a failed read; rows.failure tells
        // the two apart.
        return nullptr;
    };
    const QString lottery = options.lotteryName;
    rows.failure = [stream, lottery] {
        return stream->failure.isEmpty() ? QString() : readFailure(lottery, stream->failure);
    };
    sheet->StreamRows(std::move(rows));
    return result;
}

// The workbook in the returned result is null after a successful save too, so callers must judge
// by `error`.
Result Save(Database &db, const Options &options, const QString &path,
            std::function<void(qint64 written, qint64 total)> rowsWritten)
{
    Result result = Build(db, options);
    if (!result.workbook)
        return result;
    // Set before the save starts, as it reports progress during it.
    result.workbook->RowsWritten = std::move(rowsWritten);
    if (!result.workbook->Save(path))
        result.error = ExportSaveFailure(path, result.workbook->errorString());
    // Read before the reset below, which destroys the workbook that knows the count.
    result.worksheets = result.workbook->WorksheetsWritten();
    result.workbook.reset(); // its statement ends with it, before the connection may
    return result;
}

} // namespace DrawingsWorkbook
