/*
 * Turns the folder and file names a script gives into paths below the data folder, or into a
 * refusal text. Names are tested as text first, then the place they lead to on disk is tested for
 * links. A path chosen whole is cut down to its two names and takes the same route. For writing, a
 * further step tests the accepted file against the writable folders and the program's own files. A
 * refusal travels up unchanged, so the caller sees the first reason found.
 */
#include "scripting/ScriptFolders.h"

#include "core/DatabaseSetup.h"
#include "core/GlobalModule.h"
#include "core/Preferences.h"
#include "platform/Database.h"
#include "platform/Locations.h"
#include "platform/RealPath.h"

#include <QDir>
#include <QFileInfo>

namespace scripting {

namespace {

DataFile refusedFile(const QString &problem)
{
    return {QString(), problem};
}

QString throughLinkProblem(const QString &path)
{
    return QStringLiteral("\"%1\" leads out of its folder through a link; scripts reach files only inside "
                          "the folders of \"%2\".")
        .arg(QDir::toNativeSeparators(path), Locations::dataFolderName());
}

// The real place of `path` (links followed) must be `expected`; what does not exist is
// accepted unless it is a link, which would lead a write wherever it points.
bool staysInPlace(const QString &path, const QString &expected)
{
    // exists() follows links, so it is false for a link whose target is missing as well as for a
    // plain new name; isSymLink tells the two apart.
    const QFileInfo info(path);
    if (!info.exists())
        return !info.isSymLink();
    return info.canonicalFilePath() == expected;
}

// The category folders whose files are the user's work: what scripts may write into.
bool isWritableFolder(const QString &folderName)
{
    // Whatever is not listed is read-only to scripts, so a new category folder stays closed to
    // writes until it is added here. Letter case is ignored because some file systems find "notes"
    // and "Notes" as one folder.
    static const QStringList names = {
        QStringLiteral("Datasets"),       QStringLiteral("Spreadsheets"), QStringLiteral("Scripts"),
        QStringLiteral("Suggestions"),    QStringLiteral("Combinations"), QStringLiteral("Permutations"),
        QStringLiteral("Logs"),           QStringLiteral("Reports"),      QStringLiteral("Import Files"),
        QStringLiteral("Export Files"),   QStringLiteral("Backup Files"), QStringLiteral("Temp Files"),
        QStringLiteral("Playslip Files"), QStringLiteral("Notes"),        QStringLiteral("Charts"),
        QStringLiteral("Graphs"),         QStringLiteral("Hyperlinks"),   QStringLiteral("Definition Files"),
        QStringLiteral("Wheels"),         QStringLiteral("SQL Files"),    QStringLiteral("Batch Files"),
        QStringLiteral("Sandbox")};
    return names.contains(folderName, Qt::CaseInsensitive);
}

// The files the program keeps open or reads at start, where they really lie.
QStringList liveFiles()
{
    // The configured database and the connected one are both listed, in case they differ. With a
    // connection that makes two databases of four names each plus the preferences, nine entries;
    // without one, five.
    QStringList databases{DatabaseSetup::DatabasePath()};
    if (const Database *db = GlobalModule::db(); db && db->IsConnected())
        databases << db->path();
    QStringList files{RealPath(GlobalModule::PrefFilePath())};
    for (const QString &database : databases)
        for (const QLatin1String companion :
             {QLatin1String(""), QLatin1String("-wal"), QLatin1String("-shm"), QLatin1String("-journal")})
            files << RealPath(database + companion);
    return files;
}

DataFile refusedUnlessWritable(const DataFile &file, const QString &folderName)
{
    if (!file.problem.isEmpty())
        return file;
    const QString shown = QDir::toNativeSeparators(file.path);
    if (!isWritableFolder(folderName))
        return refusedFile(QStringLiteral("\"%1\" lies in \"%2\", whose files belong to the program: scripts "
                                          "may read them, but not write, replace or delete them.")
                               .arg(shown, folderName));
    // The folder test alone is not enough: a database kept in, say, Sandbox would pass it. Real
    // paths are compared so that a link to such a file is caught too. Ignoring case can refuse a
    // different file on a case-sensitive disk, which errs on the side of refusing.
    if (liveFiles().contains(RealPath(file.path), Qt::CaseInsensitive))
        return refusedFile(QStringLiteral("\"%1\" is a file the program itself uses: scripts may not write, "
                                          "replace or delete it.")
                               .arg(shown));
    return file;
}

} // namespace

QString FileNameProblem(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("A file or folder name is needed; the empty name names nothing.");
    // Tested before the messages that quote the name, so an overlong one is reported by its length
    // only. The size counts UTF-16 units: 255 pass and 256 do not, while a shorter name of
    // multi-byte characters may still be too long for the disk.
    if (name.size() > kMaxFileNameLength)
        return QStringLiteral("A name of %1 characters is no file or folder name: a name has at most %2.")
            .arg(name.size())
            .arg(kMaxFileNameLength);
    // These two hold no separator, so the loop below would let them through, and ".." would climb
    // out of the folder.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("\"%1\" is not a file name: scripts reach files only inside their folder.")
            .arg(name);
    // All three separators are refused on every platform, so a name like "a\b" or "C:x" gets the
    // same answer everywhere.
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            return QStringLiteral(
                       "\"%1\" is not one file name: a name without \"/\", \"\\\" or \":\" is needed, "
                       "since scripts reach files only inside their folder.")
                .arg(name);
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QStringLiteral("The name \"%1\" holds a control character, which no file name may hold.")
                .arg(name);
    }
    return {};
}

