#include "core/ui/UnsavedWork.h"

#include "platform/Prompt.h"

#include <QString>

bool UnsavedWork::askBeforeLeaving(Leaving leaving, const QString &title, const QString &message,
                                   const std::function<bool()> &save)
{
    Question question;
    question.title = title;
    question.message = message;
    question.explanation = leaving == Leaving::ProgramQuits
                               ? QStringLiteral("Save it before Quorvane quits, or discard it?")
                               : QStringLiteral("Save it before the window closes, or discard it?");
    return Prompt::offerToSave(question, save);
}
