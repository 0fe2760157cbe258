#pragma once

#include <QString>

#include <functional>
#include <memory>

class ExcelExporterWorkbook;
struct ExportOptions;
struct SqlResultSnapshot;

// What the SQL window's Save, Copy and Export hand on: the result list as it is displayed
// (its columns, and its rows in the order the user sorted them), taken as a snapshot so that
// a worker can write it while the window goes on.
namespace SqlResultOutput {

// The recordset text: the headings joined by TAB, then one line per row, its cells joined by
// TAB, every line ended by "\n". Cells go in unchanged.
QString RecordsetText(const SqlResultSnapshot &rows);

// The result workbook: one sheet, a header row of the headings (and "#") when
// options.headerRow, a row-number column when options.rowNumbers, every column 50 wide, every
// row fitting its height, odd data rows shaded when options.shading is 0 or more; rows past
// what one worksheet holds go on in further worksheets. A cell SQLite gave as an INTEGER or a
// REAL is a Number in the plain form (PlainNumberText: "1.0e+20" is 1e+20); a TEXT (even
// "1e3" or "007"), a NULL, a BLOB and a number of more digits than a spreadsheet keeps are a
// String of the text unchanged.
// It keeps `rows` (shared) and reads them as it is saved, once.
std::unique_ptr<ExcelExporterWorkbook> Workbook(std::shared_ptr<const SqlResultSnapshot> rows,
                                                const ExportOptions &options);

// The share of a save done, 0 to 100; it may throw StopSignal to end the save, which then
// leaves the file as it was.
using Progress = std::function<void(int percent)>;

// Writes the recordset text, or the workbook, to `path`, a slice of rows at a time, replacing
// the file only once it is whole. Empty when written, else why not; `worksheets`, when given,
// gets the worksheets the workbook holds.
QString SaveText(const SqlResultSnapshot &rows, const QString &path, const Progress &progress);
QString SaveWorkbook(std::shared_ptr<const SqlResultSnapshot> rows, const ExportOptions &options,
                     const QString &path, const Progress &progress, int *worksheets = nullptr);

} // namespace SqlResultOutput
