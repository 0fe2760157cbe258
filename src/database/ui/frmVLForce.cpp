#include "database/ui/frmVLForce.h"

#include "core/Connection.h"
#include "core/ErrorReporting.h"
#include "core/VirtualLottery.h"
#include "core/ui/MainWindowHooks.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Prompt.h"

#include <QCloseEvent>
#include <QPushButton>

frmVLForce::frmVLForce(MainWindowHooks *mainWindow, QWidget *parent)
    : VLPickerWindow(mainWindow, QStringLiteral("frmVLForce"),
                     QStringLiteral("Force Virtual Lottery Refresh"),
                     QStringLiteral("Select Virtual Lottery:"), Qt::AlignRight, 88,
                     QStringLiteral("04-Lottery Data/09-Force Virtual Lottery Refresh.html"),
                     QStringLiteral("There are no virtual lotteries to refresh."), parent)
{
    btnRefresh = addActionRow("btnRefresh", QStringLiteral("Refresh"),
                              QStringLiteral("Rebuild the chosen virtual lottery from its members"), "3C3");
    btnRefresh->setDefault(true);
    connect(btnRefresh, &QPushButton::clicked, this, &frmVLForce::btnRefresh_Action);
}

void frmVLForce::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmVLForce"),
                                   [] { return new frmVLForce(MainWindowHooks::registered()); });
}

void frmVLForce::btnRefresh_Action()
{
    GlobalModule::Trap("3C2", [&] {
        const QString name = chosenName();
        const auto rs = GlobalModule::Connection().SQLSelect(
            QStringLiteral("select LOTTERYTABLE from LOTTERIES where LOTTERYNAME = ?"), {name});
        if (!rs || rs->atEnd()) {
            Prompt::message(QStringLiteral("The virtual lottery \"") + name +
                            QStringLiteral("\" no longer exists."));
            return;
        }
        // The refill is one transaction: when it cannot finish, the old rows stay.
        if (!GlobalModule::PopulateVLTable(rs->IdxField(1).toString(), QString())) {
            Prompt::beep();
            Prompt::message(QStringLiteral("The virtual lottery \"") + name +
                            QStringLiteral("\" could not be refreshed; its drawings are as they were.\n\n") +
                            GlobalModule::Connection().ErrorMessage());
            return;
        }
        Prompt::message(QStringLiteral("The virtual lottery \"") + name +
                        QStringLiteral("\" has been successfully refreshed."));
        rebuildMainList();
        close();
    });
}

void frmVLForce::closeEvent(QCloseEvent *event)
{
    rebuildMainList();
    VLPickerWindow::closeEvent(event);
}
