#pragma once

#include <QString>

class Database;

// Fills a new LOTDEF from the shipped catalogue "LOTTERYDATA.CSV" and takes its date line as
// the catalogue date (settings.LastUpdate). The catalogue rebuilds fill the table the same way.
namespace CatalogueSeeder {

// "Lottery Definition Files/LOTTERYDATA.CSV" in the application folder.
QString CataloguePath();

// Inserts every counted definition line into LOTDEF as bound values, uncommitted: the rows
// belong to the caller's change (the new table), which the caller commits or rolls back. A
// line that cannot be stored shows its own message and is left out. A count line that is no
// number or promises more lines than the file holds shows one message and never stops the
// caller. Returns the rows stored; -1, with one message shown and nothing stored, when the
// file is missing or cannot be read. A failure of the database itself (a full disk, a file
// that cannot be written) stops the seeding at once: nothing is shown, `failure` holds the
// database's message for the caller to tell, and 0 is returned.
int Seed(Database &db, QString *failure);

} // namespace CatalogueSeeder
