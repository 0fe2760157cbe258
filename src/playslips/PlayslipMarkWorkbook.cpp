/*
 * Builds a spreadsheet from a list of special marks or overrides, along with the file name and
 * success message that go with it. Build lays out an optional heading row and one row per mark,
 * and hands the workbook to the caller, who owns it; nothing is saved here. The kind of list
 * decides how many leading columns are text, and widths and cell types both follow from that.
 */
#include "playslips/PlayslipMarkWorkbook.h"

#include "core/CellHelpers.h"
#include "core/Folders.h"
#include "spreadsheet/ExcelExporterWorkbook.h"
#include "spreadsheet/ExportWorkbook.h"

namespace PlayslipMarkWorkbook {

namespace {

constexpr int kMarkNarrow = 50;
constexpr int kMarkNameWidth = 150;

// The leading list columns that hold text (names and keys); the rest are positions.
int textColumns(Marks marks)
{
    return marks == Marks::Special ? 1 : 2;
}

// The width of list column `column`: the mark's name, the last text column, is the wide one.
int columnWidth(Marks marks, int column)
{
    // For special marks column 0 is wide; for overrides column 0 holds the key and column 1 is the
    // wide name.
    return column == textColumns(marks) - 1 ? kMarkNameWidth : kMarkNarrow;
}

void setMarkCell(ExcelExporterRow &row, int column, const QString &text, bool number)
{
    const auto cell = row.Cell(column);
    cell->Text = text;
    // Typed as String, a name such as "007" keeps its zeros.
    cell->DataType = number ? QStringLiteral("Number") : QStringLiteral("String");
}

} // namespace

QString SuggestedFileName(Marks marks, const QString &lotteryName)
{
    return GlobalModule::SafeFileName(lotteryName) + (marks == Marks::Special
                                                          ? QStringLiteral(" Playslip Special Marks.xls")
                                                          : QStringLiteral(" Playslip Overrides.xls"));
}

QString SuccessMessage(Marks marks)
{
    return marks == Marks::Special ? QStringLiteral("Special Marks have been successfully exported.")
                                   : QStringLiteral("Overrides have been successfully exported.");
}

std::unique_ptr<ExcelExporterWorkbook> Build(Marks marks, const Options &options, const MarkTable &table)
{
    auto workbook = NewExportWorkbook(options.lotteryName, options.moment);
    const auto sheet = workbook->Sheet(1);
    const int columns = int(table.headings.size());
    // Every list column is shifted by this, leaving sheet column 1 to the row numbers when they
    // are wanted.
    const int first = options.rowNumbers ? 2 : 1; // sheet column of the list's first column

    if (options.headerRow) {
        if (options.rowNumbers)
            sheet->Column(1)->Width = kMarkNarrow;
        // Widths are set only together with the heading row.
        for (int k = 0; k < columns; ++k)
            sheet->Column(first + k)->Width = columnWidth(marks, k);
        auto heading = std::make_shared<ExcelExporterRow>();
        heading->AutoFitHeight = true;
        if (options.rowNumbers)
            setMarkCell(*heading, 1, QStringLiteral("#"), false);
        for (int k = 0; k < columns; ++k)
            setMarkCell(*heading, first + k, table.headings.at(k), false);
        sheet->AppendRow(heading);
    }

    int number = 0;
    for (const QStringList &cells : table.rows) {
        ++number;
        auto row = std::make_shared<ExcelExporterRow>();
        if (options.rowNumbers)
            setMarkCell(*row, 1, QString::number(number), true);
        for (int k = 0; k < columns; ++k) {
            const bool position = k >= textColumns(marks);
            // A row shorter than the headings gives empty text here, and cells beyond them are not
            // exported.
            const QString text = cells.value(k);
            setMarkCell(*row, first + k, position ? GlobalModule::PStr(text) : text, position);
        }
        // Counting starts at 1, so the first, third and fifth marks are shaded; a negative shading
        // means none.
        if (options.shading >= 0 && number % 2 == 1) {
            // Runs from sheet column 1 to include the row number: with three list columns and
            // numbers on, first is 2 and columns 1 to 4 are coloured.
            for (int column = 1; column < first + columns; ++column) {
                const auto style = row->Cell(column)->Style();
                style->HasBackColor = true;
                style->BackColor = GlobalModule::GetExcelColor(options.shading);
            }
        }
        sheet->AppendRow(row);
    }
    return workbook;
}

} // namespace PlayslipMarkWorkbook
