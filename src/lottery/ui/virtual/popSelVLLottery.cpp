/*
 * Fills a combo box with a placeholder row and the virtual lottery names, and closes its window
 * when an empty picker is opened.
 */
#include "lottery/ui/virtual/popSelVLLottery.h"

#include "core/Connection.h"
#include "core/ErrorReporting.h"
#include "lottery/VirtualLotteries.h"
#include "platform/Prompt.h"

bool popSelVLLottery::hasChoice() const
{
    return currentIndex() > 0;
}

void popSelVLLottery::showPopup()
{
    // Row 0 is the placeholder, so a count of 1 means no lottery was listed.
    if (count() <= 1 && !m_emptyMessage.isEmpty()) {
        Prompt::message(m_emptyMessage);
        window()->close();
        return;
    }
    QComboBox::showPopup();
}

void popSelVLLottery::Event_Open()
{
    GlobalModule::Trap("17B", [&] {
        clear();
        addItem(Placeholder());
        setCurrentIndex(0);
        addItems(VirtualLotteries::Names(GlobalModule::Connection()));
    });
}
