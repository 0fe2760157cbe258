#pragma once

// Registers every window of the program, by the name the menu commands and other windows ask
// for; the program and the window tests share the one list.
void RegisterWindows();
