#pragma once

#include <QString>

// Where a file dialog of each kind starts, and the help pages. A kind of file is named by its
// category folder inside the data folder ("Reports", "Export Files", …). Both folder
// functions obey settings.DefaultFileLoc ("desktop", "documents" or a folder of the user's);
// they differ when the user's folder is gone: DefLoc switches the setting back to
// "documents", GetDefFileLoc falls back for that one call. Neither creates or tests the
// category folder. On a failure they give an empty path (the dialog then opens anywhere).
namespace GlobalModule {

QString DefLoc(const QString &kind);
QString GetDefFileLoc(const QString &kind);
// For the database tools' save dialogs, which never start in a folder of the user's: the
// Desktop when settings.DefaultFileLoc is "desktop" (made when missing, else the home folder:
// Locations::desktopForCopies), else the category folder.
QString DesktopOrCategoryFolder(const QString &kind);

// Shows the page `page` ("/"-joined path of one to five fields below the Help folder of the
// application folder) in the help viewer, or tells the user that it is missing.
void InvokeHelp(const QString &page);

// `name` fit to be part of a file name inside one folder: "/", "\\", ":" and control
// characters become "_", and so does every "..", so that a name taken from data (a lottery's
// name) never points into another folder.
QString SafeFileName(const QString &name);

} // namespace GlobalModule
