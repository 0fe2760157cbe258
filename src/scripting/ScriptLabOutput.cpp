/*
 * Turns a script's grid into a text report or a workbook, and its picture into an image file.
 * Report and workbook read the grid through the same set of callbacks, so both start from the same
 * headings and cells. The commands run inside GlobalModule::Trap, and the grid export and the
 * picture save ask for a path before they produce anything.
 */
#include "scripting/ScriptLabOutput.h"

#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/TextReportSave.h"
#include "platform/PictureFile.h"
#include "platform/Prompt.h"
#include "scripting/ScriptGrid.h"
#include "scripting/ScriptPicture.h"
#include "spreadsheet/ExcelExporterWorkbook.h"
#include "spreadsheet/ExportWorkbook.h"
#include "spreadsheet/ListOutput.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>

namespace ScriptLabOutput {

namespace {

// The callbacks hold a reference to the grid, not a copy of its cells: the source must not be used
// once the grid is gone, and a cell changed in between is read with its new text.
ListSource gridSource(const ScriptGrid &grid)
{
    ListSource source;
    source.rows = grid.rowCount();
    source.columns = grid.columnCount();
    source.heading = [&grid](int column) { return grid.heading(column); };
    source.cell = [&grid](int row, int column) { return grid.cell(row, column); };
    // A cell is read as the grid shows it, a script's Format writing the user's number form
    // ("24,33" under de_DE) and its Str the plain one; a text that is no number stays text.
    source.number = [locale = QLocale()](int, int, const QString &text) {
        return ShownNumberText(text, locale);
    };
    // Column 0 gives false, so a text such as "007" keeps its zeros there; from column 1 on, cells
    // may become numbers.
    source.numeric = [](int column) { return column > 0; };
    return source;
}

} // namespace

QString GridReportText(const ScriptGrid &grid)
{
    return ListText(gridSource(grid));
}

std::unique_ptr<ExcelExporterWorkbook> GridWorkbook(const ScriptGrid &grid, const ExportOptions &options)
{
    ListSource source = gridSource(grid);
    // Without a header row the columns keep the spreadsheet's own width.
    source.columnWidth = options.headerRow ? 50 : 0;
    return ListWorkbook(source, options);
}

void SaveGridReport(const ScriptGrid &grid)
{
    GlobalModule::Trap("429", [&] {
        TextReportSave save;
        save.title = QStringLiteral("Save Report");
        save.prompt = QStringLiteral("Export Report As");
        save.suggestedName = QStringLiteral("Script Lab report.txt");
        save.noun = QStringLiteral("report");
        save.saved = QStringLiteral("Report has been successfully saved.");
        save.initialFolder = GlobalModule::GetDefFileLoc(QStringLiteral("Reports"));
        // Drops the last character, which belongs to the line end closing the last line; the
        // heading line is there even without rows, so there is something to chop.
        SaveTextReport(save, GridReportText(grid).chopped(1));
    });
}

void ExportGrid(const ScriptGrid &grid)
{
    GlobalModule::Trap(
        "3DB",
        [&] {
            // Taken before the file dialog opens, so the time spent choosing a file does not shift
            // the moment handed to the export options.
            const QDateTime moment = QDateTime::currentDateTime();
            const std::optional<QString> path = AskExportFile(QStringLiteral("Script Grid.xls"));
            if (!path || path->isEmpty())
                return;
            const auto workbook =
                GridWorkbook(grid, ExportOptionsFromSettings(QStringLiteral("Script Grid"), moment));
            if (!workbook->Save(*path)) {
                Prompt::message(ExportSaveFailure(*path, workbook->errorString()));
                return;
            }
            Prompt::message(WithWorksheetCount(QStringLiteral("The grid has been successfully exported."),
                                               workbook->WorksheetsWritten()));
        },
        false);
}

void SaveGraphics(const ScriptPicture *picture)
{
    GlobalModule::Trap(
        "43A",
        [&] {
            // Checked before the dialog, so nobody is asked for a file when there is nothing to
            // write.
            if (!picture)
                return;
            FileRequest request;
            request.title = QStringLiteral("Save Graphics");
            request.prompt = QStringLiteral("Save Graphics As");
            request.initialFolder = GlobalModule::DefLoc(QStringLiteral("Graphs"));
            request.filters = PictureFileFilters();
            const std::optional<QString> chosen = Prompt::get().saveFile(request);
            if (!chosen || chosen->isEmpty())
                return;
            QString path = *chosen;
            // An empty reason means success; any other text goes into the message and skips the
            // success note below.
            if (const QString reason = SavePictureFile(picture->image(), path); !reason.isEmpty()) {
                Prompt::message(QStringLiteral("The graphics could not be saved to \"%1\": %2")
                                    .arg(QDir::toNativeSeparators(path), reason));
                return;
            }
            GlobalModule::DisplayMinorMsg(QStringLiteral("The graphics was saved."));
        },
        false);
}

} // namespace ScriptLabOutput
