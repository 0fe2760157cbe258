#pragma once

#include <QString>

// Scripts reach files only one level below the data folder: a category folder of the data
// folder, named by one name, and a file in it, named by one name. These rules keep a name that
// a script passes (or a batch row holds) from pointing anywhere else.
namespace scripting {

// The longest name of a file or folder the file systems take (in bytes; a character takes one
// at least).
constexpr qsizetype kMaxFileNameLength = 255;

// Why `name` is not one plain name of a file or folder, or the empty text when it is one. The
// empty name, "." and "..", a name longer than kMaxFileNameLength, and a name with "/", "\\",
// ":" or a control character (which covers every absolute path and every path of more than one
// name) are refused.
QString FileNameProblem(const QString &name);
inline bool IsPlainFileName(const QString &name)
{
    return FileNameProblem(name).isEmpty();
}

// A file of a category folder of the data folder, or why it cannot be one.
struct DataFile
{
    QString path;    // empty when refused
    QString problem; // empty when accepted
};

// The file `fileName` in the folder `folderName` of the data folder. Both must be plain names,
// and neither may lead elsewhere through a symbolic link: the folder must really lie in the
// data folder, and a file that is a link must point to a file of the same folder (a link that
// points nowhere is refused too, since a write would create its target). Nothing is created.
DataFile DataFilePath(const QString &folderName, const QString &fileName);
// The folder `folderName` of the data folder, refused as DataFilePath refuses.
DataFile DataFolderPath(const QString &folderName);
// `path` (a file chosen in a dialog) when it names a file directly inside a category folder of
// the data folder, else refused: the same files ReadFile and WriteFile reach.
DataFile ChosenDataFile(const QString &path);

// The same files for a built-in that writes, replaces or deletes one: refused as those are,
// and also when the folder is not one of the folders scripts write into (Database and
// Preferences hold the program's own files; they are read only), or when the file really is
// (links followed, letter case aside) one of the files the program keeps open or reads at
// start: the database of the program's connection with its -wal, -shm and -journal, and the
// preferences. The refusal names the file.
DataFile WritableDataFile(const QString &folderName, const QString &fileName);
DataFile WritableChosenFile(const QString &path);

} // namespace scripting
