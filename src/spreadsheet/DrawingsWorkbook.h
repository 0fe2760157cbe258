#pragma once

#include "spreadsheet/ExportWorkbook.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Database;
class ExcelExporterWorkbook;

// A lottery's whole drawing history as a workbook: one sheet named after the lottery, newest
// drawing first, with an optional header row, row-number column and shading of alternate
// rows; a history longer than one worksheet holds goes on in further worksheets, each with the
// header row again. The dates take the form that settings.ExcelDateStyle names. The drawings
// are read from the database while the workbook is written, a row at a time, so that a history
// of any length is never held whole, and from one read snapshot: the drawings as they stood
// when they were counted.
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
    // Null when `error` says why not. It reads its drawings from the database it was built on
    // as it is saved, so it is saved once, while that connection is open.
    std::unique_ptr<ExcelExporterWorkbook> workbook;
    QString error;
    qint64 drawings = 0;
    int worksheets = 0; // after Save: the worksheets the file holds
};

// The file name the save dialog suggests: the lottery's name, `stamp` and ".xls" ("ABC
// (2017-05-04, 1432).xls"), with path separators and control characters in the name
// replaced, so that the name never points into another folder.
QString SuggestedFileName(const QString &lotteryName, const QString &stamp);

// LOTTERIES row of the lottery `name` (bound, so any name is safe); nothing when there is
// none or the query failed, with the reason in `error`.
std::optional<TableInfo> GetTableInfo(Database &db, const QString &name, QString *error);

// The workbook of the lottery's drawings, to be read from `db` as it is saved; `db` keeps a
// read snapshot open until the workbook goes. Refuses, with
// a message, a lottery that has no LOTTERIES row or an unusable table name, and a drawing
// table that cannot be read or holds fewer number columns than the lottery draws.
Result Build(Database &db, const Options &options);

// Builds the workbook and writes it to `path`; `rowsWritten` is the workbook's RowsWritten
// (it may throw StopSignal to end the export). The file is replaced only by a whole
// workbook: after a failure or a stop it holds what it held before. `error` says why not.
Result Save(Database &db, const Options &options, const QString &path,
            std::function<void(qint64 written, qint64 total)> rowsWritten = {});

} // namespace DrawingsWorkbook
