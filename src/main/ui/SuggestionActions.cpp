/*
 * Carries out the output commands for a run: printing, copying, saving, exporting, queueing
 * playslips and the automatic save. The commands keep no state here and take what they put out
 * from the SuggestionContext they are given. Each command runs its body inside GlobalModule::Trap
 * under its own code. File errors come back as text and are turned into an exception by
 * fileFailure, so a body stops at the failed step and its success message is not shown.
 */
#include "main/ui/SuggestionActions.h"

#include "core/Connection.h"
#include "core/Dates.h"
#include "core/ErrorReporting.h"
#include "core/Features.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "core/RuntimeErrors.h"
#include "core/SuggestionOutput.h"
#include "core/SuggestionOutputPrint.h"
#include "engine/RunParameters.h"
#include "main/AutoSave.h"
#include "main/ParameterSheet.h"
#include "main/SuggestionContext.h"
#include "main/SuggestionsWorkbook.h"
#include "platform/Clock.h"
#include "platform/PageLayer.h"
#include "platform/Prompt.h"
#include "playslips/PrintQueue.h"
#include "spreadsheet/ExcelExporterWorkbook.h"

#include <QClipboard>
#include <QGuiApplication>

namespace SuggestionActions {

namespace {

// A file that could not be written ends the action as a runtime error of its own code.
[[noreturn]] void fileFailure(const QString &reason)
{
    // Throwing, not returning, is what leaves the Trap body of the calling command. A caller needs
    // no return after it.
    throw NilObjectException(reason.toStdString());
}

// Returns normally only when the text was written, so callers can announce success on their next
// line. With path "a.txt" and error "disk full" the failure reads "a.txt: disk full".
void write(const QString &path, const QString &text, bool append)
{
    QString error;
    if (!SuggestionOutput::WriteText(path, text, append, &error))
        fileFailure(path + QStringLiteral(": ") + error);
}

// `kind` picks the folder the dialog starts in, while `holds` goes into the file filter. They can
// differ: SaveAnalysis passes "Reports" for the first and "Analyses" for the second.
FileRequest textFileRequest(const QString &title, const QString &prompt, const QString &kind,
                            const QString &suggestedName, const QString &holds)
{
    FileRequest request;
    request.title = title;
    request.prompt = prompt;
    request.initialFolder = GlobalModule::DefLoc(kind);
    request.suggestedName = suggestedName;
    // The filter is built from the suggested name as well as from `holds`, and it is the single
    // filter offered.
    request.filters = QStringList{FileTypes::saveFilter(holds, suggestedName)};
    return request;
}

// Date and time come from one QDateTime, so a stamp taken around midnight cannot pair one day's
// date with the other day's time.
QString footerStamp(const QDateTime &moment)
{
    return GlobalModule::LongDate(moment.date()) + QStringLiteral(", ") +
           GlobalModule::LongTime(moment.time());
}

} // namespace

void PrintSuggestions(QWidget *, const SuggestionContext &context)
{
    GlobalModule::Trap("3C1", [&] {
        // Every footer shows the moment the user asked to print, not the moment of its page.
        const QString footer = footerStamp(Clock::now());
        PageLayer page;
        // When begin gives false the command ends without a message, and end() is not called: it
        // belongs to a page that was begun.
        if (!page.begin(PageLayer::PageSetup::Ask))
            return;
        SuggestionOutput::PrintList(page, context.game.GameName, context.nextDrawingDate, context.suggestions,
                                    footer);
        page.end();
    });
}

void PrintPlayslips(QWidget *, const SuggestionContext &context)
{
    GlobalModule::Trap("28F", [&] {
        // This test has to come before the write, which would otherwise put an empty list in the
        // queue.
        if (context.suggestions.isEmpty()) {
            Prompt::message(
                QStringLiteral("There is nothing to print.\n\nEnter numbers to print in the box."));
            return;
        }
        QString error;
        // The queue text is joined with a fixed "-", not with settings.SugNumSeparator as in copy
        // and save, so the user's choice of separator does not reach the queue.
        if (!PrintQueue::write(context.game.GameID, SuggestionOutput::ListText(context.suggestions, QStringLiteral("-")),
                               error))
            fileFailure(error);
        // Opened last, so the window does not appear when writing the queue has failed.
        Features::open(QStringLiteral("frmPrintPlayslip"));
    });
}

void ExportSuggestions(QWidget *, const SuggestionContext &context)
{
    GlobalModule::Trap("3CA", [&] {
        // Taken before the file dialog, so the time the user spends choosing a file does not shift
        // the moment given to the export options.
        const QDateTime moment = Clock::now();
        const QString lottery = context.game.GameName;
        const std::optional<QString> path =
            AskExportFile(SuggestionsWorkbook::SuggestedFileName(lottery, GlobalModule::GenDateStamp()));
        // Without a path the export ends silently, whereas the two save commands report that they
        // were cancelled.
        if (!path)
            return;

        const ExportOptions options = ExportOptionsFromSettings(lottery, moment);
        const auto workbook = SuggestionsWorkbook::Build(options, context.game, context.suggestions);
        // Save reports failure by its result. The reason is then read from the workbook itself,
        // which must still exist at that point.
        if (!workbook->Save(*path))
            fileFailure(*path + QStringLiteral(": ") + workbook->errorString());
        Prompt::message(
            QStringLiteral("Suggestions and statistics have been saved as a Microsoft Excel spreadsheet."));
    });
}

void CopySuggestions(const SuggestionContext &context)
{
    GlobalModule::Trap("110", [&] {
        // Same ListText call and separator as in SaveSuggestions, so pasted and saved suggestions
        // have the same form.
        QGuiApplication::clipboard()->setText(
            SuggestionOutput::ListText(context.suggestions, GlobalModule::settings.SugNumSeparator));
        GlobalModule::DisplayMinorMsg(
            QStringLiteral("The suggestions have been copied to the system clipboard."));
    });
}

void SaveSuggestions(QWidget *, const SuggestionContext &context)
{
    GlobalModule::Trap("2AF", [&] {
        const std::optional<QString> path = Prompt::get().saveFile(textFileRequest(
            QStringLiteral("Save Suggestions"), QStringLiteral("Save Suggestions As"),
            QStringLiteral("Suggestions"),
            SuggestionOutput::SuggestionsFileName(context.game.GameName, GlobalModule::GenDateStamp()),
            QStringLiteral("Suggestions")));
        if (!path) {
            GlobalModule::DisplayMinorMsg(QStringLiteral("Save suggestions cancelled."));
            return;
        }
        // Whether to append is looked up after the dialog has closed, and counts for this one
        // write.
        write(*path, SuggestionOutput::ListText(context.suggestions, GlobalModule::settings.SugNumSeparator),
              SuggestionOutput::AppendsOnConflict());
        GlobalModule::DisplayMinorMsg(QStringLiteral("Suggestions saved."));
    });
}

void CopyAnalysis(const SuggestionContext &context)
{
    GlobalModule::Trap("2A8", [&] {
        // The clipboard gets the analysis exactly as the context holds it, while SaveAnalysis
        // passes it through AnalysisFileText first.
        QGuiApplication::clipboard()->setText(context.analysis);
        GlobalModule::DisplayMinorMsg(
            QStringLiteral("The analysis have been copied to the system clipboard."));
    });
}

void SaveAnalysis(QWidget *, const SuggestionContext &context)
{
    GlobalModule::Trap("1FA", [&] {
        const std::optional<QString> path = Prompt::get().saveFile(textFileRequest(
            QStringLiteral("Save Analysis"), QStringLiteral("Save Analysis As"), QStringLiteral("Reports"),
            SuggestionOutput::AnalysisFileName(context.game.GameName, GlobalModule::GenDateStamp()),
            QStringLiteral("Analyses")));
        if (!path) {
            Prompt::message(QStringLiteral("Save analysis cancelled."));
            return;
        }
        write(*path, SuggestionOutput::AnalysisFileText(context.analysis), false);
        Prompt::message(QStringLiteral("Analysis saved."));
    });
}

void PrintParameters(QWidget *, const SuggestionContext &context, const RunParameters &parameters)
{
    GlobalModule::Trap("111", [&] {
        // The lottery's stored ranges and rejection list are read before any dialog, so a
        // failed read ends the command before a page is begun.
        const ParameterSheet::Sheet sheet = ParameterSheet::Build(
            context, parameters,
            ParameterSheet::ReadFilters(GlobalModule::Connection(), context.game.GameID, parameters));
        PageLayer page;
        // The sheet is already built here, so a false begin merely discards it.
        if (!page.begin(PageLayer::PageSetup::Ask))
            return;
        ParameterSheet::Print(page, sheet);
        page.end();
    });
}

bool AutoSave(const SuggestionContext &context)
{
    // The last argument is the result when the body fails; the body itself either returns true or
    // throws.
    return GlobalModule::Trap(
        "2B9",
        [&] {
            QString error;
            // The leading :: names the global AutoSave, which shares its name with this function.
            if (!::AutoSave::Save(context.game.GameName, context.suggestions, &error))
                fileFailure(error);
            return true;
        },
        false);
}

} // namespace SuggestionActions
