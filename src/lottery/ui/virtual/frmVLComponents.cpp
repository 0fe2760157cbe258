/*
 * Shows the members of the picked virtual lottery in a list. Each change in the picker runs
 * popSelectLottery_Change, which reads the names through VirtualLotteries::Members and replaces
 * the list's content. No action row is added, so the inherited btnCancel stays null and btnClose
 * takes its part.
 */
#include "lottery/ui/virtual/frmVLComponents.h"

#include "core/Connection.h"
#include "core/ErrorReporting.h"
#include "lottery/VirtualLotteries.h"
#include "lottery/ui/virtual/popSelVLLottery.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmVLComponents::frmVLComponents(MainWindowHooks *mainWindow, QWidget *parent)
    : VLPickerWindow(
          mainWindow, QStringLiteral("frmVLComponents"), QStringLiteral("Show Virtual Lottery Members"),
          QStringLiteral("Select Virtual Lottery:"), Qt::AlignRight, 260,
          QStringLiteral("03-Lottery Structure/04-Virtual Lotteries/02-Show Virtual Lottery Members.html"),
          QStringLiteral("There are no virtual lotteries set up."), parent)
{
    popSelectLottery->setToolTip(QStringLiteral("Select virtual lottery from this list"));

    GroupBox1 = new QGroupBox(QStringLiteral("Members"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // Box and button are placed by hand in the fixed height of 260: the box ends at 48 + 160 =
    // 208, and the button runs from 222 to 248.
    GroupBox1->setGeometry(kMargin, 48, width() - 2 * kMargin, 160);
    listMembers = new QListWidget(GroupBox1);
    listMembers->setObjectName(QStringLiteral("listMembers"));
    listMembers->setSelectionMode(QAbstractItemView::SingleSelection);
    listMembers->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *layout = new QVBoxLayout(GroupBox1);
    layout->addWidget(listMembers);

    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setToolTip(QStringLiteral("Close window"));
    btnClose->setGeometry((width() - 80) / 2, 222, 80, 26);
    // Gives Close the Escape key and the close action that Cancel has in the other windows.
    setCancelButton(btnClose);

    connect(popSelectLottery, &QComboBox::currentIndexChanged, this,
            &frmVLComponents::popSelectLottery_Change);
}

void frmVLComponents::popSelectLottery_Change()
{
    GlobalModule::Trap("319", [&] {
        // The first row keeps whatever the list shows.
        if (!popSelectLottery->hasChoice())
            return;
        // addItems appends, so the previous lottery's members have to go first.
        listMembers->clear();
        listMembers->addItems(VirtualLotteries::Members(GlobalModule::Connection(), chosenName()));
    });
}
