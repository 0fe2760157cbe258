#pragma once

// Makes the random utility windows known by name (the menu commands and the main window's
// Start open them).
void RegisterRandomWindows();
