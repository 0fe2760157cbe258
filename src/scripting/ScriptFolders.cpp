#include "scripting/ScriptFolders.h"

#include "platform/Locations.h"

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
    const QFileInfo info(path);
    if (!info.exists())
        return !info.isSymLink();
    return info.canonicalFilePath() == expected;
}

} // namespace

QString FileNameProblem(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("A file or folder name is needed; the empty name names nothing.");
    if (name.size() > kMaxFileNameLength)
        return QStringLiteral("A name of %1 characters is no file or folder name: a name has at most %2.")
            .arg(name.size())
            .arg(kMaxFileNameLength);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("\"%1\" is not a file name: scripts reach files only inside their folder.")
            .arg(name);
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
    if (path.isEmpty() || chosen.isRelative())
        return refusedFile(outside);
    // A path that climbs with ".." is refused rather than followed.
    if (QDir::cleanPath(path) != QDir::fromNativeSeparators(path))
        return refusedFile(outside);
    const QFileInfo folder(chosen.absolutePath());
    if (QDir::cleanPath(folder.absolutePath()) != QDir::cleanPath(Locations::dataFolder()))
        return refusedFile(outside);
    return DataFilePath(folder.fileName(), chosen.fileName());
}

} // namespace scripting
