/*
 * Builds the chooser's entries and translates between a lottery and its position. Position 0 holds
 * the placeholder or the setup entry, so the lookups treat it as no lottery.
 */
#include "main/LotteryChooser.h"

#include "core/GlobalModule.h"
#include "core/LotteryLists.h"

namespace LotteryChooser {

QString AddLotteryItem()
{
    return QStringLiteral("(Add new lottery to this list)");
}

QString FirstLotteryItem()
{
    return QStringLiteral("Click here to setup your first lottery");
}

QStringList Items(const QStringList &names)
{
    if (names.isEmpty())
        return {FirstLotteryItem()};
    return QStringList{GlobalModule::LotteryPlaceholder()} + names + QStringList{AddLotteryItem()};
}

int InitialIndex(const QStringList &items)
{
    const auto &settings = GlobalModule::settings;
    const int last = settings.LastViewed;
    // LastViewed is a position, which a shorter list can leave out of range. With two lotteries
    // the adding entry is 3, so a stored 3 gives 0.
    if (!settings.ShowLastViewed || last < 0 || last >= items.size() || items.at(last) == AddLotteryItem())
        return 0;
    return last;
}

int IndexOf(const QStringList &items, const QString &name)
{
    if (name.isEmpty() || name == AddLotteryItem() || name == FirstLotteryItem())
        return -1;
    const qsizetype at = items.indexOf(name);
    return at > 0 ? int(at) : -1;
}

} // namespace LotteryChooser
