/*
 * Exports the database to a time-stamped path in the data folder, inside a Trap, when the
 * registered opener is called.
 */
#include "database/ui/StampedBackupCommand.h"

#include "database/BackupFileNames.h"
#include "core/ErrorReporting.h"
#include "core/Features.h"
#include "core/ui/WaitCursor.h"
#include "database/ExportDatabase.h"
#include "platform/Locations.h"

#include <QDir>

namespace StampedBackupCommand {

void Register()
{
    Features::registerOpener(QStringLiteral("StampedBackup"), &Run);
}

void Run()
{
    GlobalModule::Trap("2BA", [] {
        const QString path = QDir(Locations::dataFolder())
                                 .filePath(QStringLiteral("Backup Files/") + BackupFileNames::stamped());
        // A named object, so the wait pointer lasts until the block ends and covers the whole
        // export.
        WaitCursor wait;
        GlobalModule::ExportDatabase(path, true);
    });
}

} // namespace StampedBackupCommand
