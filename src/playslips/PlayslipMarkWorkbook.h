#pragma once

#include "spreadsheet/ExportWorkbook.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class ExcelExporterWorkbook;

// The spreadsheet exports of the setup wizard's two mark lists, the special marks and the
// override list: one sheet named after the lottery with the list's own columns, the text
// columns as text and the positions as numbers, laid out by the spreadsheet settings
// (heading row, running-number column "#", colour of every other data row).
namespace PlayslipMarkWorkbook {

enum class Marks { Special, Overrides };

// A list as the wizard shows it: its column headings and its rows of cell texts.
struct MarkTable
{
    QStringList headings;
    QList<QStringList> rows;
};

using Options = ExportOptions;

// "<lottery> Playslip Special Marks.xls" or "<lottery> Playslip Overrides.xls", the lottery's
// name made safe for a file name.
QString SuggestedFileName(Marks marks, const QString &lotteryName);
QString SuccessMessage(Marks marks);

std::unique_ptr<ExcelExporterWorkbook> Build(Marks marks, const Options &options, const MarkTable &table);

} // namespace PlayslipMarkWorkbook
