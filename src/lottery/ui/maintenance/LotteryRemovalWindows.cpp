/*
 * Three small windows that delete a lottery, clear its drawings or purge some of them, built on
 * one shared frame. The frame supplies the picker and the bottom row; each window adds its action
 * button, which works only while the picker shows something other than the placeholder. An action
 * reads the chosen name once, asks for confirmation, calls LotteryMaintenance and looks at the
 * outcome. A failure leaves the window open with its choice, while success refreshes the main
 * window's list and closes. Register() makes each window known to the registry under its object
 * name, with a function that creates it.
 */
#include "lottery/ui/maintenance/LotteryRemovalWindows.h"

#include "core/ErrorReporting.h"
#include "core/LotteryLists.h"
#include "core/LotteryLookup.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowRegistry.h"
#include "lottery/LotteryMaintenance.h"
#include "platform/Prompt.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

// The picker spans x 136 to 384 (136 + 248). The derived windows put their action button at x 136,
// in line with it, and 90 wide, so it ends at 226, ten pixels before Cancel at 236. Changing one
// of these numbers means checking the others.
LotteryRemovalWindow::LotteryRemovalWindow(const QString &name, const QString &title, const QString &helpPage,
                                           QWidget *parent)
    : MaintenanceWindow(name, title, QSize(398, 88), helpPage, parent)
{
    StaticText1 = label("StaticText1", QStringLiteral("Select Lottery:"), QRect(14, 14, 116, 24));
    popSelectLottery = new popSelLottery(this);
    popSelectLottery->setObjectName(QStringLiteral("popSelectLottery"));
    popSelectLottery->setToolTip(QStringLiteral("Select lottery"));
    popSelectLottery->setGeometry(136, 14, 248, 24);
    placeBottomRow(50, 236);
}

// Returns the picker's visible text, which is the placeholder while no lottery is chosen. Callers
// that need a real lottery rely on the action button being disabled in that case.
QString LotteryRemovalWindow::chosenName() const
{
    return popSelectLottery->currentText();
}

// The Delete button starts disabled and is switched by the picker's change signal. Tab goes from
// the picker to Delete and then to Cancel; Cancel already exists, since the base constructor made
// it.
frmDeleteLottery::frmDeleteLottery(QWidget *parent)
    : LotteryRemovalWindow(QStringLiteral("frmDeleteLottery"), QStringLiteral("Delete Lottery"),
                           QStringLiteral("03-Lottery Structure/01-Delete Lottery.html"), parent)
{
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    btnDeleteLottery = button("btnDeleteLottery", QStringLiteral("Delete"), QStringLiteral("Delete lottery"),
                              QRect(136, 50, 90, 26));
    // Set explicitly because button() turns auto-default off. keyPressEvent() gives the Return key
    // the matching behaviour.
    btnDeleteLottery->setDefault(true);
    btnDeleteLottery->setEnabled(false);
    setTabOrder(popSelectLottery, btnDeleteLottery);
    setTabOrder(btnDeleteLottery, btnCancel);
    connect(popSelectLottery, &QComboBox::currentIndexChanged, this, &frmDeleteLottery::popSelectLottery_Change);
    connect(btnDeleteLottery, &QPushButton::clicked, this, &frmDeleteLottery::btnDeleteLottery_Action);
}

void frmDeleteLottery::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmDeleteLottery"), [] { return new frmDeleteLottery; });
}

// Compares with the placeholder text on each change, so going back to the placeholder disables the
// button again.
void frmDeleteLottery::popSelectLottery_Change()
{
    GlobalModule::Trap("0C3", [&] {
        btnDeleteLottery->setEnabled(chosenName() != GlobalModule::LotteryPlaceholder());
    });
}

// Membership in a virtual lottery is checked before the user is asked, so nobody confirms a
// deletion that would then be refused. Declining the question skips the deletion but still closes
// the window.
void frmDeleteLottery::btnDeleteLottery_Action()
{
    GlobalModule::Trap("1DF", [&] {
        const QString name = chosenName();
        // An empty result means that the lottery belongs to no virtual lottery; otherwise it is
        // the name of the one that holds it.
        const QString virtualLottery = GlobalModule::VLMember(name);
        if (!virtualLottery.isEmpty()) {
            // Both names go into one arg() call, which replaces all places in a single pass. With
            // two chained calls, a lottery name containing "%2" would itself be filled in.
            Prompt::message(QStringLiteral("You cannot delete '%1', because it is a member of the virtual lottery "
                                           "'%2'.\n\nIf you want to delete this lottery, then you must delete the "
                                           "virtual lottery '%2' first, using the Delete Virtual Lottery function.")
                                .arg(name, virtualLottery));
            return;
        }
        if (Prompt::confirmDestructive(QStringLiteral("Delete Lottery"), QStringLiteral("Are you sure you want to delete \"%1\"?").arg(name))) {
            const LotteryMaintenance::Outcome outcome = LotteryMaintenance::DeleteLottery(name);
            if (!outcome.ok) {
                // Nothing was deleted: the window stays with its choice.
                Prompt::message(outcome.error);
                return;
            }
            Prompt::message(QStringLiteral("The lottery \"%1\" has been deleted.").arg(name));
            PopulateMain();
        }
        close();
    });
}

// Runs for every way of closing, Cancel included, so the main window's list is refreshed even when
// nothing was deleted.
void frmDeleteLottery::closeEvent(QCloseEvent *event)
{
    PopulateMain();
    LotteryRemovalWindow::closeEvent(event);
}

