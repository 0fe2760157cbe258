#pragma once

class QWidget;

namespace OtherWindows {

// Closes every window on screen but `kept` as its user would, so that each asks about the
// work it would lose; false when one stays on screen (its user kept it), and the windows
// after it are left open. A window whose closing drops its work without a question
// (UnsavedWork) is asked first, before any window closes: false when its user stays, and then
// every window stays open. A window that stops work of its own as it closes may still be
// ending it once gone from the screen (see WindowThreadRuns).
bool closeAll(const QWidget *kept);

} // namespace OtherWindows
