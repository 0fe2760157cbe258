#include "core/ui/LotteryPickers.h"

#include "core/ErrorReporting.h"
#include "core/LotteryListNotice.h"
#include "core/LotteryLists.h"

#include <QSignalBlocker>

namespace {

// Placeholder first and chosen, then the names, which a failed query leaves out.
void fillLotteries(QComboBox *box, const char *code, QStringList (*names)())
{
    GlobalModule::Trap(code, [&] {
        box->clear();
        box->addItem(GlobalModule::LotteryPlaceholder());
        box->setCurrentIndex(0);
        box->setToolTip(QStringLiteral("Select lottery"));
        box->addItems(names());
    });
}

} // namespace

PickerComboBox::PickerComboBox(QWidget *parent) : QComboBox(parent)
{
    connect(&LotteryListNotice::instance(), &LotteryListNotice::changed, this, &PickerComboBox::relist);
}

void PickerComboBox::relist()
{
    // A list not filled yet fills itself when it shows.
    if (!m_opened || !followsLotteries())
        return;
    const QString kept = currentText();
    fill();
    const int at = findText(kept, Qt::MatchExactly | Qt::MatchCaseSensitive);
    {
        const QSignalBlocker blocker(this);
        setCurrentIndex(at >= 0 ? at : 0);
    }
    if (currentText() != kept)
        Q_EMIT currentIndexChanged(currentIndex());
}

void PickerComboBox::fill()
{
    m_opened = true;
    const QSignalBlocker blocker(this);
    Event_Open();
    // The rows come after the window's layout has asked for the size: the size follows them,
    // so that the placeholder and the names are not cut.
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void PickerComboBox::showEvent(QShowEvent *event)
{
    if (!m_opened)
        fill();
    QComboBox::showEvent(event);
}

void popSelLottery::Event_Open()
{
    fillLotteries(this, "3A6", GlobalModule::SelLotteryNames);
}

void popSelAllLottery::Event_Open()
{
    fillLotteries(this, "006", GlobalModule::SelAllLotteryNames);
}

bool popSelLotto::IsLotto(int lotteryType)
{
    return GlobalModule::IsLotto(lotteryType);
}

void popSelLotto::Event_Open()
{
    fillLotteries(this, "3A5", GlobalModule::SelLottoNames);
}

void popSelEOL::Event_Open()
{
    GlobalModule::Trap("3C5", [&] {
        clear();
        addItems({QStringLiteral("Unix/Linux/Mac OS X (LF)"), QStringLiteral("Macintosh (CR)"),
                  QStringLiteral("DOS/Windows (CR+LF)")});
        setCurrentIndex(0);
    });
}
