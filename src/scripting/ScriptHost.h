#pragma once

#include <QString>

class ScriptCanvas;
class ScriptGrid;

namespace scripting {

class ScriptMainWindow;

// What the built-ins of a run need of the program around it. The laboratory window is the
// host of interactive runs; HeadlessHost serves tests and the command-line runner. Each group
// of built-ins adds what it needs in its own section.
class ScriptHost
{
public:
    virtual ~ScriptHost() = default;

    // --- Dialogs, files and system ---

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
