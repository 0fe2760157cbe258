#pragma once

#include "platform/Prompt.h"

#include <QList>
#include <QMutex>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// The prompter tests install: it answers from queues the test fills beforehand, in order,
// and records every request and beep so the test can check exactly what was asked. A
// request with nothing queued for it never blocks: it is recorded, counted in
// unanswered(), and answered with Cancel (or nothing). A worker thread may ask while the
// test reads: every access takes the lock.
class ScriptedPrompter final : public Prompter
{
public:
    enum class Kind {
        Message,
        Ask,
        InputText,
        Choose,
        OpenFile,
        SaveFile,
        ChooseFolder,
        PageSetup,
        PrintDialog,
        Beep
    };

    struct Request
    {
        Kind kind = Kind::Message;
        QString text;       // the message, question, input prompt, choice prompt or file prompt
        Question question;  // Ask
        TextInput input;    // InputText
        ChoiceInput choice; // Choose
        FileRequest file;   // OpenFile, SaveFile, ChooseFolder
        bool answered = true;
    };

    // Answers, each consumed by the next request of its kind.
    void queueAnswer(Answer answer);
    void queueText(const QString &text);
    void queueTextCancel();
    void queueChoice(int index); // position in ChoiceInput::choices
    void queueChoiceCancel();
    void queueFile(const QString &path); // open, save and folder requests share this queue
    void queueFileCancel();
    void queuePageSetup(bool accept);
    // On accept the printer prints to the PDF file `pdfPath`, or to a temporary file
    // (printedPdf() names it) when `pdfPath` is empty, and `copies` is the count chosen.
    void queuePrintDialog(bool accept, const QString &pdfPath = {}, int copies = 1);

    QList<Request> requests() const;
    QList<Request> requestsOf(Kind kind) const;
    QStringList messages() const; // texts of the plain messages, in order
    int beeps() const;
    int unanswered() const;
    // Queued answers that no request has taken yet.
    int remaining() const;
    QString printedPdf() const;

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

private:
    struct PrintAnswer
    {
        bool accept = false;
        QString pdfPath;
        int copies = 1;
    };

    // Records the request and takes the next queued answer; unanswered when there is none.
    template <typename T> std::optional<T> take(QQueue<T> &queue, Request &request);
    void record(const Request &request);
    std::optional<QString> fileRequest(Kind kind, const FileRequest &request);

    mutable QMutex m_mutex;
    QQueue<Answer> m_answers;
    QQueue<std::optional<QString>> m_texts;
    QQueue<std::optional<int>> m_choices;
    QQueue<std::optional<QString>> m_files;
    QQueue<bool> m_pageSetups;
    QQueue<PrintAnswer> m_printDialogs;
    QList<Request> m_requests;
    std::unique_ptr<QTemporaryDir> m_pdfDir;
    QString m_lastPdf;
};

// Installs a fresh ScriptedPrompter for its lifetime and puts the previous prompter back.
class ScopedPrompter
{
public:
    ScopedPrompter();
    ~ScopedPrompter();
    ScopedPrompter(const ScopedPrompter &) = delete;
    ScopedPrompter &operator=(const ScopedPrompter &) = delete;

    ScriptedPrompter &operator*() const { return *m_prompter; }
    ScriptedPrompter *operator->() const { return m_prompter; }

private:
    ScriptedPrompter *m_prompter;
    std::unique_ptr<Prompter> m_previous;
};
