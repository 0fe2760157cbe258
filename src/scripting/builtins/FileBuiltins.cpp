#include "scripting/builtins/DialogAndFileParts.h"

#include "core/FileTypes.h"
#include "platform/FileWrites.h"
#include "platform/Locations.h"
#include "platform/Prompt.h"
#include "scripting/ScriptFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace scripting::builtins {

using script::Type;
using script::Value;

namespace {

// The file a script names, or the call is refused with the reason.
QString acceptedPath(const DataFile &file)
{
    if (!file.problem.isEmpty())
        Refuse(file.problem);
    return file.path;
}

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Files hold UTF-8 text; nothing else is converted.
QString readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Refuse(QStringLiteral("\"%1\" could not be read: %2").arg(shownPath(path), file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        Refuse(QStringLiteral("\"%1\" could not be read: %2").arg(shownPath(path), file.errorString()));
    return QString::fromUtf8(bytes);
}

// Replaces the file whole, so a failed write leaves the previous content as it was.
void writeWhole(const QString &path, const QString &text)
{
    const QString failure = SaveWhole(path, text.toUtf8());
    if (!failure.isEmpty())
        Refuse(QStringLiteral("\"%1\" could not be written: %2").arg(shownPath(path), failure));
}

// The folders of the data folder are made at start-up; a script makes none.
void requireFolder(const QString &folderName, const QString &filePath)
{
    if (!QFileInfo(QFileInfo(filePath).absolutePath()).isDir())
        Refuse(
            QStringLiteral("There is no folder \"%1\" in \"%2\"; scripts write only into folders that exist.")
                .arg(folderName, Locations::dataFolderName()));
}

FileRequest fileDialog(const QString &title, const QString &prompt)
{
    FileRequest request;
    request.title = title;
    request.prompt = prompt;
    request.actionCaption = QStringLiteral("Select");
    request.initialFolder = Locations::dataFolder();
    return request;
}

QString loadChosenFile()
{
    FileRequest request = fileDialog(QStringLiteral("Load File"), QStringLiteral("Select file to load"));
    request.filters = {FileTypes::filter(QStringLiteral("text/plain"))};
    const std::optional<QString> chosen = Prompt::get().openFile(request);
    if (!chosen)
        return {};
    return readWhole(acceptedPath(ChosenDataFile(*chosen)));
}

void saveChosenFile(const QString &text)
{
    const std::optional<QString> chosen = Prompt::get().saveFile(
        fileDialog(QStringLiteral("Save File"), QStringLiteral("Select file to save")));
    if (chosen)
        writeWhole(acceptedPath(ChosenDataFile(*chosen)), text);
}

QString readDataFile(const QString &fileName, const QString &folderName)
{
    const QString path = acceptedPath(DataFilePath(folderName, fileName));
    if (!QFileInfo(path).isFile())
        return QStringLiteral("Error: File does not exist.");
    return readWhole(path);
}

void deleteDataFile(const QString &fileName, const QString &folderName)
{
    const QString path = acceptedPath(DataFilePath(folderName, fileName));
    if (!QFileInfo(path).isFile())
        return;
    QFile file(path);
    if (!file.remove())
        Refuse(QStringLiteral("\"%1\" could not be deleted: %2").arg(shownPath(path), file.errorString()));
}

// Every entry of the folder, files and folders alike, in the file system's order, whose
// name ends with `ending` (letter case aside), each followed by a TAB.
QString listDataFolder(const QString &folderName, const QString &ending)
{
    const QDir folder(acceptedPath(DataFolderPath(folderName)));
    const QString end = ending.toLower();
    QString list;
    const QStringList names = folder.entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString &name : names) {
        if (name.toLower().endsWith(end))
            list += name + u'\t';
    }
    return list;
}

void appendBatchLine(Scripter &scripter, const QString &fileName, int delay)
{
    const QString problem = FileNameProblem(fileName);
    if (!problem.isEmpty())
        Refuse(problem);
    ScriptHost &host = scripter.host();
    host.appendBatchRow({QString::number(host.batchRowCount() + 1), fileName, QString::number(delay)});
}

} // namespace

void addFileBuiltins(Group &group)
{
    addCoded(group, "GetFile", {}, Type::String, "3EA",
             [](Scripter &, Args) { return Value::text(loadChosenFile()); });
    addCoded(group, "SaveFile", {Type::String}, Type::Void, "405", [](Scripter &, Args a) {
        saveChosenFile(a[0].s);
        return Value();
    });
    addCoded(group, "WriteFile", {Type::String, Type::String, Type::String}, Type::Void, "46B",
             [](Scripter &, Args a) {
                 const QString path = acceptedPath(DataFilePath(a[1].s, a[0].s));
                 requireFolder(a[1].s, path);
                 writeWhole(path, a[2].s);
                 return Value();
             });
    addCoded(group, "ReadFile", {Type::String, Type::String}, Type::String, "46C",
             [](Scripter &, Args a) { return Value::text(readDataFile(a[0].s, a[1].s)); });
    addCoded(group, "DeleteFile", {Type::String, Type::String}, Type::Void, "46D", [](Scripter &, Args a) {
        deleteDataFile(a[0].s, a[1].s);
        return Value();
    });
    addCoded(group, "ListFiles", {Type::String, Type::String}, Type::String, "46E",
             [](Scripter &, Args a) { return Value::text(listDataFolder(a[0].s, a[1].s)); });
    addCoded(group, "AppendBatchLine", {Type::String, Type::Integer}, Type::Void, "470",
             [](Scripter &scripter, Args a) {
                 appendBatchLine(scripter, a[0].s, a[1].i);
                 return Value();
             });
}

} // namespace scripting::builtins
