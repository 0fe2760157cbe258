#pragma once

#include "platform/Prompt.h"

// The program's prompter: Qt message boxes, file and printer dialogs, and the program's own
// text-input and choice dialogs. A request from a worker thread is shown by the GUI thread,
// and the worker waits for the answer, as it would for any modal dialog.
class QtPrompter final : public Prompter
{
public:
    void message(const QString &text) override;
    Answer ask(const Question &question) override;
    std::optional<QString> inputText(const TextInput &input) override;
    std::optional<int> choose(const ChoiceInput &input) override;
    std::optional<QString> openFile(const FileRequest &request) override;
    std::optional<QString> saveFile(const FileRequest &request) override;
    std::optional<QString> chooseFolder(const FileRequest &request) override;
    bool pageSetup(QPrinter &printer) override;
    bool printDialog(QPrinter &printer) override;
    void beep() override;
};
