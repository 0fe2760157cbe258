#include "core/ui/MainLottery.h"

#include "core/ui/LotteryPickers.h"

namespace MainLottery {

namespace {
Hooks &hooks()
{
    static Hooks installed;
    return installed;
}
} // namespace

void setHooks(Hooks installed)
{
    hooks() = std::move(installed);
}

QString chosen()
{
    return hooks().chosen ? hooks().chosen() : QString();
}

void show(const QString &name)
{
    if (hooks().showLottery)
        hooks().showLottery(name);
}

void choose(QComboBox *picker)
{
    const QString name = chosen();
    if (name.isEmpty())
        return;
    if (auto *filling = qobject_cast<PickerComboBox *>(picker))
        filling->fill();
    const int row = picker->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row > 0)
        picker->setCurrentIndex(row);
}

} // namespace MainLottery
