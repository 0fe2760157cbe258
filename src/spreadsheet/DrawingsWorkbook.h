#pragma once

#include "spreadsheet/ExportWorkbook.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

class Database;
class ExcelExporterWorkbook;
class RecordSet;

// A lottery's whole drawing history as a workbook: one sheet named after the lottery, newest
// drawing first, with an optional header row, row-number column and shading of alternate
// rows. The dates take the form that settings.ExcelDateStyle names.
namespace DrawingsWorkbook {

using Options = ExportOptions;

// The lottery's row of LOTTERIES.
struct TableInfo
{
    QString TableName;
    int LotteryType = 0;
    int NumbersDrawn = 0;
};

struct Result
{
    std::unique_ptr<ExcelExporterWorkbook> workbook; // null when `error` says why not
    QString error;
    int drawings = 0;
};

// The file name the save dialog suggests: the lottery's name, `stamp` and ".xls" ("ABC
// (2017-05-04, 1432).xls"), with path separators and control characters in the name
// replaced, so that the name never points into another folder.
QString SuggestedFileName(const QString &lotteryName, const QString &stamp);

// LOTTERIES row of the lottery `name` (bound, so any name is safe); nothing when there is
// none or the query failed, with the reason in `error`.
std::optional<TableInfo> GetTableInfo(Database &db, const QString &name, QString *error);

// The workbook of the lottery's drawings, read from `db`. Refuses, with a message, a lottery
// that has no LOTTERIES row or an unusable table name, and a drawing table that cannot be
// read or holds fewer number columns than the lottery draws.
Result Build(Database &db, const Options &options);

// The workbook of drawings already read: `drawings` holds DRAWDATE, DRAWTIME and N1..Nk in
// its first k + 2 columns (k = table.NumbersDrawn), newest first.
std::unique_ptr<ExcelExporterWorkbook> Build(const Options &options, const TableInfo &table,
                                             const RecordSet &drawings);

} // namespace DrawingsWorkbook
