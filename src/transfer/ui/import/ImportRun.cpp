#include "transfer/ui/import/ImportRun.h"

#include "core/GlobalModule.h"
#include "core/RuntimeErrors.h"
#include "platform/Database.h"
#include "core/Folders.h"
#include "platform/Prompt.h"
#include "transfer/import/ImportLog.h"
#include "transfer/ui/WindowParts.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>

namespace ImportRun {

QString successMessage()
{
    return QStringLiteral("Importation was successful. ");
}

ImportOutcome run(const ImportTarget &target, const QString &inputFile, const ImportSettings &settings,
                  LogStyle style, QLabel *progress)
{
    Database *db = GlobalModule::db();
    if (!db)
        throw NilObjectException("no database connection");
    // The input first: a file that cannot be read leaves the last import's log as it was.
    QFile input(inputFile);
    if (!input.open(QIODevice::ReadOnly))
        throw RuntimeException(input.errorString().toStdString());
    ImportLog log;
    if (!log.open(GlobalModule::settings.Conflict == QStringLiteral("APPEND")))
        throw RuntimeException(log.errorString().toStdString());

    // The label is repainted now and then, not at every line, so that a long file is not
    // held up by drawing.
    QElapsedTimer sinceRepaint;
    sinceRepaint.start();
    auto showLine = [&](qint64 line) {
        if (!progress)
            return;
        progress->setText(QStringLiteral("Reading line ") + QString::number(line));
        if (sinceRepaint.elapsed() >= 50) {
            progress->repaint();
            sinceRepaint.restart();
        }
    };
    DrawingImporter importer(*db, target);
    const ImportOutcome outcome = importer.run(input, settings, showLine);
    for (const ImportIssue &issue : outcome.issues) {
        if (style == LogStyle::Stamped)
            log.writeStamped(issue.stampedMessage());
        else
            log.writeLine(issue.lineMessage());
    }
    if (outcome.successful())
        log.writeStamped(successMessage());
    log.close();
    if (progress) {
        progress->setText(QStringLiteral("Finished."));
        progress->repaint();
    }
    return outcome;
}

std::optional<ImportTarget> loadChosen(int index, const QString &name)
{
    if (index < 1)
        return std::nullopt;
    Database *db = GlobalModule::db();
    if (!db)
        throw NilObjectException("no database connection");
    QString error;
    std::optional<ImportTarget> target = ImportTarget::load(*db, name, &error);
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
    const qsizetype errors = outcome.issues.size();
    if (errors == 0)
        return successMessage();
    if (errors == 1)
        return QStringLiteral("Not everything was imported; one error was found. Please review the error log.");
    return QStringLiteral("Not everything was imported; ") + ImportRules::Count(errors) +
           QStringLiteral(" errors were found. Please review the error log.");
}

QString errorText(const ImportOutcome &outcome)
{
    QString text;
    for (const ImportIssue &issue : outcome.issues)
        text += issue.lineMessage() + QStringLiteral("\n\n");
    return text;
}

QString notStoredSentence(const ImportOutcome &outcome)
{
    return ImportRules::Count(outcome.issues.size()) + QStringLiteral(" of ") + ImportRules::Count(outcome.linesRead) +
           QStringLiteral(" lines were not stored; the import log lists each of them.");
}

} // namespace ImportRun
