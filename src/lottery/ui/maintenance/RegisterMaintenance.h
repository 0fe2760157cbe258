#pragma once

#include <functional>

// Makes the lottery maintenance windows reachable by name from the menus and other windows;
// `populateMain` is the main window's PopulatePopUp, which they call after a change.
void RegisterMaintenanceWindows(std::function<void()> populateMain);
