#pragma once

#include <QString>

class Database;

// Fills a new WHEELS table with the program's own wheels, listed in the shipped wheel
// catalogue "wheelmap.dat". The Rebuild Wheel Table window reads the file the same way.
namespace WheelMapSeeder {

// "Wheels/wheelmap.dat" in the application folder.
QString WheelMapPath();

// Inserts one row per readable line, location "PROG", as bound values, uncommitted: the rows
// belong to the caller's change (the new table), which the caller commits or rolls back.
// Lines the database refuses are left out without a message; a missing or unreadable file
// shows one message and never stops the caller. Returns the rows stored. A failure of the
// database itself (a full disk) stops the seeding at once: nothing is shown, `failure` holds
// the database's message and 0 is returned.
int Seed(Database &db, QString *failure);

} // namespace WheelMapSeeder
