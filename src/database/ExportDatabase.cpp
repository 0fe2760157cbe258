/*
 * Runs the backup of the shared connection inside Trap and turns its outcome into a line count,
 * with a message to the user when it fails.
 */
#include "database/ExportDatabase.h"

#include "core/Connection.h"
#include "core/ErrorReporting.h"
#include "database/DatabaseReload.h"
#include "platform/Prompt.h"

namespace GlobalModule {

int ExportDatabase(const QString &path, bool)
{
    return Trap(
        "1B7",
        [&] {
            const DatabaseReload::Outcome outcome = DatabaseReload::Export(Connection(), path);
            if (!outcome.ok)
                Prompt::message(QStringLiteral("The database could not be backed up. ") + outcome.error);
            // A failure gives 0 whatever line count the outcome holds.
            return outcome.ok ? outcome.lines : 0;
        },
        0);
}

} // namespace GlobalModule
