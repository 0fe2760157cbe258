/*
 * Builds the user's folder tree from one ordered list and fills two of its folders with shipped
 * samples. Make() walks the list, reporting a step for each folder, and calls CopySamples() as
 * soon as a sample folder's turn has come, so the target has been dealt with before files go into
 * it. CopyDefinitionFiles() is a separate copy for definition files that counts what it copied.
 * Existing user files are not overwritten by either copy.
 */
#include "core/DataFolders.h"

#include "core/StepReporter.h"
#include "platform/FileWrites.h"
#include "platform/Locations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace DataFolders {

namespace {

// Takes a word of its own because the message does not always use the folder's name: "Preferences"
// is told as "Prefs".
QString creating(const char *what)
{
    return QStringLiteral("Completing install: creating %1 folder . . .").arg(QLatin1String(what));
}

} // namespace

// Step "06" is absent because Make() reports it itself while copying the scripts. The names
// "Scripts" and "Batch Files" are compared literally there, so renaming either one here would
// silently end its sample copy.
const QList<Folder> &folders()
{
    static const QList<Folder> list = {
        {"01", QString(), creating("Base")},
        {"02", QStringLiteral("Database"), creating("Database")},
        {"03", QStringLiteral("Datasets"), creating("Datasets")},
        {"04", QStringLiteral("Spreadsheets"), creating("Spreadsheets")},
        {"05", QStringLiteral("Scripts"), creating("Scripts")},
        {"07", QStringLiteral("Preferences"), creating("Prefs")},
        {"08", QStringLiteral("Suggestions"), creating("Suggestions")},
        {"09", QStringLiteral("Combinations"), creating("Combinations")},
        {"10", QStringLiteral("Permutations"), creating("Permutations")},
        {"11", QStringLiteral("Logs"), creating("Logs")},
        {"12", QStringLiteral("Reports"), creating("Reports")},
        {"13", QStringLiteral("Import Files"), creating("Import")},
        {"14", QStringLiteral("Export Files"), creating("Export")},
        {"15", QStringLiteral("Backup Files"), creating("Backup")},
        {"16", QStringLiteral("Temp Files"), creating("Temp")},
        {"17", QStringLiteral("Playslip Files"), creating("Playslips")},
        {"18", QStringLiteral("Notes"), creating("Notes")},
        {"19", QStringLiteral("Charts"), creating("Charts")},
        {"20", QStringLiteral("Graphs"), creating("Graphs")},
        {"21", QStringLiteral("Hyperlinks"), creating("Hyperlinks")},
        {"22", QStringLiteral("Definition Files"), creating("Definitions")},
        {"23", QStringLiteral("Wheels"), creating("Wheels")},
        {"24", QStringLiteral("SQL Files"), creating("SQL Files")},
        {"25", QStringLiteral("Batch Files"), creating("Batch Files")},
        {"26", QStringLiteral("Sandbox"), creating("Sandbox")},
    };
    return list;
}

QString OptimizeDumpPath()
{
    // The folder part must match the "Temp Files" entry in folders().
    return QDir(Locations::dataFolder()).filePath(QStringLiteral("Temp Files/temp.sql"));
}

void Make(StepReporter &reporter)
{
    const QDir base(Locations::dataFolder());
    for (const Folder &folder : folders()) {
        // Reported even when the folder exists, whereas the status text appears only when one has
        // to be made.
        reporter.step(folder.step);
        // An empty name stands for the data folder itself, which comes first in the list.
        const QString path = folder.name.isEmpty() ? base.path() : base.filePath(folder.name);
        if (!QFileInfo::exists(path)) {
            reporter.status(folder.status);
            QDir().mkpath(path); // a fresh account may not have a Documents folder yet
        }
        // Samples are looked for in a folder of the same name beside the application.
        const QDir shipped(Locations::applicationFolder());
        if (folder.name == QLatin1String("Scripts")) {
            reporter.step("06");
            // Outside the check for a missing folder, so a sample the user has deleted comes back
            // at the next start.
            CopySamples(shipped.filePath(folder.name), path, QLatin1String("bas"));
        } else if (folder.name == QLatin1String("Batch Files")) {
            // The sample batch file runs sample scripts, so it comes with them.
            CopySamples(shipped.filePath(folder.name), path, QLatin1String(".bat"));
        }
    }
    // Runs on every start, after the loop has dealt with "Temp Files".
    RemoveWithLeftovers(OptimizeDumpPath());
}

// Looks at the files directly in `from`, hidden ones included, and does not go into subfolders.
void CopySamples(const QString &from, const QString &to, QLatin1StringView ending)
{
    const QDir source(from);
    const QDir target(to);
    const QStringList names = source.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        // Only the name is lowered, so an `ending` with capitals would match nothing. "Demo.BAS"
        // matches "bas".
        if (!name.toLower().endsWith(ending) || QFileInfo::exists(target.filePath(name)))
            continue;
        QFile::copy(source.filePath(name), target.filePath(name));
    }
}

// Needs no test for an existing target, because QFile::copy() refuses to overwrite and answers
// false.
int CopyDefinitionFiles(const QString &from, const QString &to)
{
    const QDir source(from);
    const QDir target(to);
    int copied = 0;
    const QStringList names = source.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        // The ending alone has 4 characters, so ".xml" is passed over and "a.xml" is the shortest
        // name taken.
        if (name.size() < 5 || !name.toLower().endsWith(QLatin1String(".xml")))
            continue;
        // Counts successes only: of three definition files with one already in `to`, the answer is
        // 2.
        if (QFile::copy(source.filePath(name), target.filePath(name)))
            ++copied;
    }
    return copied;
}

} // namespace DataFolders
