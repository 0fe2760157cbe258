/*
 * Turns suggestion texts into an in-memory workbook, which the caller receives and owns. RowText
 * makes one TAB-separated line of numbers and statistics from a suggestion, and Build splits that
 * line again to fill the cells of a row. Header and data rows share the same first column and
 * field count, which keeps each title above its values with or without row numbers.
 */
#include "main/SuggestionsWorkbook.h"

#include "core/CellHelpers.h"
#include "core/Dates.h"
#include "core/Folders.h"
#include "core/SuggestionOutput.h"
#include "main/Game.h"
#include "main/NumberSetStatistics.h"
#include "spreadsheet/ExcelExporterWorkbook.h"
#include "spreadsheet/ExportWorkbook.h"

#include <algorithm>

namespace SuggestionsWorkbook {

namespace {

constexpr int kWidth = 50;
// Has to match the number of statistics that CalcStats and CalcStatsHeadings deliver: fillCells
// drops texts beyond the field count and leaves missing ones empty.
constexpr int kStatistics = 16;

// Cells first .. first + fields - 1 of `row` get `texts` in order, a missing text empty.
void fillCells(ExcelExporterRow &row, int first, int fields, const QStringList &texts, const QString &type)
{
    for (int i = 0; i < fields; ++i) {
        const auto cell = row.Cell(first + i);
        cell->Text = texts.value(i);
        cell->DataType = type;
    }
}

} // namespace

QString SuggestedFileName(const QString &lotteryName, const QString &stamp)
{
    return GlobalModule::SafeFileName(lotteryName) + stamp + QStringLiteral(" Suggestions.xls");
}

QString RowText(const Game &game, const QString &suggestion)
{
    QString text = suggestion;
    // The labels become separators, so "3-12 BB:7" turns into "3-12-7" and splits into three
    // fields with the bonus number last.
    for (const QLatin1String label : {QLatin1String(" BB:"), QLatin1String(" B1:"), QLatin1String(" B2:")}) {
        const qsizetype at = text.indexOf(label);
        if (at >= 0)
            text.replace(at, label.size(), QStringLiteral("-"));
    }
    const QStringList fields = text.split(u'-');
    QString row;
    for (int j = 0; j < game.GameNumbersPlayed; ++j)
        row += GlobalModule::PStr(fields.value(j)) + u'\t';
    // The row already ends in a TAB when it has numbers, so the statistics follow without a
    // further separator.
    return row + NumberSetStatistics::CalcStats(game, row);
}

std::unique_ptr<ExcelExporterWorkbook> Build(const Options &options, const Game &game,
                                             const QStringList &suggestions)
{
    auto workbook = NewExportWorkbook(options.lotteryName, options.moment);
    const auto sheet = workbook->Sheet(1);

    const int numbers = std::max(0, game.GameNumbersPlayed);
    const int fields = numbers + kStatistics;
    // Five numbers make 21 fields; with row numbers they start in column 2 and the sheet has 22
    // columns, without them they start in column 1 and it has 21.
    const int first = options.rowNumbers ? 2 : 1; // column of the first number
    const int columns = fields + first - 1;
    for (int column = 1; column <= columns; ++column)
        sheet->Column(column)->Width = kWidth;

    if (options.headerRow) {
        auto row = std::make_shared<ExcelExporterRow>();
        row->AutoFitHeight = true;
        if (options.rowNumbers)
            row->Cell(1)->Text = QStringLiteral("#");
        // Splitting an empty text would yield one empty title and shift the statistics headings by
        // a column, so number titles are added only when there are numbers.
        QStringList titles;
        if (numbers > 0)
            titles = GlobalModule::GetHeaderString(numbers, game.GameType, 1).split(u'\t');
        titles += NumberSetStatistics::CalcStatsHeadings();
        fillCells(*row, first, fields, titles, QStringLiteral("String"));
        sheet->AppendRow(row);
        sheet->RepeatedHeadRows = 1; // again on each further worksheet of a very long list
    }

    const std::shared_ptr<ExcelExporterStyle> shade = ShadingStyle(options.shading);

    int i = 0;
    for (const QString &suggestion : suggestions) {
        ++i;
        auto row = std::make_shared<ExcelExporterRow>();
        row->AutoFitHeight = true;
        if (options.rowNumbers) {
            row->Cell(1)->Text = QString::number(i);
            row->Cell(1)->DataType = QStringLiteral("Number");
        }
        fillCells(*row, first, fields, RowText(game, suggestion).split(u'\t'), QStringLiteral("Number"));
        // The count starts at 1, so rows 1, 3 and 5 are shaded, row-number cell included. A null
        // style means no shading.
        if (shade && i % 2 == 1)
            for (int column = 1; column <= columns; ++column)
                row->Cell(column)->setStyle(shade);
        sheet->AppendRow(row);
    }
    return workbook;
}

} // namespace SuggestionsWorkbook
