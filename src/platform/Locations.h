#pragma once

#include <QString>

// Where the program finds its own files and the user's: the application folder (Help,
// Wheels, Scripts and the other shipped folders), the user's Documents and Desktop, and the
// data folder inside Documents. Tests redirect all three roots to folders of their own.
namespace Locations {

// The folder that holds the application's shipped files: `QV_RESOURCES_DIR` when set, else
// share/quorvane beside the installed bin/ folder, else resources/ of the source tree.
QString applicationFolder();
QString documents();
QString desktop();
// Where a copy meant for the Desktop goes. A missing Desktop folder is made, as a file manager
// makes it; where it cannot be made, the copy goes to the user's home folder instead. `path`
// is empty when neither is a folder.
struct DesktopTarget
{
    QString path;
    bool created = false; // the Desktop folder was made for this copy
    bool home = false;    // there is no Desktop folder: `path` is the home folder
};
DesktopTarget desktopForCopies();

// "Quorvane v8 Files" inside Documents.
QString dataFolder();
QString dataFolderName();

// Redirects Documents, Desktop and the application folder until clearTestRoots().
void setTestRoots(const QString &documents, const QString &desktop, const QString &appFolder);
void clearTestRoots();

} // namespace Locations
