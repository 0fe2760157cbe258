#pragma once

#include <QString>
#include <QStringList>

class Database;
class StepReporter;

// The program's database file "QV8_DATABASE.rsd" in the data folder's "Database" folder:
// opened, or created when missing, on the shared connection, with whichever of the shared
// tables LOTTERIES, LOTDEF and WHEELS is missing created with its indices, and a new LOTDEF
// or WHEELS filled from the shipped catalogues.
namespace DatabaseSetup {

QString DatabasePath();

enum class Opened {
    Open, // the shared connection is open and DBOpen is set
    Quit  // the file could not be created or opened; the user has been told why, and the
          // program must end
};

// Steps "27" to "34": a new connection in GlobalModule, the file opened or created, the
// tables made where missing. A failed creation statement shows the engine's message and the
// steps go on. A file that only allows reading is opened read-only, after a word to the
// user. A table that exists but cannot be read, or has another layout, is left as it is:
// nothing is written to a damaged file before the user has chosen what to do with it.
Opened Prepare(StepReporter &reporter);

// Step "37": true when the shared connection is open, opening it once more if needed.
bool Reconnect();

// The question a busy database raises on the window thread (Database::setBusyQuestion,
// installed by Prepare): another program is using the file; true to try again.
bool AskToWaitForOtherProgram(const QString &path);

// Why the connection failed, for the message that ends the program: the engine's own
// reason, what it means, and the file.
QString FailureReason(const Database &db, const QString &path);

// What a probe of one of the shared tables finds.
enum class TableState { Missing, Usable, Unreadable };
// A table is usable when it can be read and holds every column it is created with.
TableState Probe(Database &db, const QString &table, const QString &createStatement);
// The shared tables the last Prepare found unusable: while one is listed, the lottery lists
// report the damage instead of showing an empty list.
QStringList UnusableTables();

} // namespace DatabaseSetup
