#pragma once

#include <QString>

struct ImportOutcome;
struct ImportTarget;

// What an import window says when an import did not store every line, beyond the list of
// the lines: why it stopped, or why nothing at all could be stored, with the way on.
namespace ImportReport {

// For an import the database stopped: how many drawings were stored before, where it
// stopped and the database's reason, "2,000 of 200,000 drawings were stored; then the import
// stopped at line 2,002: database or disk is full. …".
QString stoppedMessage(const ImportOutcome &outcome);

// For an import that read the whole file and stored none of it: in one sentence what the
// file lacks for `target` (its bonus column, numbers, dates the settings can read, or new
// drawings), then how to go on.
QString nothingImportedMessage(const ImportOutcome &outcome, const ImportTarget &target);

} // namespace ImportReport
