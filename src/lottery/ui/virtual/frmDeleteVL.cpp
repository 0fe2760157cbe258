/*
 * Confirms and then deletes the chosen virtual lottery through VirtualLotteries::Delete. The base
 * class supplies the picker and the buttons; btnDeleteLottery_Action works on the picked name, and
 * closeEvent refreshes the main window's list on the way out.
 */
#include "lottery/ui/virtual/frmDeleteVL.h"

#include "core/Connection.h"
#include "core/ErrorReporting.h"
#include "lottery/VirtualLotteries.h"
#include "lottery/ui/virtual/popSelVLLottery.h"
#include "platform/Prompt.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

frmDeleteVL::frmDeleteVL(MainWindowHooks *mainWindow, QWidget *parent)
    : VLPickerWindow(
          mainWindow, QStringLiteral("frmDeleteVL"), QStringLiteral("Delete Virtual Lottery"),
          QStringLiteral("Select Virtual Lottery:"), Qt::AlignRight, 88,
          QStringLiteral("03-Lottery Structure/04-Virtual Lotteries/01-Delete Virtual Lottery.html"),
          QStringLiteral("There are no virtual lotteries to delete."), parent)
{
    btnDeleteLottery = addActionRow("btnDeleteLottery", QStringLiteral("Delete"),
                                    QStringLiteral("Delete virtual lottery"), "1E3");
    // Return presses Delete, but only once a choice has enabled it, and the confirmation still
    // follows.
    btnDeleteLottery->setDefault(true);
    connect(btnDeleteLottery, &QPushButton::clicked, this, &frmDeleteVL::btnDeleteLottery_Action);
}

void frmDeleteVL::btnDeleteLottery_Action()
{
    GlobalModule::Trap("1E2", [&] {
        // Taken once, so that the question, the deletion and the final message speak of the same
        // lottery.
        const QString name = chosenName();
        const QString quoted = QLatin1Char('"') + name + QLatin1Char('"');
        if (Prompt::confirmDestructive(
                QStringLiteral("Delete Virtual Lottery"),
                QStringLiteral("Are you sure you want to delete the virtual lottery ") + quoted +
                    QStringLiteral("?\n\nMember lotteries of this virtual lottery will not be affected."))) {
            const QString error = VirtualLotteries::Delete(GlobalModule::Connection(), name);
            if (!error.isEmpty()) {
                // Nothing changed: the window stays, so the user sees what it was about.
                Prompt::message(error);
                return;
            }
            Prompt::message(QStringLiteral("The virtual lottery ") + quoted +
                            QStringLiteral(" has been deleted."));
            rebuildMainList();
        }
        // Reached after a deletion and also after a declined confirmation, so answering no closes
        // the window too; an error returns earlier.
        close();
    });
}

void frmDeleteVL::closeEvent(QCloseEvent *event)
{
    // Runs for Cancel, Escape and the title bar alike, since each leads to a close event.
    rebuildMainList();
    VLPickerWindow::closeEvent(event);
}
