#pragma once

#include "scripting/BatchFile.h"

#include <QList>
#include <QString>

// One tick of a batch run: which row comes next and what the window does with it. The run
// keeps `pointer`, the number of rows already taken up; the list may change between ticks
// (a script of the run may append rows, the user may clear the list).
namespace scriptfiles {

struct BatchStep
{
    enum class Action {
        Finished,      // no row is left: the run is over
        RunScript,     // read `path` and run it
        RunEnciphered, // read `path`, decipher it with the unkeyed key and run it
        LoadBatch,     // the list becomes the batch file `path`, taken up from its first row
        Missing,       // the row's file is not there (or its name is not one name): the run ends
        Other,         // a row of no known kind: the run ends quietly
    };
    Action action = Action::Finished;
    QString name;                      // the row's script cell
    QString path;                      // its file inside the Scripts or Batch Files folder
    qint32 delay = ShortestBatchPause; // milliseconds from this row's start to the next tick
    QString status;                    // "Running #2 with delay of 7.5 seconds."
};

// Takes up the next row: advances `pointer`, or sets it past the end when the row's file is
// missing. `scripts` and `batches` are the two folders rows name their files in.
BatchStep NextBatchStep(qint32 &pointer, const QList<BatchRow> &rows, const QString &scripts,
                        const QString &batches);

// The text that says the run ended at a missing file.
QString MissingBatchFileMessage(const QString &name);

} // namespace scriptfiles
