/*
 * Gives spreadsheet exports their common frame: options gathered from the settings, the question
 * where to save, a workbook with header and footer in place, and the wording of the closing
 * messages. ListWorkbook starts from NewExportWorkbook, fills its rows through SetExportCell and
 * puts the one ShadingStyle object on its odd rows. Nothing here keeps state between calls; what
 * the user chose is read from GlobalModule.
 */
#include "spreadsheet/ExportWorkbook.h"

#include "core/CellHelpers.h"
#include "core/Dates.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "core/GlobalModule.h"
#include "platform/Prompt.h"
#include "spreadsheet/ExcelExporterWorkbook.h"

#include <QDir>
#include <QLocale>

std::unique_ptr<ExcelExporterWorkbook> NewExportWorkbook(const QString &subject, const QDateTime &moment)
{
    auto workbook = std::make_unique<ExcelExporterWorkbook>();
    workbook->Author = QStringLiteral("Quorvane v8");
    workbook->Company = QStringLiteral("Tessarine");
    workbook->CreatedDate = moment;
    const auto sheet = workbook->Sheet(1);
    sheet->Name = subject;
    // The subject is free text, so its ampersands are doubled ("A & B" becomes "A && B"). The page
    // macros below are joined in as they are, since doubling an ampersand in them would print the
    // code instead of the number.
    sheet->HeaderLeft = ExcelExporterSheet::PlainHeaderText(subject);
    sheet->HeaderRight = QStringLiteral("Page ") + ExcelExporterSheet::PageNumberMacro() +
                         QStringLiteral(" of ") + ExcelExporterSheet::PageCountMacro();
    sheet->FooterLeft = ExcelExporterSheet::PlainHeaderText(
        GlobalModule::LongDate(moment.date()) + QStringLiteral(", ") + GlobalModule::LongTime(moment.time()));
    sheet->FooterRight = QStringLiteral("Quorvane");
    return workbook;
}

std::shared_ptr<ExcelExporterStyle> ShadingStyle(int shading)
{
    // 0 is a valid palette index, so only negative values mean no shading. ListWorkbook tests the
    // null to leave out its shaded sample row.
    if (shading < 0)
        return nullptr;
    auto shade = std::make_shared<ExcelExporterStyle>(0);
    shade->HasBackColor = true;
    shade->BackColor = GlobalModule::GetExcelColor(shading);
    return shade;
}

void SetExportCell(ExcelExporterRow &row, int column, const QString &text, bool number)
{
    const auto cell = row.Cell(column);
    cell->Text = text;
    // The text is not checked here, so the caller must pass one already in Number form. Passing
    // false leaves the cell's type as it was and does not turn a Number back into a String.
    if (number)
        cell->DataType = QStringLiteral("Number");
}

QString WithWorksheetCount(const QString &message, int worksheets)
{
    if (worksheets <= 1)
        return message;
    // The arg calls bind to the literal alone, before the joining, so a "%1" inside `message`
    // stays untouched.
    return message + QStringLiteral("\n\nThe rows fill %1 worksheets of at most %2 rows each.")
                         .arg(worksheets)
                         .arg(QLocale().toString(ExcelExporterWorkbook::MostRowsPerWorksheet));
}

QString ExportSaveFailure(const QString &path, const QString &reason)
{
    // Both values go in with one arg call: with two chained calls, a "%2" within the path would be
    // replaced by the reason.
    return QStringLiteral("The spreadsheet could not be written to \"%1\":\n\n%2")
        .arg(QDir::toNativeSeparators(path), reason);
}

ExportOptions ExportOptionsFromSettings(const QString &lotteryName, const QDateTime &moment)
{
    ExportOptions options;
    options.lotteryName = lotteryName;
    options.moment = moment;
    options.headerRow = GlobalModule::settings.ExcelRows;
    options.rowNumbers = GlobalModule::settings.ExcelColumns;
    options.shading = GlobalModule::settings.ExcelCol;
    return options;
}

std::optional<QString> AskExportFile(const QString &suggestedName)
{
    FileRequest request;
    request.title = QStringLiteral("Export as Microsoft Excel spreadsheet");
    request.prompt = request.title;
    request.initialFolder = GlobalModule::GetDefFileLoc(QStringLiteral("Spreadsheets"));
    request.suggestedName = suggestedName;
    request.filters = QStringList{FileTypes::filter(QStringLiteral("Excel"))};
    return Prompt::get().saveFile(request);
}
