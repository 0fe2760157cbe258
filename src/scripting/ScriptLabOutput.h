#pragma once

#include <QString>

#include <memory>

class ExcelExporterWorkbook;
class ScriptGrid;
class ScriptPicture;
struct ExportOptions;

// What the laboratory makes of a script's grid and picture: the grid as a text report and as a
// workbook, the picture as an image file. The window's Save and Export buttons call the three
// commands, each of which asks for the file, writes it and says how that went (Cancel ends
// quietly; a failed write names the system's reason and leaves an older file whole).
namespace ScriptLabOutput {

// The report: the headings joined by TAB, then one line per row with its cells joined by TAB,
// every line ended by the line end; texts go in unchanged.
QString GridReportText(const ScriptGrid &grid);

// The workbook of one sheet, "Script Grid": a header row and column widths when
// options.headerRow, a row-number column when options.rowNumbers, odd data rows shaded when
// options.shading >= 0; rows past what one worksheet holds go on in further worksheets. Column
// 0 goes out as text; a cell of another column is a Number when its whole text is a number as
// the grid shows it, in the user's form or the plain one (ShownNumberText), else text as it
// stands. The workbook reads the grid as it is saved: `grid` must outlive that.
std::unique_ptr<ExcelExporterWorkbook> GridWorkbook(const ScriptGrid &grid, const ExportOptions &options);

// Save on the Grid tab: "Script Lab report.txt" in the Reports folder.
void SaveGridReport(const ScriptGrid &grid);
// Export on the Grid tab: "Script Grid.xls" in the Spreadsheets folder, laid out by the
// user's spreadsheet settings.
void ExportGrid(const ScriptGrid &grid);
// Save on the Graphics tab: the picture in the format its file name's extension names
// (PNG, JPEG or BMP) in the Graphs folder; nothing without a picture.
void SaveGraphics(const ScriptPicture *picture);

} // namespace ScriptLabOutput
