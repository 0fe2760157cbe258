/*
 * Asks whether to open the import window and reports the answer; any reply other than the Import
 * button counts as no.
 */
#include "lottery/ui/ImportOffer.h"

#include "platform/Prompt.h"

bool OfferImportWindow(const QString &message)
{
    Question question;
    question.message = message;
    question.explanation = QStringLiteral("Open the import window now?");
    question.icon = PromptIcon::Note;
    question.actionCaption = QStringLiteral("Import...");
    question.cancelCaption = QStringLiteral("Not Now");
    return Prompt::ask(question) == Answer::Action;
}
