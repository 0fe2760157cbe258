/*
 * Keeps the one prompter in a function-local static and builds the yes-or-no and save questions on
 * top of it. Both helpers fill in a Question and pass it to ask(), which reaches whatever
 * install() last put in place. Until then a silent prompter answers Cancel, so confirm() and
 * offerToSave() both return false.
 */
#include "platform/Prompt.h"

namespace {

// Answers everything with Cancel: what a program without a user interface can say.
class SilentPrompter final : public Prompter
{
public:
    void message(const QString &) override {}
    Answer ask(const Question &) override { return Answer::Cancel; }
    std::optional<QString> inputText(const TextInput &) override { return std::nullopt; }
    std::optional<int> choose(const ChoiceInput &) override { return std::nullopt; }
    std::optional<QString> openFile(const FileRequest &) override { return std::nullopt; }
    std::optional<QString> saveFile(const FileRequest &) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const FileRequest &) override { return std::nullopt; }
    bool pageSetup(QPrinter &) override { return false; }
    bool printDialog(QPrinter &) override { return false; }
    void beep() override {}
};

std::unique_ptr<Prompter> &current()
{
    static std::unique_ptr<Prompter> prompter = std::make_unique<SilentPrompter>();
    return prompter;
}

} // namespace

namespace Prompt {

Prompter &get()
{
    return *current();
}

std::unique_ptr<Prompter> install(std::unique_ptr<Prompter> prompter)
{
    // Null puts the silent prompter back, so get() always has an object to dereference.
    if (!prompter)
        prompter = std::make_unique<SilentPrompter>();
    std::swap(current(), prompter);
    return prompter;
}

bool confirm(const QString &title, const QString &message, PromptIcon icon)
{
    Question question;
    question.title = title;
    question.message = message;
    question.icon = icon;
    // "No" takes the action slot because a Question's default answer is Action: Return then
    // changes nothing.
    question.actionCaption = QStringLiteral("No");
    question.alternateCaption = QStringLiteral("Yes");
    return ask(question) == Answer::Alternate;
}

bool confirmDestructive(const QString &title, const QString &message)
{
    return confirm(title, message, PromptIcon::Stop);
}

bool offerToSave(Question question, const std::function<bool()> &save)
{
    question.icon = PromptIcon::Caution;
    question.actionCaption = QStringLiteral("Save");
    if (question.alternateCaption.isEmpty())
        question.alternateCaption = QStringLiteral("Discard");
    question.cancelCaption = QStringLiteral("Cancel");
    switch (ask(question)) {
    case Answer::Action:
        // A save that fails gives false, the same as Cancel, so the caller keeps the unsaved work.
        return save();
    case Answer::Alternate:
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

} // namespace Prompt
