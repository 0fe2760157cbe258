/*
 * Copies a file or a folder tree item by item, sending the database through SQLite's backup and
 * other files through plain file copies. CopyInto resolves the database path and starts copyItem;
 * copyItem hands a folder to copyFolder, which calls copyItem again for its entries. Failures
 * gather in one list shared by the whole recursion, so a failed item does not stop the rest.
 */
#include "database/DesktopCopy.h"

#include "platform/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace DesktopCopy {

namespace {

struct FolderCopy
{
    QString databasePath; // canonical
    // Held by reference: a FolderCopy must not outlive the CopyInto call that was given the
    // function.
    const std::function<void()> &afterItem;
    QStringList failures;

    void copyItem(const QFileInfo &item, const QString &destination)
    {
        // The canonical path has links resolved, so the database is recognised even when it is met
        // through one.
        const QString path = item.canonicalFilePath();
        if (path == databasePath + QStringLiteral("-wal") || path == databasePath + QStringLiteral("-shm"))
            return;
        if (path == databasePath) {
            const QString why = CopyDatabase(databasePath, destination);
            if (!why.isEmpty())
                failures << why;
            return;
        }
        // A symbolic link to a folder is not walked, so a link back to a parent cannot make the
        // recursion endless.
        if (item.isDir() && !item.isSymLink()) {
            copyFolder(item, destination);
            return;
        }
        const QString target = QDir(destination).filePath(item.fileName());
        QFile file(item.absoluteFilePath());
        // QFile::copy refuses to overwrite, so an earlier copy is removed first; if that fails, no
        // copy is tried.
        if ((QFileInfo::exists(target) && !QFile::remove(target)) || !file.copy(target))
            failures << QStringLiteral("\"%1\" could not be copied: %2")
                            .arg(item.absoluteFilePath(), file.errorString());
    }

    void copyFolder(const QFileInfo &folder, const QString &destination)
    {
        const QString made = QDir(destination).filePath(folder.fileName());
        // mkpath also succeeds for a folder that exists, so a repeated copy merges into the
        // earlier one and leaves files there that the source no longer has.
        if (!QDir().mkpath(made)) {
            failures << QStringLiteral("The folder \"%1\" could not be created.").arg(made);
            return;
        }
        const QFileInfoList items =
            QDir(folder.absoluteFilePath())
                .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                               QDir::Name);
        for (const QFileInfo &item : items) {
            copyItem(item, made);
            // The default is an empty function, and calling one would throw.
            if (afterItem)
                afterItem();
        }
    }
};

} // namespace

QString CopyDatabase(const QString &databasePath, const QString &destination)
{
    const QString target = QDir(destination).filePath(QFileInfo(databasePath).fileName());
    const QString failed = QStringLiteral("\"%1\" could not be copied: ").arg(databasePath);
    if (!QFileInfo(destination).isDir())
        return failed + QStringLiteral("the folder \"%1\" does not exist.").arg(destination);
    // A reading connection of its own: the copy holds what is committed, never the shared
    // connection's unfinished change.
    Database source;
    // The existence test comes first: Connect is not called for a missing file, and an empty error
    // message is read as that case.
    if (!QFileInfo::exists(databasePath) || !source.Connect(databasePath, false, true))
        return failed + (source.ErrorMessage().isEmpty() ? QStringLiteral("the file does not exist.")
                                                         : source.ErrorMessage());
    if (!source.BackupTo(target))
        return failed + source.ErrorMessage();
    return {};
}

QStringList CopyInto(const QString &source, const QString &destination, const QString &databasePath,
                     const std::function<void()> &afterItem)
{
    // canonicalFilePath is empty for a file that does not exist; the path as given then stands in.
    const QString canonical = QFileInfo(databasePath).canonicalFilePath();
    FolderCopy copy{canonical.isEmpty() ? databasePath : canonical, afterItem, {}};
    const QFileInfo item(source);
    if (!item.exists())
        return {QStringLiteral("\"%1\" does not exist.").arg(source)};
    if (!QFileInfo(destination).isDir())
        return {QStringLiteral("The folder \"%1\" does not exist.").arg(destination)};
    copy.copyItem(item, destination);
    return copy.failures;
}

} // namespace DesktopCopy
