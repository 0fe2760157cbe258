#pragma once

#include <functional>

// What the import windows ask of the main window, which lives in an area that builds on
// this one: after every import that reaches its final message, the main window rebuilds its
// lottery list so that it shows the new drawings. The program sets the hook when it
// registers the windows; without it (a window's own tests) nothing is asked.
namespace TransferHooks {

void setPopulateMainList(std::function<void()> hook);
void PopulateMainList();

} // namespace TransferHooks
