#pragma once

#include <QString>

class Database;

// The scratch tables in which an analysis merges a virtual lottery's drawings: "TEMP"
// followed by the twelve digits of a serial number (two-digit year to second). A window
// drops its own when it is done with it; one the program left behind when it ended on the
// way goes at the next start-up or the next opening of the analysis window.
namespace ScratchTables {

QString Name(const QString &serialNumber);
bool IsName(const QString &table);

// Drops a scratch table and commits; a name that is not a scratch table's is left alone.
bool Drop(Database &db, const QString &table);
// Drops every scratch table in the database and returns how many. A table that a lottery
// names is never one.
int DropLeftovers(Database &db);

} // namespace ScratchTables
