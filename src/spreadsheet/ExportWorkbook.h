#pragma once

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

class ExcelExporterRow;
class ExcelExporterStyle;
class ExcelExporterWorkbook;

// What every spreadsheet export is laid out by: the subject that names its sheet, its moment
// and the user's three spreadsheet settings.
struct ExportOptions
{
    QString lotteryName;
    QDateTime moment;       // the export's moment: creation date and footer
    bool headerRow = true;  // settings.ExcelRows
    bool rowNumbers = true; // settings.ExcelColumns
    int shading = 4;        // settings.ExcelCol: palette index, or below 0 for none
};

// The options of an export of `lotteryName` now, as the user's settings lay it out.
ExportOptions ExportOptionsFromSettings(const QString &lotteryName, const QDateTime &moment);

// Asks where to save a workbook, offering `suggestedName` in the folder for "Spreadsheets";
// nothing when the user cancelled.
std::optional<QString> AskExportFile(const QString &suggestedName);

// Every spreadsheet export of the program starts from the same workbook: author
// "Quorvane v8", company "Tessarine", created at the export's moment, and one sheet named
// after the exported subject with the subject at the left of its header, "Page n of m" at
// the right, the moment at the left of its footer and "Quorvane" at the right.
std::unique_ptr<ExcelExporterWorkbook> NewExportWorkbook(const QString &subject, const QDateTime &moment);

// The one style of every shaded cell of an export (the file would share it anyway): a solid
// background of the palette colour `shading`; null when `shading` is below 0 (no shading).
std::shared_ptr<ExcelExporterStyle> ShadingStyle(int shading);

// Sets cell `column` of `row` to `text`, of type "Number" when `number`, else the default String.
void SetExportCell(ExcelExporterRow &row, int column, const QString &text, bool number);

// `message`, what an export says when its file is whole, followed by the count of worksheets
// when its rows went on past the first (a worksheet holds at most
// ExcelExporterWorkbook::MostRowsPerWorksheet rows).
QString WithWorksheetCount(const QString &message, int worksheets);

// The message an export shows when its workbook could not be written to `path`, with the
// writer's `reason`; nothing was exported then.
QString ExportSaveFailure(const QString &path, const QString &reason);
