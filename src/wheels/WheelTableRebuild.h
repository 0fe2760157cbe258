#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class Database;

// Empties the WHEELS table and fills it again from the wheel files themselves: first a row for
// every wheel file directly in the user's wheel folder ("DOCS"), then a row for every line of
// the program's catalogue Wheels/wheelmap.dat ("PROG"). The repair for a table that no longer
// matches the files.
namespace WheelTableRebuild {

struct Report
{
    bool done = false;     // committed; the table now holds the rows counted below
    QString error;         // why not, when not done (the table is then as it was)
    int userRows = 0;
    int catalogueRows = 0;
    QStringList skippedFiles; // "name: reason", user files taken by the name test but not added
    QStringList skippedLines; // "line n: reason", catalogue lines not added
};

// Whether an item of the user's wheel folder is taken as a wheel file: a name of at least six
// characters whose last four are ".dat" in any letter case. Such a name is then added only
// when it has the wheel form k-v-b-t-m.dat; otherwise it is reported as not added.
bool IsCandidateName(const QString &name);

// Rebuilds the table as one transaction: the deletion and every row are committed together
// at the end, and any failure (a catalogue that cannot be read, a refused deletion or commit)
// rolls all of it back. A file or line that cannot become a row is left out and reported;
// a catalogue line for a wheel the user's folder already gave is left out quietly (the
// user's copy stands). `status` hears each step's status text.
Report Run(Database &db, const std::function<void(const QString &)> &status = {});

// The closing message for a report that is done: "WHEELS table has been successfully
// rebuilt.", followed by the files and lines not added when there are any.
QString Summary(const Report &report);

} // namespace WheelTableRebuild
