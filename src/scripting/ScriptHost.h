#pragma once

#include <QString>

namespace scripting {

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

    // --- Grid and graphics ---
};

} // namespace scripting
