#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;

// Every message box, question, input box, choice, file dialog, printer dialog and beep of
// the program goes through the one installed Prompter. The program installs the Qt-backed
// one; tests install a scripted one that answers in order and records what was asked, so
// no test ever blocks on a modal dialog.

enum class PromptIcon { None, Note, Caution, Stop, Question };

enum class Answer { Action, Alternate, Cancel };

// A message dialog with up to three buttons: the action button, an alternate button and a
// cancel button. An empty caption hides that button. Return presses the default button: the
// action button unless `defaultAnswer` names another; a question before a change to the
// user's data makes the button that changes nothing the default. Escape and the close box
// give the answer that changes nothing: the cancel button, else the button captioned "No"
// (or "Cancel"); a button captioned "Yes", "No" or "Cancel" shows in that word's own place
// whichever slot it fills, so every question shows them in one order.
struct Question
{
    QString title;
    QString message;
    QString explanation;
    PromptIcon icon = PromptIcon::Note;
    QString actionCaption = QStringLiteral("OK");
    QString alternateCaption;
    QString cancelCaption;
    Answer defaultAnswer = Answer::Action;
};

struct TextInput
{
    QString title;
    QString prompt;
    QString defaultValue;
    int maxLength = 0; // 0: no limit
    QString mask;      // as the framework's entry masks: "#" a digit
};

struct ChoiceInput
{
    QString title;
    QString prompt;
    QString buttonCaption = QStringLiteral("OK");
    QStringList choices;
    // A first row that stands for no choice (a lottery chooser's "(Select lottery from this
    // list)"): when set, it starts chosen and the accepting button works only on a real choice.
    QString placeholder;
    // With a placeholder: shown when `choices` is empty and the user opens the list.
    QString emptyMessage;
};

struct FileRequest
{
    QString title;
    QString prompt;
    QString actionCaption;
    QString initialFolder;
    QString suggestedName;
    QStringList filters; // "Text Files (*.txt)"
};

class Prompter
{
public:
    virtual ~Prompter() = default;

    virtual void message(const QString &text) = 0;
    virtual Answer ask(const Question &question) = 0;
    virtual std::optional<QString> inputText(const TextInput &input) = 0;
    // The chosen entry's position in `choices`, or nothing after Cancel.
    virtual std::optional<int> choose(const ChoiceInput &input) = 0;
    virtual std::optional<QString> openFile(const FileRequest &request) = 0;
    virtual std::optional<QString> saveFile(const FileRequest &request) = 0;
    virtual std::optional<QString> chooseFolder(const FileRequest &request) = 0;
    // Page setup and print dialogs: false when the user cancelled.
    virtual bool pageSetup(QPrinter &printer) = 0;
    virtual bool printDialog(QPrinter &printer) = 0;
    virtual void beep() = 0;
};

namespace Prompt {
// The installed prompter; a bare program without one answers every question with Cancel.
Prompter &get();
// Installs `prompter` and returns the one it replaced.
std::unique_ptr<Prompter> install(std::unique_ptr<Prompter> prompter);

inline void message(const QString &text) { get().message(text); }
inline Answer ask(const Question &q) { return get().ask(q); }
inline void beep() { get().beep(); }
// Asks a yes-or-no question with `icon`, "No" as the default button and "Yes" beside it. True
// only when the user chose "Yes".
bool confirm(const QString &title, const QString &message, PromptIcon icon = PromptIcon::Question);
// Asks before something that cannot be undone: confirm() with a stop icon.
bool confirmDestructive(const QString &title, const QString &message);
// Asks what becomes of unsaved work, with a caution icon: "Save", the question's alternate
// caption ("Discard" where it names none) and "Cancel". Save runs `save` and gives its result,
// the other answer lets the work go (true), Cancel, Escape and the close box keep it (false).
bool offerToSave(Question question, const std::function<bool()> &save);
} // namespace Prompt
