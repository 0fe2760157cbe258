#pragma once

#include "scripting/BatchFile.h"

#include <QString>

class ScriptCanvas;
class ScriptGrid;

namespace scripting {

class ScriptMainWindow;
class ScriptOutput;

// What the built-ins of a run need of the program around it. The laboratory window is the
// host of interactive runs; HeadlessHost serves tests and the command-line runner. Each group
// of built-ins adds what it needs in its own section.
class ScriptHost
{
public:
    virtual ~ScriptHost() = default;

    // --- Dialogs, files and system ---
    // The Output area: what prints append to and what CLS, SetBackground, SetForeground and
    // SetFontSize change. It outlasts runs.
    virtual ScriptOutput &output() = 0;
    // The rows of the laboratory's batch list; AppendBatchLine adds one at the end.
    virtual int batchRowCount() const = 0;
    virtual void appendBatchRow(const scriptfiles::BatchRow &row) = 0;
    // The system's services. The defaults use the system itself (clipboard, speech, opening
    // documents); a host without a window, or a test, replaces them.
    virtual QString clipboardText();
    virtual void setClipboardText(const QString &text);
    // Speaks `text` after any speech still in progress: the empty text when it was spoken or
    // queued, else why no voice can speak it.
    virtual QString say(const QString &text);
    // Opens the existing document or application at `path` as the file browser does: false
    // when the system could not.
    virtual bool open(const QString &path);

    // Called every few tens of milliseconds while a built-in works long (a statement of SQL
    // runs): the window answers its user there, as between the steps of a run. True once the
    // run has been asked to stop (Stop, Reset, closing the window): the work then ends early.
    virtual bool answerDuringWork() { return false; }

    // --- Dates and text ---

    // --- Lottery data and the main window ---

    // The program's main window, which the lottery built-ins read and drive; null where a
    // run has none (the command-line runner, headless tests): those built-ins then fail.
    virtual ScriptMainWindow *mainWindow() = 0;

    // --- Grid and graphics ---
    // The grid of the Grid tab and the canvas of the Graphics tab (with its picture): both
    // outlast runs.
    virtual ScriptGrid &grid() = 0;
    virtual ScriptCanvas &canvas() = 0;
    // ShowTab: brings tab `index` to the front, counted from 0 ("Source Code", "Output",
    // "Grid", "Graphics", "Batch"); an index outside them changes nothing.
    virtual void showTab(int index) = 0;
};

} // namespace scripting
