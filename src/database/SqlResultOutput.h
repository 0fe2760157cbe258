#pragma once

#include <QDateTime>
#include <QString>

#include <memory>

class ExcelExporterWorkbook;
class QAbstractItemModel;
struct ExportOptions;

// What the SQL window's Save, Copy and Export hand on: the result list as it is displayed
// (its columns, and its rows in the order the user sorted them).
namespace SqlResultOutput {

// The recordset text: the headings joined by TAB, then one line per row, its cells joined by
// TAB, every line ended by "\n". Cells go in unchanged.
QString RecordsetText(const QAbstractItemModel &model);

// The result workbook: one sheet, a header row of the headings (and "#") when
// options.headerRow, a row-number column when options.rowNumbers, every column 50 wide, every
// row fitting its height, odd data rows shaded when options.shading is 0 or more. A cell whose
// text is a number (an optional sign, digits, an optional decimal part) is a Number in its
// canonical form ("007" is 7); any other text is a String. The workbook reads `model` as it is
// saved: the model must outlive that.
std::unique_ptr<ExcelExporterWorkbook> Workbook(const QAbstractItemModel &model,
                                                const ExportOptions &options);

} // namespace SqlResultOutput
