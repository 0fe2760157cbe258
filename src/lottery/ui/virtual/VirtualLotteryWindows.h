#pragma once

// Makes the virtual lottery windows reachable by name for the menus: the setup wizard, the
// members window and the clear and delete windows, each with the main window as the one whose
// lottery list they rebuild.
void RegisterVirtualLotteryWindows();
