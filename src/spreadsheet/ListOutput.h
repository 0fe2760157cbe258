#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class ExcelExporterWorkbook;
struct ExportOptions;

// A list of a window (a result list, an analysis display) as it is shown: its headings and
// its rows of cell texts, in the order shown.
struct ListSource
{
    int rows = 0;
    int columns = 0;
    std::function<QString(int column)> heading;
    std::function<QString(int row, int column)> cell;
    // The text a Number cell holds for the cell at `row`, `column` whose text is `text`, or
    // nothing when the cell is no number.
    std::function<std::optional<QString>(int row, int column, const QString &text)> number;
    // Columns it answers false for hold Strings whatever their text; when unset, any column may.
    std::function<bool(int column)> numeric;
    int columnWidth = 50;      // points, every column; 0 keeps the spreadsheet's own width
    bool boldHeadings = false; // the header row in a bold font
};

// The list's text, as a file and the clipboard take it: the headings joined by TAB, then one
// line per row, its cells joined by TAB, every line ended by "\n". Texts go in unchanged.
QString ListText(const ListSource &source);

// The list's workbook: one sheet named after options.lotteryName, a header row of the
// headings (after "#") when options.headerRow, a row-number column when options.rowNumbers,
// every column source.columnWidth wide, every row fitting its height, odd data rows shaded when
// options.shading is 0 or more. Each cell is a Number when source.number reads it as one,
// else a String holding the text unchanged. The rows are read from `source` (a copy of it) as
// the workbook is saved, so a list of any length is never held twice: what the source reads
// must stay in place until then, and the workbook is saved once.
std::unique_ptr<ExcelExporterWorkbook> ListWorkbook(const ListSource &source, const ExportOptions &options);

// The canonical text of a plain number (an optional sign, digits, an optional decimal part:
// "007" is 7), or nothing for any other text.
std::optional<QString> PlainNumberText(const QString &text);
