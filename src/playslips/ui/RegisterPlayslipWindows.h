#pragma once

struct MainWindowView;

// Makes the playslip windows and commands reachable by name from the menus and other windows.
// `mainWindow` is what the quick printing window reads of the main window.
void RegisterPlayslipWindows(const MainWindowView &mainWindow);
