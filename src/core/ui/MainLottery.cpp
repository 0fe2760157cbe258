/*
 * Forwards each request to the main window registered at that moment, looked up anew on each call
 * and skipped when there is none.
 */
#include "core/ui/MainLottery.h"

#include "core/ui/LotteryPickers.h"
#include "core/ui/MainWindowHooks.h"

namespace MainLottery {

QString chosen()
{
    const MainWindowHooks *main = MainWindowHooks::registered();
    return main ? main->chosenLottery() : QString();
}

void show(const QString &name)
{
    if (MainWindowHooks *main = MainWindowHooks::registered())
        main->showLottery(name);
}

void rebuildList()
{
    if (MainWindowHooks *main = MainWindowHooks::registered())
        main->PopulatePopUp();
}

void dataReplaced()
{
    if (MainWindowHooks *main = MainWindowHooks::registered())
        main->databaseReplaced();
}

void choose(QComboBox *picker)
{
    const QString name = chosen();
    if (name.isEmpty())
        return;
    // Rows must exist before the search, and filling now keeps the first showing from resetting
    // the choice.
    if (auto *filling = qobject_cast<PickerComboBox *>(picker))
        filling->fill();
    const int row = picker->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Leaves out both -1, not found, and row 0, the placeholder.
    if (row > 0)
        picker->setCurrentIndex(row);
}

} // namespace MainLottery
