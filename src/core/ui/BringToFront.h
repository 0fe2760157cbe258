#pragma once

class QWidget;

// What a second start of the program does to the running one: the main window comes to the
// front (restored when minimised) and so does a dialog that waits for an answer, so the user
// sees what the program is waiting for. Before the main window is shown (the splash window
// is still up) the splash window and its dialogs are what come forward. Returns the window
// now in front, or null when there is none.
QWidget *BringProgramToFront();
