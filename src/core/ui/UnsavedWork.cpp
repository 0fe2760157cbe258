#include "core/ui/UnsavedWork.h"

#include "core/ui/WindowRegistry.h"
#include "platform/Prompt.h"

#include <QString>
#include <QWidget>

bool UnsavedWork::askBeforeLeaving(Leaving leaving, const QString &title, const QString &message,
                                   const std::function<bool()> &save)
{
    // The end may be asked for in another window: the work's own comes to the front to be asked
    // about.
    if (auto *window = dynamic_cast<QWidget *>(this))
        WindowRegistry::bringToFront(window->window());
    Question question;
    question.title = title;
    question.message = message;
    question.explanation = leaving == Leaving::ProgramQuits
                               ? QStringLiteral("Save it before Quorvane quits, or discard it?")
                               : QStringLiteral("Save it before the window closes, or discard it?");
    return Prompt::offerToSave(question, save);
}
