#pragma once

#include "scripting/ScriptCanvas.h"
#include "scripting/ScriptGrid.h"
#include "scripting/ScriptHost.h"

namespace scripting {

// A host without a window: the grid, the picture and the output live in memory, the main
// window's settings are not reachable. Tests and the command-line runner run scripts on it.
class HeadlessHost : public ScriptHost
{
public:
    // --- Dialogs, files and system ---

    // --- Dates and text ---

    // --- Lottery data and the main window ---

    // None, unless a test hands one in (a fake, or the real window's bridge).
    ScriptMainWindow *mainWindow() override { return mainWindowBridge; }
    ScriptMainWindow *mainWindowBridge = nullptr;

    // --- Grid and graphics ---
    ScriptGrid &grid() override { return m_grid; }
    ScriptCanvas &canvas() override { return m_canvas; }
    void showTab(int index) override { shownTab = index; }
    int shownTab = -1; // the tab ShowTab last brought to the front, from 0

private:
    ScriptGrid m_grid;
    ScriptCanvas m_canvas;
};

} // namespace scripting
