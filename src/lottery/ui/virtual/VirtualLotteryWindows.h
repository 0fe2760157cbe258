#pragma once

#include <functional>

class MainWindowHooks;

// Makes the virtual lottery windows reachable by name for the menus: the setup wizard, the
// members window and the clear and delete windows. `mainWindow` gives the window whose
// lottery list they rebuild; without one, the program's main window.
void RegisterVirtualLotteryWindows(std::function<MainWindowHooks *()> mainWindow = {});
