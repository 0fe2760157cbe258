#pragma once

#include <QString>

class StepReporter;

// The program's database file "QV8_DATABASE.rsd" in the data folder's "Database" folder:
// opened, or created when missing, on the shared connection, with whichever of the shared
// tables LOTTERIES, LOTDEF and WHEELS is missing created with its indices, and a new LOTDEF
// or WHEELS filled from the shipped catalogues.
namespace DatabaseSetup {

QString DatabasePath();

enum class Opened {
    Open,    // the shared connection is open and DBOpen is set
    NotOpen, // an existing file could not be opened: the tables are left alone
    Quit     // the file could not be created; the user has been told and the program must end
};

// Steps "27" to "34": a new connection in GlobalModule, the file opened or created, the
// tables made where missing. A failed creation statement shows the engine's message and the
// steps go on.
Opened Prepare(StepReporter &reporter);

// Step "37": true when the shared connection is open, opening it once more if needed.
bool Reconnect();

} // namespace DatabaseSetup
