/*
 * Carries an import from the chosen lottery and file to the message about its result. A window
 * gets its target from loadChosen and a path from askForFile, then passes both to run, which reads
 * the file through DrawingImporter and writes the log as it goes. The Finished that run returns
 * holds the settings, the outcome and any log error, and tellOutcome picks its message from these.
 * The remaining functions only turn an ImportOutcome into text, and one of those texts can serve
 * as the errorsMessage of tellOutcome.
 */
#include "transfer/ui/import/ImportRun.h"

#include "core/Folders.h"
#include "core/GlobalModule.h"
#include "core/RuntimeErrors.h"
#include "core/ui/FileViewing.h"
#include "platform/Database.h"
#include "platform/Prompt.h"
#include "platform/UserFile.h"
#include "transfer/Utf8Source.h"
#include "transfer/import/ImportLog.h"
#include "transfer/import/ImportReport.h"
#include "transfer/ui/WindowParts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>

namespace ImportRun {

// Two kinds of trouble end the run early: a missing connection or a log that does not open throws,
// while an unreadable file returns nothing, as the user has been told already. A failure during
// the import itself is returned inside the outcome.
std::optional<Finished> run(const ImportTarget &target, const QString &inputFile, const ImportSettings &settings,
                            LogStyle style, QLabel *progress)
{
    Database *db = GlobalModule::db();
    if (!db)
        throw NilObjectException("no database connection");
    // The input first: a file that cannot be read leaves the last import's log as it was.
    const std::unique_ptr<QFile> input = OpenUserFileOrTell(inputFile);
    if (!input)
        return std::nullopt;
    ImportLog log;
    // Only the exact text "APPEND" passes true; any other value of the setting passes false.
    if (!log.open(GlobalModule::settings.Conflict == QStringLiteral("APPEND")))
        throw RuntimeException(log.errorString().toStdString());

    // The first line the log refuses ends the logging; the import goes on and says so.
    Finished finished;
    finished.settings = settings;
    // Callers hand over both forms of a line and the style picks one. Once logError is set, later
    // calls return at once, so it keeps the first error.
    const auto writeLog = [&](const QString &stamped, const QString &plain) {
        if (!finished.logError.isEmpty())
            return;
        if (!(style == LogStyle::Stamped ? log.writeStamped(stamped) : log.writeLine(plain)))
            finished.logError = log.errorString();
    };

    // The label is repainted now and then, not at every line, so that a long file is not
    // held up by drawing.
    QElapsedTimer sinceRepaint;
    sinceRepaint.start();
    // setText alone only schedules a paint for the event loop, while repaint draws at once. With
    // calls at 20, 49 and 50 ms the first two only set the text, the third draws and restarts the
    // clock. A file read in less than 50 ms shows no line number before "Finished.".
    auto showLine = [&](qint64 line) {
        if (!progress)
            return;
        progress->setText(QStringLiteral("Reading line ") + QString::number(line));
        if (sinceRepaint.elapsed() >= 50) {
            progress->repaint();
            sinceRepaint.restart();
        }
    };
    // The source reads from the open file, so input is held until this function ends.
    Utf8Source text(*input);
    DrawingImporter importer(*db, target);
    finished.outcome = importer.run(
        text, settings, showLine,
        [&](const ImportIssue &issue) { writeLog(issue.stampedMessage(), issue.lineMessage()); },
        [&](const StoredAsGiven &drawing) { writeLog(drawing.stampedMessage(), drawing.lineMessage()); });
    const ImportOutcome &outcome = finished.outcome;
    if (!outcome.failure.isEmpty()) {
        // The message can have several paragraphs, but the log gets only the text before the first
        // line break. Both forms are the same here, so the style decides only about the time
        // stamp.
        const QString stopped = ImportReport::stoppedMessage(outcome).section(u'\n', 0, 0);
        writeLog(stopped, stopped);
    } else if (outcome.successful()) {
        // The success line is stamped in both styles, so it does not go through writeLog. An error
        // noted earlier is not overwritten.
        if (!log.writeStamped(ImportReport::successMessage(outcome, target.name)) &&
            finished.logError.isEmpty())
            finished.logError = log.errorString();
    }
    // A success's line says it already.
    if (const QString asGiven = ImportReport::storedAsGiven(outcome); !asGiven.isEmpty() && !outcome.successful())
        writeLog(asGiven, asGiven);
    // The log is closed before returning, because tellOutcome may open the same file for viewing.
    log.close();
    if (progress) {
        // This is shown after a stopped import too; how it went is left to tellOutcome.
        progress->setText(QStringLiteral("Finished."));
        progress->repaint();
    }
    return finished;
}

void tellOutcome(const Finished &finished, const ImportTarget &target, const QString &errorsMessage)
{
    const ImportOutcome &outcome = finished.outcome;
    // The native separators are for display only; the viewer gets the path as ImportLog gives it.
    const QString logPath = QDir::toNativeSeparators(ImportLog::path());
    const QString logProblem = finished.logError.isEmpty()
                                   ? QString()
                                   : QStringLiteral("The import log \"%1\" could not be written: %2.")
                                         .arg(logPath, finished.logError);
    // Success with nothing stored and nothing stored before is not announced as success. With both
    // counts at 0 the code goes on to the beep and to nothingImportedMessage.
    if (outcome.successful() && outcome.stored + outcome.alreadyStored() > 0) {
        const QString success = ImportReport::successMessage(outcome, target.name);
        Prompt::message(logProblem.isEmpty() ? success : success + QStringLiteral("\n\n") + logProblem);
        return;
    }
    Prompt::beep();
    Question question;
    question.title = QStringLiteral("Import");
    question.icon = PromptIcon::Caution;
    // The order of the tests matters. A failure comes first, since a stopped import may also have
    // stored nothing and the reason for the stop says more. With no failure, 40 lines stored and 2
    // refused, errorsMessage is used.
    if (!outcome.failure.isEmpty())
        question.message = ImportReport::stoppedMessage(outcome);
    else if (outcome.stored == 0)
        question.message = ImportReport::nothingImportedMessage(outcome, target, finished.settings);
    else
        question.message = errorsMessage;
    if (outcome.notStored() == 0 && outcome.failure.isEmpty()) {
        Prompt::message(question.message); // nothing to look up in the log
        return;
    }
    // When the log could not be written, the explanation says so and no button to view it is
    // offered, as the log would lack lines.
    if (!logProblem.isEmpty()) {
        question.explanation = logProblem;
        Prompt::ask(question);
        return;
    }
    question.explanation =
        QStringLiteral("The import log \"%1\" lists each line that was not stored.").arg(logPath);
    question.alternateCaption = QStringLiteral("View Import Log");
    if (Prompt::ask(question) == Answer::Alternate)
        FileViewing::open(ImportLog::path());
}

std::optional<ImportTarget> loadChosen(int index, const QString &name)
{
    // Qt gives -1 for a combo box with no current row, so that case and the placeholder both
    // return nothing without a message.
    if (index < 1)
        return std::nullopt;
    Database *db = GlobalModule::db();
    if (!db)
        throw NilObjectException("no database connection");
    QString error;
    std::optional<ImportTarget> target = ImportTarget::load(*db, name, &error);
    // The reason is shown here, so a caller that gets nothing can simply stop.
    if (!target)
        Prompt::message(error);
    return target;
}

std::optional<QString> askForFile(const QString &lotteryName)
{
    FileRequest request;
    request.title = QStringLiteral("Import Data File");
    request.prompt = QStringLiteral("Select the file to import into ") + lotteryName;
    request.actionCaption = QStringLiteral("Select");
    request.filters = {WindowParts::textFilter()};
    request.initialFolder = GlobalModule::GetDefFileLoc(QStringLiteral("Import Files"));
    return Prompt::get().openFile(request);
}

QString countedMessage(const ImportOutcome &outcome)
{
    // Only a count of exactly 1 takes the singular sentence. A count of 0 would read as errors
    // found, so this is meant for an outcome with refused lines.
    const qint64 errors = outcome.refused();
    const QString head =
        errors == 1 ? QStringLiteral("Not everything was imported; one error was found. Please review the error log.")
                    : QStringLiteral("Not everything was imported; ") + ImportRules::Count(errors) +
                          QStringLiteral(" errors were found. Please review the error log.");
    return head + QStringLiteral("\n\n") + ImportReport::tally(outcome);
}

QString errorText(const ImportOutcome &outcome)
{
    QString text;
    qint64 shown = 0;
    for (const ImportIssue &issue : outcome.issues) {
        if (issue.kind != ImportIssue::Kind::AlreadyStored) {
            text += issue.lineMessage() + QStringLiteral("\n\n");
            ++shown;
        }
    }
    // The outcome may keep fewer issues than were refused, so the rest is worked out by
    // subtraction. With 12 refused and 10 shown, the text ends with 2 more "lines were"; with 11
    // refused it is 1 more "line was". When all are shown, nothing is added.
    if (const qint64 more = outcome.refused() - shown; more > 0)
        text += QStringLiteral("… and %1 more %2 not stored, which the import log \"%3\" lists.")
                    .arg(ImportRules::Count(more), more == 1 ? QStringLiteral("line was") : QStringLiteral("lines were"),
                         QDir::toNativeSeparators(ImportLog::path()));
    return text;
}

QString settingsMessage(const ImportOutcome &outcome)
{
    // The sentence itself gives no number, so it needs no singular form; the counts come from the
    // tally.
    return QStringLiteral(
               "Not everything was imported; errors found. Make sure your settings match the format of "
               "the input file.\n\n") +
           ImportReport::tally(outcome);
}

} // namespace ImportRun
