/*
 * Works out the program's folders afresh at each call. The three root lookups ask testRoots()
 * first, and dataFolder() and desktopForCopies() build on them, so setTestRoots() redirects these
 * as well. Only desktopForCopies() may create a folder; the others just return a path.
 */
#include "platform/Locations.h"

#include "platform/Guarded.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

namespace Locations {

namespace {

struct Roots
{
    QString documents;
    QString desktop;
    QString appFolder;
};

// An empty optional means no redirection. The static is built on first use, so it is ready
// whenever a lookup runs.
Guarded<std::optional<Roots>> &testRoots()
{
    static Guarded<std::optional<Roots>> roots;
    return roots;
}

QString installedFolder()
{
    // applicationDirPath() needs the application object; without one, applicationFolder() goes on
    // to the source tree.
    if (!QCoreApplication::instance())
        return {};
    const QString folder =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/quorvane"));
    return QFileInfo(folder).isDir() ? QDir::cleanPath(folder) : QString();
}

} // namespace

QString applicationFolder()
{
    if (const auto roots = testRoots().get())
        return roots->appFolder;
    // Taken as given, without a check that the folder exists.
    const QString fromEnvironment = qEnvironmentVariable("QV_RESOURCES_DIR");
    if (!fromEnvironment.isEmpty())
        return QDir::cleanPath(fromEnvironment);
    const QString installed = installedFolder();
    if (!installed.isEmpty())
        return installed;
    return QStringLiteral(QV_SOURCE_RESOURCES);
}

QString documents()
{
    if (const auto roots = testRoots().get())
        return roots->documents;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString desktop()
{
    if (const auto roots = testRoots().get())
        return roots->desktop;
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

DesktopTarget desktopForCopies()
{
    DesktopTarget target;
    const QString folder = desktop();
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        target.path = folder;
        return target;
    }
    // mkpath() makes missing parent folders too.
    if (!folder.isEmpty() && QDir().mkpath(folder)) {
        target.path = folder;
        target.created = true;
        return target;
    }
    // The home folder is the real one even while test roots are set.
    const QString home = QDir::homePath();
    if (QFileInfo(home).isDir()) {
        target.path = home;
        target.home = true;
    }
    return target;
}

QString dataFolderName()
{
    return QStringLiteral("Quorvane v8 Files");
}

QString dataFolder()
{
    return QDir(documents()).filePath(dataFolderName());
}

void setTestRoots(const QString &documents, const QString &desktop, const QString &appFolder)
{
    testRoots().set(Roots{documents, desktop, appFolder});
}

void clearTestRoots()
{
    testRoots().set(std::nullopt);
}

} // namespace Locations
