#pragma once

#include "transfer/import/DrawingImporter.h"

#include <QString>

#include <optional>

class QLabel;

// One import as every import window runs it: the import log opened by the Conflict
// setting, the file read into the lottery's table with "Reading line …" shown as it goes,
// every line that was not stored written to the log as it is read, "Finished." at the end.
// Throws (for the window's error report) when the log cannot be opened.
namespace ImportRun {

enum class LogStyle {
    Stamped, // every log line begins with the time stamp
    Plain    // the lines that were not stored are written as the error pane shows them
};

struct Finished
{
    ImportSettings settings; // what the import was asked to read
    ImportOutcome outcome;
    QString logError; // why the import log could not be written; empty when it was
};

// Nothing, after telling the user why, when `inputFile` is no file that can be read
// (OpenUserFileOrTell); the last import's log is then left as it was.
std::optional<Finished> run(const ImportTarget &target, const QString &inputFile, const ImportSettings &settings,
                            LogStyle style, QLabel *progress);

// Tells the user how the import went: "Importation was successful. " with the counts stored;
// or why nothing was stored, why the import stopped, or else `errorsMessage` (how many lines
// were not stored), each with a beep, naming the import log and offering to show it in the
// File Viewer.
void tellOutcome(const Finished &finished, const ImportTarget &target, const QString &errorsMessage);

// "Not everything was imported; one error was found. Please review the error log." or the
// counted form, then the tally (ImportReport); for an import that had errors.
QString countedMessage(const ImportOutcome &outcome);

// The text of the error pane: every line kept in the outcome that was not stored for an error,
// a blank line between them (a drawing stored already is no error; the import log lists it),
// and how many more the import log lists.
QString errorText(const ImportOutcome &outcome);

// "Not everything was imported; errors found. Make sure your settings match the format of
// the input file." and the tally.
QString settingsMessage(const ImportOutcome &outcome);

// The lottery of the chooser's row `index`: nothing for the placeholder row (0), and nothing,
// after telling the user why, for a lottery an import cannot fill.
std::optional<ImportTarget> loadChosen(int index, const QString &name);

// The open dialog "Import Data File" for `lotteryName`, starting in "Import Files".
std::optional<QString> askForFile(const QString &lotteryName);

} // namespace ImportRun
