/*
 * Turns a list into TAB-separated text or a workbook and has the user choose the file. For a text
 * report, the results of AskTextFile, RowsText and AppendsOnConflict fit the parameters of
 * SaveText, while ExportList does the dialog, the writing and the confirmation in one call. Both
 * ways take the rows in the order shown, and a failed write brings a message in place of the
 * confirmation.
 */
#include "analysis/ui/ReportViews.h"

#include "analysis/AnalysisOutput.h"
#include "analysis/ui/AnalysisList.h"
#include "core/ErrorReporting.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "core/GlobalModule.h"
#include "info/TextFiles.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"
#include "spreadsheet/ExcelExporterWorkbook.h"
#include "spreadsheet/ExportWorkbook.h"
#include "spreadsheet/ListOutput.h"

#include <QDir>

namespace ReportViews {

// Rows (1, a) and (2, b) give "1\ta\n2\tb\n"; a list without rows gives an empty text.
QString RowsText(const AnalysisList &list)
{
    QString text;
    for (const QStringList &row : list.shownRows())
        text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

bool AppendsOnConflict()
{
    // The comparison is exact, capitals included; any other value answers false.
    return GlobalModule::settings.Conflict == QLatin1String("APPEND");
}

std::optional<QString> AskTextFile(const QString &title, const QString &prompt, const QString &folder,
                                   const QString &suggestedName)
{
    FileRequest request;
    request.title = title;
    request.prompt = prompt;
    request.initialFolder = folder;
    request.suggestedName = GlobalModule::SafeFileName(suggestedName);
    request.filters = QStringList{FileTypes::filter(QStringLiteral("text/plain"))};
    return Prompt::get().saveFile(request);
}

bool SaveText(const QString &path, const QString &text, bool append, const QString &done)
{
    // An empty answer means the file was written; any other text is the reason and is shown as it
    // is.
    const QString failure = TextFiles::Write(path, text, append);
    if (!failure.isEmpty()) {
        Prompt::message(failure);
        return false;
    }
    GlobalModule::DisplayMinorMsg(done);
    return true;
}

void ExportList(const AnalysisList &list, const QString &lotteryName, const QString &suggestedName, int width,
                const QList<int> &numberColumns, const QString &done)
{
    ExportOptions options;
    options.lotteryName = lotteryName;
    options.moment = Clock::now();
    options.headerRow = true;
    options.rowNumbers = false;
    options.shading = GlobalModule::settings.ExcelCol;
    FileRequest request;
    request.title = QStringLiteral("Export Report");
    request.prompt = QStringLiteral("Export Report As Spreadsheet");
    request.initialFolder = GlobalModule::GetDefFileLoc(QStringLiteral("Spreadsheets"));
    request.suggestedName = GlobalModule::SafeFileName(suggestedName);
    request.filters = QStringList{FileTypes::filter(QStringLiteral("Excel"))};
    const std::optional<QString> path = Prompt::get().saveFile(request);
    // A cancelled dialog ends here without a message, before the list's rows are gathered.
    if (!path)
        return;
    // Held in a named local so that it lives as long as the source made from it.
    const AnalysisTable table = list.table();
    ListSource source = AnalysisOutput::Source(table);
    source.columnWidth = width;
    source.boldHeadings = true;
    // Captures the caller's list by reference, so `source` must not be kept beyond this call.
    source.numeric = [&numberColumns](int column) { return numberColumns.contains(column); };
    const auto workbook = ListWorkbook(source, options);
    if (!workbook->Save(*path)) {
        Prompt::message(ExportSaveFailure(*path, workbook->errorString()));
        return;
    }
    // The number of worksheets is asked for only after Save has succeeded.
    GlobalModule::DisplayMinorMsg(WithWorksheetCount(done, workbook->WorksheetsWritten()));
}

} // namespace ReportViews
