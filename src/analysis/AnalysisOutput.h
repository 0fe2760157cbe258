#pragma once

#include "analysis/CellNumbers.h"
#include "analysis/PackedRows.h"
#include "spreadsheet/ExportWorkbook.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ExcelExporterWorkbook;
struct ListSource;

// What the Vistrel window's Save, Copy and Export hand on: one of its lists as it shows it,
// its headings and its rows in their current order, with the numbers its cells hold beside
// their texts.
struct AnalysisTable
{
    QStringList headings;
    PackedRows rows;
};

namespace AnalysisOutput {

// The text of the first `columns` columns: the headings joined by TAB, then one line per row,
// its cells joined by TAB, every line ended by "\n". Headings and cells go in unchanged; a
// missing cell is an empty field. The file and the clipboard get the same text.
QString ListText(const AnalysisTable &table, int columns);

// The workbook of the whole table as the spreadsheet settings lay it out (ListWorkbook). A cell
// that holds a number of its own is a Number holding it, whatever its text; one that holds
// none but reads whole as a number as the user's locale writes it ("1,234.500", "7", ".250")
// is a Number holding that value; any other text is a String. The workbook keeps a copy of the
// table for its rows, which it reads as it is saved (once).
std::unique_ptr<ExcelExporterWorkbook> Workbook(const AnalysisTable &table, const ExportOptions &options);

// Writes the workbook of `table` (as Workbook lays it out) to `path`, telling `progress` the
// percentage of the rows written as it goes, each row made as it is written. `progress` may
// throw (a StopSignal) to end the export: the file then keeps what it held before. Empty when
// the file is written, else why it could not be; `worksheets`, when given, gets the worksheets
// the file holds.
QString SaveWorkbook(const AnalysisTable &table, const ExportOptions &options, const QString &path,
                     const std::function<void(int percent)> &progress, int *worksheets = nullptr);

// The table as the list writers read it, for a caller that lays the workbook out otherwise
// (column widths, bold headings, columns kept as text). It refers to `table`, which must
// outlive it.
ListSource Source(const AnalysisTable &table);

// The names the save dialogs suggest. `stamp` is GenDateStamp's " (YYYY-MM-DD, HHMM)".
QString ReportFileName(const QString &lotteryName, const QString &chartName); // "<lottery> <chart>.txt"
QString GraphFileName(const QString &lotteryName, const QString &chartName);  // "<lottery> <chart>"
QString DataExportName(const QString &lotteryName, const QString &stamp);     // "… Data Display.xls"
QString SummaryExportName(const QString &lotteryName, const QString &stamp);  // "… Summary Display.xls"
QString FrequencyFileName(const QString &lotteryName,
                          bool summary); // "… Frequency Distribution[ Summary].txt"

// `name` when `folder` holds no file of that name, else the name with " 2", " 3" … before
// its extension, the first that is free: two exports within one minute, whose stamps agree,
// are offered two names.
QString FreeFileName(const QString &folder, const QString &name);

} // namespace AnalysisOutput