DataFile DataFolderPath(const QString &folderName)
{
    const QString problem = FileNameProblem(folderName);
    if (!problem.isEmpty())
        return refusedFile(problem);
    const QString path = Locations::dataFolder() + QLatin1Char('/') + folderName;
    // The expected place starts from the data folder's own real path, so the data folder itself
    // may be reached through a link; only the step below it is tested. A folder that does not
    // exist yet is accepted.
    const QString realData = QFileInfo(Locations::dataFolder()).canonicalFilePath();
    if (!staysInPlace(path, realData + QLatin1Char('/') + folderName))
        return refusedFile(throughLinkProblem(path));
    return {path, QString()};
}

DataFile DataFilePath(const QString &folderName, const QString &fileName)
{
    DataFile folder = DataFolderPath(folderName);
    if (!folder.problem.isEmpty())
        return folder;
    const QString problem = FileNameProblem(fileName);
    if (!problem.isEmpty())
        return refusedFile(problem);
    // A link to a file of the same folder leads nowhere else; any other link is refused.
    const QString path = folder.path + QLatin1Char('/') + fileName;
    const QFileInfo file(path);
    // The expected path is this folder plus the target's own name, so it matches only when the
    // target lies here. A link Notes/a.txt to Notes/b.txt passes; one to Logs/b.txt is expected at
    // Notes/b.txt, really lies in Logs, and is refused.
    if (file.isSymLink() &&
        !staysInPlace(path, QFileInfo(folder.path).canonicalFilePath() + QLatin1Char('/') +
                                QFileInfo(file.canonicalFilePath()).fileName()))
        return refusedFile(throughLinkProblem(path));
    return {path, QString()};
}

DataFile ChosenDataFile(const QString &path)
{
    const QString outside =
        QStringLiteral(
            "\"%1\" lies outside the folders of \"%2\"; scripts read and write files only in those "
            "folders.")
            .arg(QDir::toNativeSeparators(path), Locations::dataFolderName());
    const QFileInfo chosen(path);
    // A relative path would depend on the process's current directory, so it is refused before
    // anything is derived from it.
    if (path.isEmpty() || chosen.isRelative())
        return refusedFile(outside);
    // A path that climbs with ".." is refused rather than followed.
    if (QDir::cleanPath(path) != QDir::fromNativeSeparators(path))
        return refusedFile(outside);
    const QFileInfo folder(chosen.absolutePath());
    // The parent of the file's folder must be the data folder. For <data>/Notes/a.txt it is; a
    // file directly in <data> or one in <data>/Notes/old fails.
    if (QDir::cleanPath(folder.absolutePath()) != QDir::cleanPath(Locations::dataFolder()))
        return refusedFile(outside);
    // Only the two names go on: the path is rebuilt from the data folder and passes the name and
    // link tests there.
    return DataFilePath(folder.fileName(), chosen.fileName());
}

DataFile WritableDataFile(const QString &folderName, const QString &fileName)
{
    return refusedUnlessWritable(DataFilePath(folderName, fileName), folderName);
}

DataFile WritableChosenFile(const QString &path)
{
    // The folder name is read from the path's text, as ChosenDataFile reads it; after a refusal it
    // goes unused.
    return refusedUnlessWritable(ChosenDataFile(path), QFileInfo(QFileInfo(path).absolutePath()).fileName());
}

} // namespace scripting
