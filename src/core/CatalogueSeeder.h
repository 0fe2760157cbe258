#pragma once

#include <QString>

class Database;

// Fills a new LOTDEF from the shipped catalogue "LOTTERYDATA.CSV" and takes its date line as
// the catalogue date (settings.LastUpdate). The catalogue rebuilds fill the table the same way.
namespace CatalogueSeeder {

// "Lottery Definition Files/LOTTERYDATA.CSV" in the application folder.
QString CataloguePath();

// Inserts every counted definition line into LOTDEF as bound values, all in one transaction
// committed at the end. A line that cannot be stored shows its own message and is left out.
// A missing or unreadable file, and a count line that is no number or promises more lines
// than the file holds, show one message each and never stop the caller. Returns the rows
// stored. A failure of the database itself (a full disk, a file that cannot be written)
// stops the seeding at once: what is open is rolled back, nothing is shown, and `failure`
// holds the database's message for the caller to tell; 0 is returned then.
int Seed(Database &db, QString *failure);

} // namespace CatalogueSeeder
