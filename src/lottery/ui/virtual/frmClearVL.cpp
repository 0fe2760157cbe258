/*
 * Asks for confirmation and then empties the chosen virtual lottery through
 * VirtualLotteries::Clear. The base class supplies the picker, the button row and the close
 * handling; btnClear_Action is run by the Clear button, which is enabled only while a lottery is
 * chosen.
 */
#include "lottery/ui/virtual/frmClearVL.h"

#include "core/Connection.h"
#include "core/ErrorReporting.h"
#include "lottery/VirtualLotteries.h"
#include "lottery/ui/virtual/popSelVLLottery.h"
#include "platform/Prompt.h"

#include <QLabel>
#include <QPushButton>

frmClearVL::frmClearVL(MainWindowHooks *mainWindow, QWidget *parent)
    : VLPickerWindow(mainWindow, QStringLiteral("frmClearVL"), QStringLiteral("Clear Virtual Lottery"),
                     QStringLiteral("Select Lottery:"), Qt::AlignLeft, 88,
                     QStringLiteral("04-Lottery Data/02-Clear Virtual Lottery.html"),
                     QStringLiteral("There are no virtual lotteries to clear."), parent)
{
    popSelectLottery->setToolTip(QStringLiteral("Select lottery to clear"));
    btnClear = addActionRow("btnClear", QStringLiteral("Clear"), QStringLiteral("Erase all data"), "173");
    connect(btnClear, &QPushButton::clicked, this, &frmClearVL::btnClear_Action);
}

void frmClearVL::btnClear_Action()
{
    GlobalModule::Trap("174", [&] {
        const QString name = chosenName();
        if (!Prompt::confirmDestructive(
                QStringLiteral("Clear Lottery"),
                QStringLiteral("Are you sure you want to clear all data from '") + name +
                    QStringLiteral("'?\n\nMember lotteries of this virtual lottery will not be affected.")))
            return;
        const QString error = VirtualLotteries::Clear(GlobalModule::Connection(), name);
        // An empty string means success. On an error, as after a declined confirmation, the window
        // stays open with the choice intact.
        if (!error.isEmpty()) {
            Prompt::message(error);
            return;
        }
        GlobalModule::DisplayMinorMsg(QStringLiteral("Data cleared."));
        // Asked for here because this class, unlike frmDeleteVL, has no close handler that
        // rebuilds the list.
        rebuildMainList();
        close();
    });
}
