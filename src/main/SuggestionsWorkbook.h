#pragma once

#include "spreadsheet/ExportWorkbook.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

class ExcelExporterWorkbook;
struct Game;

// The suggestions of a run as a workbook: one sheet named after the lottery, one row per
// suggestion with its numbers (bonus numbers last, leading zeros gone) and the sixteen
// statistics of NumberSetStatistics::CalcStats, an optional header row, an optional
// row-number column "#" and the shading of every other suggestion, the first included.
namespace SuggestionsWorkbook {

using Options = ExportOptions;

// The name the save dialog suggests: "<lottery><stamp> Suggestions.xls".
QString SuggestedFileName(const QString &lotteryName, const QString &stamp);

// The row of one suggestion: its first GameNumbersPlayed numbers in plain form, each followed
// by a TAB (the bonus labels " BB:", " B1:", " B2:" read as separators; a missing number is
// "0"), then the sixteen statistics joined by TABs.
QString RowText(const Game &game, const QString &suggestion);

std::unique_ptr<ExcelExporterWorkbook> Build(const Options &options, const Game &game,
                                             const QStringList &suggestions);

} // namespace SuggestionsWorkbook