// Handles Return and the keypad's Enter alike. While the button is disabled the key goes to the
// base class, so Return cannot start a deletion without a chosen lottery.
void frmDeleteLottery::keyPressEvent(QKeyEvent *event)
{
    // Return presses the default button while it is enabled.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && btnDeleteLottery->isEnabled())
        btnDeleteLottery->click();
    else
        LotteryRemovalWindow::keyPressEvent(event);
}

// Unlike the Delete window, this one makes no default button and does not handle Return itself.
frmClearLottery::frmClearLottery(QWidget *parent)
    : LotteryRemovalWindow(QStringLiteral("frmClearLottery"), QStringLiteral("Clear Lottery"),
                           QStringLiteral("04-Lottery Data/01-Clear Lottery.html"), parent)
{
    btnClear = button("btnClear", QStringLiteral("Clear"), QStringLiteral("Erase all data"), QRect(136, 50, 90, 26));
    btnClear->setEnabled(false);
    setTabOrder(popSelectLottery, btnClear);
    setTabOrder(btnClear, btnCancel);
    connect(popSelectLottery, &QComboBox::currentIndexChanged, this, &frmClearLottery::popSelectLottery_Change);
    connect(btnClear, &QPushButton::clicked, this, &frmClearLottery::btnClear_Action);
}

void frmClearLottery::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmClearLottery"), [] { return new frmClearLottery; });
}

void frmClearLottery::popSelectLottery_Change()
{
    GlobalModule::Trap("028", [&] {
        // Paints the new choice at once instead of waiting for the next pass of the event loop.
        popSelectLottery->repaint();
        btnClear->setEnabled(chosenName() != GlobalModule::LotteryPlaceholder());
    });
}

// Declining the question returns and keeps the window open, which differs from Delete and Purge,
// where the window closes. There is no closeEvent() here, so the main list is refreshed only after
// a successful clearing.
void frmClearLottery::btnClear_Action()
{
    GlobalModule::Trap("31F", [&] {
        const QString name = chosenName();
        if (!Prompt::confirmDestructive(QStringLiteral("Clear Lottery"),
                     QStringLiteral("Are you sure you want to clear all data from '%1'?").arg(name)))
            return;
        const LotteryMaintenance::Outcome outcome = LotteryMaintenance::ClearLottery(name);
        if (!outcome.ok) {
            // Nothing was cleared: the window stays, so the user can try again.
            Prompt::message(outcome.error);
            return;
        }
        // Success is told by a minor message, where the other two windows use a message box.
        GlobalModule::DisplayMinorMsg(QStringLiteral("Data cleared."));
        PopulateMain();
        close();
    });
}

frmPurgeLottery::frmPurgeLottery(QWidget *parent)
    : LotteryRemovalWindow(QStringLiteral("frmPurgeLottery"), QStringLiteral("Purge Lottery"),
                           QStringLiteral("04-Lottery Data/08-Purge Lottery.html"), parent)
{
    btnPurgeLottery = button("btnPurgeLottery", QStringLiteral("Purge"), QStringLiteral("Purge lottery"),
                             QRect(136, 50, 90, 26));
    btnPurgeLottery->setEnabled(false);
    setTabOrder(popSelectLottery, btnPurgeLottery);
    setTabOrder(btnPurgeLottery, btnCancel);
    connect(popSelectLottery, &QComboBox::currentIndexChanged, this, &frmPurgeLottery::popSelectLottery_Change);
    connect(btnPurgeLottery, &QPushButton::clicked, this, &frmPurgeLottery::btnPurgeLottery_Action);
}

void frmPurgeLottery::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmPurgeLottery"), [] { return new frmPurgeLottery; });
}

void frmPurgeLottery::popSelectLottery_Change()
{
    GlobalModule::Trap("0C2", [&] {
        popSelectLottery->repaint();
        btnPurgeLottery->setEnabled(chosenName() != GlobalModule::LotteryPlaceholder());
    });
}

// The outcome and the number removed are declared outside the inner block, because they are needed
// after the wait cursor has gone. A count of zero is an ordinary success and reads "0 drawings
// removed."
void frmPurgeLottery::btnPurgeLottery_Action()
{
    GlobalModule::Trap("2DC", [&] {
        const QString name = chosenName();
        if (Prompt::confirmDestructive(QStringLiteral("Purge Lottery"),
                                       QStringLiteral("Are you sure you want to purge \"%1\"?").arg(name))) {
            LotteryMaintenance::Outcome outcome;
            int removed = 0;
            {
                // Lives only for the purge itself, so the normal cursor is back before either
                // message box opens.
                const WaitCursor wait;
                outcome = LotteryMaintenance::Purge(name, &removed);
            }
            if (!outcome.ok) {
                // Nothing was deleted: the window stays with its choice.
                Prompt::message(outcome.error);
                return;
            }
            Prompt::message(removed == 1
                                ? QStringLiteral("Lottery purged: 1 drawing removed.")
                                : QStringLiteral("Lottery purged: %1 drawings removed.").arg(removed));
            PopulateMain();
        }
        close();
    });
}

// Refreshes the main list on each close, also when the purge was declined or the window was
// cancelled.
void frmPurgeLottery::closeEvent(QCloseEvent *event)
{
    PopulateMain();
    LotteryRemovalWindow::closeEvent(event);
}
