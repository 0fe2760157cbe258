/*
 * Plays the user's part in dialogs from queues of prepared answers. An override that needs an
 * answer fills in a Request and hands it with the matching queue to take(), which logs the request
 * and pops the answer under one lock; message() and beep() need no answer and go to record(). The
 * test then reads copies of that log. m_mutex is not recursive, so a method that holds it must not
 * call another that locks it.
 */
#include "support/ScriptedPrompter.h"

#include <QMutexLocker>
#include <QPrinter>

#include <algorithm>

void ScriptedPrompter::queueAnswer(Answer answer)
{
    QMutexLocker lock(&m_mutex);
    m_answers.enqueue(answer);
}

void ScriptedPrompter::queueText(const QString &text)
{
    QMutexLocker lock(&m_mutex);
    m_texts.enqueue(text);
}

// A queued cancel is an answer like a text: the request that takes it counts as answered, though
// its caller gets nullopt just as it would from an empty queue.
void ScriptedPrompter::queueTextCancel()
{
    QMutexLocker lock(&m_mutex);
    m_texts.enqueue(std::nullopt);
}

void ScriptedPrompter::queueChoice(int index)
{
    QMutexLocker lock(&m_mutex);
    m_choices.enqueue(index);
}

void ScriptedPrompter::queueChoiceCancel()
{
    QMutexLocker lock(&m_mutex);
    m_choices.enqueue(std::nullopt);
}

void ScriptedPrompter::queueFile(const QString &path)
{
    QMutexLocker lock(&m_mutex);
    m_files.enqueue(path);
}

void ScriptedPrompter::queueFileCancel()
{
    QMutexLocker lock(&m_mutex);
    m_files.enqueue(std::nullopt);
}

void ScriptedPrompter::queuePageSetup(bool accept)
{
    QMutexLocker lock(&m_mutex);
    m_pageSetups.enqueue(accept);
}

void ScriptedPrompter::queuePrintDialog(bool accept, const QString &pdfPath, int copies)
{
    QMutexLocker lock(&m_mutex);
    m_printDialogs.enqueue({accept, pdfPath, copies});
}

QList<ScriptedPrompter::Request> ScriptedPrompter::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

QList<ScriptedPrompter::Request> ScriptedPrompter::requestsOf(Kind kind) const
{
    QMutexLocker lock(&m_mutex);
    QList<Request> result;
    std::copy_if(m_requests.cbegin(), m_requests.cend(), std::back_inserter(result),
                 [kind](const Request &r) { return r.kind == kind; });
    return result;
}

// Takes no lock itself: requestsOf() locks and returns a copy, and holding the mutex around that
// call would deadlock.
QStringList ScriptedPrompter::messages() const
{
    QStringList result;
    for (const Request &r : requestsOf(Kind::Message))
        result << r.text;
    return result;
}

int ScriptedPrompter::beeps() const
{
    return int(requestsOf(Kind::Beep).size());
}

// Messages and beeps never count here, as record() leaves `answered` at its default of true.
int ScriptedPrompter::unanswered() const
{
    QMutexLocker lock(&m_mutex);
    return int(
        std::count_if(m_requests.cbegin(), m_requests.cend(), [](const Request &r) { return !r.answered; }));
}

// Above 0 at the end of a test, it shows that the program asked less often than planned; queued
// cancels count too.
int ScriptedPrompter::remaining() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_answers.size() + m_texts.size() + m_choices.size() + m_files.size() + m_pageSetups.size() +
               m_printDialogs.size());
}

QString ScriptedPrompter::printedPdf() const
{
    QMutexLocker lock(&m_mutex);
    return m_lastPdf;
}

// For texts, choices and files T is itself an optional, so the result has two levels: the outer
// one is empty when nothing was queued, the inner one when a cancel was.
template <typename T> std::optional<T> ScriptedPrompter::take(QQueue<T> &queue, Request &request)
{
    QMutexLocker lock(&m_mutex);
    // Set before the request is copied into the log, as the copy would not see a later change.
    request.answered = !queue.isEmpty();
    m_requests << request;
    if (queue.isEmpty())
        return std::nullopt;
    return queue.dequeue();
}

