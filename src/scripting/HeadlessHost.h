#pragma once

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

    // --- Grid and graphics ---
};

} // namespace scripting
