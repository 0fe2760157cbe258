#pragma once

// Makes the playslip windows and commands reachable by name from the menus and other windows.
void RegisterPlayslipWindows();
