/*
 * Brings the shipped playslip and definition files into the user's data folder, announcing each of
 * the two copies through Status before it starts.
 */
#include "core/DataFolders.h"
#include "core/ErrorReporting.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/frmSplash.h"
#include "platform/Locations.h"

#include <QDir>

void frmSplash::Finalize()
{
    GlobalModule::Trap("2F9", [&] {
        // Lives to the end of the block, so it spans both copies.
        const WaitCursor wait;
        const QDir shipped(Locations::applicationFolder());
        const QDir user(Locations::dataFolder());
        Status(QStringLiteral("Finalizing upgrade: copying Playslip files..."));
        // The user's folders drop the word "Lottery" that the shipped ones carry.
        DataFolders::CopyDefinitionFiles(shipped.filePath(QStringLiteral("Lottery Playslip Files")),
                                         user.filePath(QStringLiteral("Playslip Files")));
        Status(QStringLiteral("Finalizing upgrade: copying Definitions files..."));
        DataFolders::CopyDefinitionFiles(shipped.filePath(QStringLiteral("Lottery Definition Files")),
                                         user.filePath(QStringLiteral("Definition Files")));
    });
}
