#pragma once

// Makes the virtual lottery windows reachable by name for the menus: the setup wizard, the
// members window and the clear and delete windows. Each is built on the registered main
// window (MainWindowHooks), whose lottery list it rebuilds.
void RegisterVirtualLotteryWindows();
