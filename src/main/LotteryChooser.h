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
// lies inside the list, else the first.
int InitialIndex(int itemCount);

} // namespace LotteryChooser
