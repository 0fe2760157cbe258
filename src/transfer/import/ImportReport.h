#pragma once

#include <QString>

struct ImportOutcome;
struct ImportSettings;
struct ImportTarget;

// What an import window says when an import did not store every line, beyond the list of
// the lines: why it stopped, or why nothing at all could be stored, with the way on.
namespace ImportReport {

// For an import the database stopped: how many drawings were stored before, where it
// stopped and the database's reason, "2,000 of 200,000 drawings were stored; then the import
// stopped at line 2,002: database or disk is full. …".
QString stoppedMessage(const ImportOutcome &outcome);

// For an import that read the whole file, stored none of it and found errors: in one sentence
// what the file lacks for `target` (the separator the `settings` read, its bonus column,
// numbers, dates the settings can read), then how to go on, then the tally.
QString nothingImportedMessage(const ImportOutcome &outcome, const ImportTarget &target,
                               const ImportSettings &settings);

// "Importation was successful. 3,332 drawings were stored." with the drawings that were stored
// already counted; a file of none but those says so for `target`.
QString successMessage(const ImportOutcome &outcome, const QString &lotteryName);

// How many drawings were stored, how many were stored already and how many lines were not
// stored for an error: "210 drawings were stored; 3,100 were already stored; 22 of 3,332
// lines were not stored.", followed by storedAsGiven when it says anything.
QString tally(const ImportOutcome &outcome);

// How many of the drawings stored hold a number outside the lottery's pools and how many a
// number twice, which the import stores as the file gives them: "Of the drawings stored,
// 1,990 hold numbers outside the pools of this lottery and 40 hold a number twice. …". Empty
// when there are none.
QString storedAsGiven(const ImportOutcome &outcome);
// The counts of that sentence alone: "1,990 hold numbers outside the pools of this lottery and
// 40 hold a number twice"; empty when both are 0. The old-version imports say it too.
QString outsideAndRepeated(qint64 outsidePools, qint64 repeatedNumber);

} // namespace ImportReport
