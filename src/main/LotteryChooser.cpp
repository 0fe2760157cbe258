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
    if (!settings.ShowLastViewed || last < 0 || last >= items.size() || items.at(last) == AddLotteryItem())
        return 0;
    return last;
}

} // namespace LotteryChooser
