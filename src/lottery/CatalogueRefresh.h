#pragma once

#include <QString>
#include <QStringList>

class Database;

// Writes the entries of a catalogue reply into LOTDEF and says what the user is told.
namespace CatalogueRefresh {

struct Outcome
{
    int announced = 0;   // the count the reply gave
    int added = 0;       // entries written (new or changed)
    QStringList refused; // one line per entry that was not written, saying why
    bool complete = true;
    QString damage; // why the reply could not be read at all; nothing was written then
    // True when the catalogue is now current as of today: something was written and no entry
    // of the reply was lost, so the next refresh need not ask for those again.
    bool current() const { return added > 0 && refused.isEmpty() && complete; }
};

// Reads the success page `page` and writes each entry that can be stored, one commit each.
Outcome Apply(Database &db, const QString &page);

// "Your lottery setups are already up-to-date." or how many were added or changed.
QString CountMessage(int added);
// The message that lists the entries left out, or empty when none was.
QString RefusedMessage(const Outcome &outcome);
// The message of a reply that could not be read at all, `damage` saying why.
QString DamagedMessage(const QString &damage);
// The message of a failed exchange.
QString FailureMessage(const QString &reason);

} // namespace CatalogueRefresh
