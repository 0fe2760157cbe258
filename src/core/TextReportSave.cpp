/*
 * Asks for a file, writes the report there and tells the user how it went; a cancelled dialog
 * returns before anything is written.
 */
#include "core/TextReportSave.h"

#include "core/ErrorReporting.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "platform/FileWrites.h"
#include "platform/Prompt.h"

#include <QDir>

void SaveTextReport(const TextReportSave &save, const QString &text)
{
    FileRequest request;
    request.title = save.title;
    request.prompt = save.prompt;
    request.suggestedName = save.suggestedName;
    request.filters = {FileTypes::filter(QStringLiteral("text/plain"))};
    request.initialFolder = save.initialFolder.isEmpty()
                                ? GlobalModule::DesktopOrCategoryFolder(QStringLiteral("Reports"))
                                : save.initialFolder;
    const std::optional<QString> path = Prompt::get().saveFile(request);
    if (!path || path->isEmpty())
        return;
    // An empty reason from SaveWhole means success.
    if (const QString reason = SaveWhole(*path, (text + u'\n').toUtf8()); !reason.isEmpty()) {
        // All three values go into one arg() call, so a "%3" inside the path is not taken for a
        // placeholder.
        Prompt::message(QStringLiteral("The %1 could not be saved to \"%2\": %3")
                            .arg(save.noun, QDir::toNativeSeparators(*path), reason));
        return;
    }
    GlobalModule::DisplayMinorMsg(save.saved);
}
