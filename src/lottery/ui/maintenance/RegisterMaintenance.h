#pragma once

// Makes the lottery maintenance windows reachable by name from the menus and other windows.
// After a change they have the registered main window rebuild its lottery list.
void RegisterMaintenanceWindows();
