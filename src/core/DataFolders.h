#pragma once

#include <QList>
#include <QString>

class StepReporter;

// The user's data folder tree: "Quorvane v8 Files" in Documents with its 24 category
// folders, all on one level, made at every start where missing.
namespace DataFolders {

struct Folder
{
    const char *step;
    QString name;   // empty for the data folder itself
    QString status; // shown when the folder has to be created
};

// Steps "01" to "05" and "07" to "26" in the order the start-up makes them.
const QList<Folder> &folders();

// The file Optimize dumps the lottery tables into: "temp.sql" in "Temp Files".
QString OptimizeDumpPath();

// Makes every missing folder, removes what an Optimize killed part-way left in "Temp Files",
// copies the sample scripts into "Scripts" (step "06") right
// after that folder, and the sample batch files into "Batch Files" after that one. A folder or copy that
// fails is not reported: its users fail on their own terms later, and the next start tries again.
void Make(StepReporter &reporter);

// Copies each item of `from` whose name ends in `ending` (lower case; the name's case is
// ignored) into `to` when `to` has no item of that name; the user's own edits are never
// replaced. A missing `from` copies nothing. Scripts take the ending "bas", so enciphered
// ".ebas" samples come along; batch files take ".bat".
void CopySamples(const QString &from, const QString &to, QLatin1StringView ending);

// Copies each item of `from` whose name ends in ".xml" (any case) and has more than that
// ending into `to`. A file of the same name in `to` is the user's and stays as it is. A
// missing `from` copies nothing. Answers the number of files copied.
int CopyDefinitionFiles(const QString &from, const QString &to);

} // namespace DataFolders
