/*
 * Copies a playslip definition file chosen by the user into the playslip folder and reports how it
 * went. Both menu commands fill in an ImportCommand and hand it to runImport(), which asks for the
 * file, lets PlayslipDefinitionImport::copy() do the work and turns its outcome into a message. A
 * name already in use leads to a question and, if the user agrees, to a second copy that may
 * replace.
 */
#include "playslips/ui/ImportPlayslipCommands.h"

#include "core/ErrorReporting.h"
#include "core/Features.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "playslips/PlayslipDefinitionImport.h"
#include "platform/Prompt.h"


namespace ImportPlayslipCommands {

namespace {

// What differs between the two commands; the flow itself is shared, so a change to runImport()
// affects both.
struct ImportCommand
{
    const char *code;
    QString title;
    QString filter;
    QString confirmation;
    // Passed on to copy() as the kind of content to accept, the same for the first try and for the
    // replacing one.
    PlayslipDefinitionImport::Content content;
};

// Asks before a definition of the same name is replaced; Cancel keeps it and copies nothing.
bool replaceConfirmed(const QString &fileName)
{
    Question question;
    question.message = QStringLiteral("A playslip definition file named %1 is already in your Playslip Files folder.")
                           .arg(fileName);
    question.explanation = QStringLiteral("Do you want to replace it with the file you chose?");
    question.icon = PromptIcon::Caution;
    question.actionCaption = QStringLiteral("Replace");
    question.cancelCaption = QStringLiteral("Cancel");
    // Cancel is the default answer, so replacing a file takes a deliberate choice.
    question.defaultAnswer = Answer::Cancel;
    return Prompt::ask(question) == Answer::Action;
}

void runImport(const ImportCommand &command)
{
    // The code goes to the error report only, as these commands leave Modul alone.
    GlobalModule::Trap(
        command.code,
        [&] {
            FileRequest request;
            request.title = command.title;
            request.prompt = QStringLiteral("Select playslip setup file to import");
            request.actionCaption = QStringLiteral("Select");
            request.filters = {command.filter};
            request.initialFolder = GlobalModule::GetDefFileLoc(QStringLiteral("Import Files"));
            const std::optional<QString> path = Prompt::get().openFile(request);
            // Cancel and an empty path both end the command without a message.
            if (!path || path->isEmpty())
                return;

            using PlayslipDefinitionImport::Outcome;
            // The first try passes false, so a file of the same name comes back as
            // Outcome::Exists, and the user is asked before the second try passes true.
            PlayslipDefinitionImport::Result result =
                PlayslipDefinitionImport::copy(*path, command.content, false);
            if (result.outcome == Outcome::Exists) {
                if (!replaceConfirmed(result.fileName))
                    return;
                result = PlayslipDefinitionImport::copy(*path, command.content, true);
            }
            switch (result.outcome) {
            case Outcome::Copied:
                Prompt::message(command.confirmation);
                return;
            case Outcome::UnsafeName:
                Prompt::message(
                    QStringLiteral("\"%1\" cannot be the name of a file in your Playslip Files folder: "
                                   "rename it first. Nothing was imported.")
                        .arg(result.fileName));
                return;
            case Outcome::NotDefinition:
                Prompt::message(
                    QStringLiteral("This does not appear to be a valid Quorvane V8 Playslip definition file."));
                return;
            case Outcome::Unreadable:
                Prompt::message(QStringLiteral("%1 could not be read: %2.").arg(result.fileName, result.error));
                return;
            // Exists gets this far only when the replacing copy reports it again, so it is told as
            // a failure.
            case Outcome::Exists:
            case Outcome::Failed:
                Prompt::message(QStringLiteral("%1 could not be imported into your Playslip Files folder: %2")
                                    .arg(result.fileName, result.error));
                return;
            }
        },
        false);
}

} // namespace

void Register()
{
    // These strings are the keys the openers are found by; renaming one here cuts off whatever
    // still asks for the old name.
    Features::registerOpener(QStringLiteral("ImportPlayslip"), &ImportPlayslip);
    Features::registerOpener(QStringLiteral("ImportV8Playslip"), &ImportV8Playslip);
}

void ImportPlayslip()
{
    runImport({"1BC", QStringLiteral("Import Playslip Setup File"),
               FileTypes::filter(QStringLiteral("text/plain")),
               QStringLiteral("Playslip setup file has been successfully imported."),
               PlayslipDefinitionImport::Content::Any});
}

void ImportV8Playslip()
{
    runImport({"1BD", QStringLiteral("Import v8 Playslip Setup File"),
               QStringLiteral("Playslip definition files (*.dat)"),
               QStringLiteral("Playslip file successfully imported."),
               PlayslipDefinitionImport::Content::HeaderLine});
}

} // namespace ImportPlayslipCommands
