#pragma once

#include <functional>

// Makes the random utility windows known by name (the menu commands and the main window's
// Start open them). `populateMain` has the main window list the lotteries afresh after the
// Data Padder posted its drawings.
void RegisterRandomWindows(std::function<void()> populateMain);
