#pragma once

#include <QString>

class QComboBox;

// The lottery the main window shows, as the tool windows of other areas use it: an import or
// export window opens on it, and an import asks the main window to show the lottery it wrote
// to. Both go to the registered main window (MainWindowHooks); with none registered (a
// window's own tests) no lottery is shown and nothing is asked.
namespace MainLottery {

// The lottery the main window shows; empty when it shows none.
QString chosen();

// The main window rebuilds its lottery list (other windows have changed the lotteries) and
// shows the lottery `name`.
void show(const QString &name);

// The main window rebuilds its lottery list, keeping the lottery it shows when the list still
// holds it (other windows have added, removed or rewritten lotteries).
void rebuildList();

// The main window drops what it shows of the old data, every lottery having been replaced,
// and shows the same lottery afresh when it is still there.
void dataReplaced();

// Fills `picker` (a lottery picker that fills itself) and chooses the row that names the main window's
// lottery, which runs the window's change handler as the user's choice would. A picker that lacks that
// lottery (a list of lotto games only, say) is left on its first row.
void choose(QComboBox *picker);

} // namespace MainLottery
