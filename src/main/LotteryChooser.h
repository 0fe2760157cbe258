#pragma once

#include <QString>
#include <QStringList>

// The entries of the main window's lottery chooser.
namespace LotteryChooser {

QString AddLotteryItem();   // "(Add new lottery to this list)"
QString FirstLotteryItem(); // "Click here to setup your first lottery"

// The placeholder, the lottery names as given, then the entry that adds a lottery; the one
// entry that sets up the first lottery when there is no name.
QStringList Items(const QStringList &names);

// The entry chosen after a rebuild: the last viewed one when the user wants it back and it
// names a lottery of the list, else the first. The entry that adds a lottery is never chosen
// again by itself: choosing it opens the setup wizard, which would then come back at every
// rebuild and every start.
int InitialIndex(const QStringList &items);

// The entry of the lottery `name`, found by name; -1 when `name` is empty or names no lottery
// of the list (the placeholder and the entries that add a lottery are no lotteries).
int IndexOf(const QStringList &items, const QString &name);

} // namespace LotteryChooser
