#include "core/ui/UnsavedWork.h"

#include "platform/Prompt.h"

#include <QString>

bool UnsavedWork::askBeforeQuit(const QString &title, const QString &message,
                                const std::function<bool()> &save)
{
    Question question;
    question.title = title;
    question.message = message;
    question.explanation = QStringLiteral("Save it before Quorvane quits, or discard it?");
    return Prompt::offerToSave(question, save);
}
