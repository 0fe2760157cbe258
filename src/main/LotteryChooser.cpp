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

int InitialIndex(int itemCount)
{
    const auto &settings = GlobalModule::settings;
    return settings.ShowLastViewed && settings.LastViewed >= 0 && settings.LastViewed < itemCount
               ? settings.LastViewed
               : 0;
}

} // namespace LotteryChooser
