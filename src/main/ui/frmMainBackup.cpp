/*
 * Exports the database to a new .sql file named by a serial number; the wait pointer is declared
 * before the export and lasts until the lambda ends.
 */
#include "main/ui/frmMain.h"

#include "core/Dates.h"
#include "core/ErrorReporting.h"
#include "core/ui/WaitCursor.h"
#include "database/ExportDatabase.h"
#include "platform/Locations.h"

#include <QDir>

void frmMain::BackupDatabase()
{
    GlobalModule::Trap("2BA", [] {
        const QString path = QDir(Locations::dataFolder())
                                 .filePath(QStringLiteral("Backup Files/") + GlobalModule::GenSerialNumber() +
                                           QStringLiteral(".sql"));
        WaitCursor wait;
        GlobalModule::ExportDatabase(path, true);
    });
}
