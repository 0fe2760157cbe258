#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The kinds of document the program opens and saves. Open and save dialogs, and the text
// areas that take a dropped file, name the kind they accept ("text/plain", "Excel", …);
// the dialog then offers only files with one of that kind's extensions.
struct FileType
{
    QString name;
    QStringList extensions; // with the dot: ".txt"
    QString macType;        // four characters, or empty
    QString macCreator;     // four characters, or empty
};

namespace FileTypes {

// The seven kinds, in the order they are registered.
const QList<FileType> &all();

// The kind called `name` (exact, case-sensitive), or null.
const FileType *find(const QString &name);

// The file-dialog filter of the kind: "text/plain (*.asc *.txt …)". Empty for an unknown
// name, which leaves the dialog unfiltered.
QString filter(const QString &name);

// The filter of a save dialog: what the file holds and the one extension it gets, taken from
// the suggested name (".txt" when that has none): "Suggestions (*.txt)".
QString saveFilter(const QString &holds, const QString &suggestedName);

// True when the file's extension belongs to the kind (letter case aside), for drop targets.
bool accepts(const QString &name, const QString &filePath);

} // namespace FileTypes
