#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class ExcelExporterWorkbook;
class QLocale;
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

// The list's workbook: one sheet named after options.lotteryName (going on in further
// worksheets, "Name (2)" and on, each with the header row again, when the rows pass what one
// worksheet holds), a header row of the headings (after "#") when options.headerRow, a
// row-number column when options.rowNumbers, every column source.columnWidth wide, every row
// fitting its height, odd data rows shaded when options.shading is 0 or more. Each cell is a Number when
// source.number reads it as one, else a String holding the text unchanged. The rows are read from `source` (a
// copy of it) as the workbook is saved, so a list of any length is never held twice: what the source reads
// must stay in place until then, and the workbook is saved once.
std::unique_ptr<ExcelExporterWorkbook> ListWorkbook(const ListSource &source, const ExportOptions &options);

// The Number text of a number in the plain form (an optional sign, digits, an optional decimal
// part, an optional exponent: "007" is 7, "1.0e+20" is 1e+20), or nothing for any other text.
// A number of more significant digits than a spreadsheet keeps (15: "9007199254740993") gets
// nothing too, and so does one past the range of a double: such a cell keeps its exact text.
std::optional<QString> PlainNumberText(const QString &text);

// The Number text of a cell as the screen shows it: a number in the user's form ("24,33" under
// de_DE, "1,234" under en_US) or in the plain form ("24.33"); nothing for any other text
// ("30-20-05", "4/2"), and for a text the two forms read as different numbers ("1.234" under
// de_DE), so that no cell ever holds a number other than the one its text shows.
std::optional<QString> ShownNumberText(const QString &text, const QLocale &locale);