void ScriptedPrompter::record(const Request &request)
{
    QMutexLocker lock(&m_mutex);
    m_requests << request;
}

void ScriptedPrompter::message(const QString &text)
{
    Request request;
    request.kind = Kind::Message;
    request.text = text;
    record(request);
}

Answer ScriptedPrompter::ask(const Question &question)
{
    Request request;
    request.kind = Kind::Ask;
    request.text = question.message;
    request.question = question;
    return take(m_answers, request).value_or(Answer::Cancel);
}

std::optional<QString> ScriptedPrompter::inputText(const TextInput &input)
{
    Request request;
    request.kind = Kind::InputText;
    request.text = input.prompt;
    request.input = input;
    // Folds both levels into one. After queueText("a") and queueTextCancel(), three calls give
    // "a", nullopt and nullopt, and only the third is logged as unanswered.
    return take(m_texts, request).value_or(std::nullopt);
}

std::optional<int> ScriptedPrompter::choose(const ChoiceInput &input)
{
    Request request;
    request.kind = Kind::Choose;
    request.text = input.prompt;
    request.choice = input;
    return take(m_choices, request).value_or(std::nullopt);
}

// The three file dialogs draw on one queue, so answers must be queued in the order the program
// asks, whatever the kind; `kind` tells them apart in the log.
std::optional<QString> ScriptedPrompter::fileRequest(Kind kind, const FileRequest &file)
{
    Request request;
    request.kind = kind;
    request.text = file.prompt;
    request.file = file;
    return take(m_files, request).value_or(std::nullopt);
}

std::optional<QString> ScriptedPrompter::openFile(const FileRequest &request)
{
    return fileRequest(Kind::OpenFile, request);
}

std::optional<QString> ScriptedPrompter::saveFile(const FileRequest &request)
{
    return fileRequest(Kind::SaveFile, request);
}

std::optional<QString> ScriptedPrompter::chooseFolder(const FileRequest &request)
{
    return fileRequest(Kind::ChooseFolder, request);
}

// Leaves the printer as it is; the queued value only says whether the dialog was accepted.
bool ScriptedPrompter::pageSetup(QPrinter &)
{
    Request request;
    request.kind = Kind::PageSetup;
    return take(m_pageSetups, request).value_or(false);
}

bool ScriptedPrompter::printDialog(QPrinter &printer)
{
    Request request;
    request.kind = Kind::PrintDialog;
    // With nothing queued, the default PrintAnswer has `accept` false, so the dialog counts as
    // cancelled.
    const PrintAnswer answer = take(m_printDialogs, request).value_or(PrintAnswer{});
    if (!answer.accept)
        return false;
    // Locked only now, since take() above locks the same mutex and has released it by this point.
    QMutexLocker lock(&m_mutex);
    QString path = answer.pdfPath;
    if (path.isEmpty()) {
        // Made on first need and kept in a member, so that the PDFs stay readable until the
        // prompter goes.
        if (!m_pdfDir)
            m_pdfDir = std::make_unique<QTemporaryDir>();
        // The log already holds this request, so a dialog that is the third request overall prints
        // to printout-3.pdf, and later ones get higher numbers.
        path = m_pdfDir->filePath(QStringLiteral("printout-%1.pdf").arg(m_requests.size()));
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setCopyCount(answer.copies);
    // Reached on acceptance only: a refused dialog leaves the path of the last accepted one.
    m_lastPdf = path;
    return true;
}

void ScriptedPrompter::beep()
{
    Request request;
    request.kind = Kind::Beep;
    record(request);
}

ScopedPrompter::ScopedPrompter()
{
    auto prompter = std::make_unique<ScriptedPrompter>();
    // Kept before the move gives up ownership; the pointer is good only while the installed
    // prompter lives.
    m_prompter = prompter.get();
    m_previous = Prompt::install(std::move(prompter));
}

ScopedPrompter::~ScopedPrompter()
{
    // Nested scopes must end in reverse order, as each puts back the prompter it found.
    Prompt::install(std::move(m_previous));
}
