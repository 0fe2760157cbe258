/*
 * Looks up the drawing table and stored time of the lottery picked, and after a confirmation has
 * DrawTimeChange write the chosen hour. The pick fills Table and Time and then sets m_found, and
 * the Change button is enabled only while m_found holds, so its action can rely on Table. Errors
 * on either path go through Trap.
 */
#include "database/ui/frmChangeTime.h"

#include "core/Connection.h"
#include "core/ErrorReporting.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/WindowRegistry.h"
#include "database/DrawTimeChange.h"
#include "platform/Prompt.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

frmChangeTime::frmChangeTime(QWidget *parent)
    : MaintenanceWindow(QStringLiteral("frmChangeTime"), QStringLiteral("Change Time"), QSize(420, 124),
                        QStringLiteral("06-Utilities/03-Change Time.html"), parent)
{
    StaticText1 = label("StaticText1", QStringLiteral("Select Lottery:"), QRect(14, 14, 120, 24));
    popSelectLottery = new popSelLottery(this);
    popSelectLottery->setObjectName(QStringLiteral("popSelectLottery"));
    popSelectLottery->setGeometry(140, 14, 266, 24);
    labChangeTime = label("labChangeTime", QStringLiteral("Time of Drawings:"), QRect(14, 50, 120, 24));
    labChangeTime->setEnabled(false);
    popTOD = new QComboBox(this);
    popTOD->setObjectName(QStringLiteral("popTOD"));
    popTOD->addItems(DrawTimeChange::HourRows());
    popTOD->setGeometry(140, 50, 180, 24);
    btnChange = button("btnChange", QStringLiteral("Change"),
                       QStringLiteral("Change time (data and structure)"), QRect(140, 88, 90, 26));
    btnChange->setEnabled(false);
    placeBottomRow(88, 240);

    // Connected only after the hours are filled in, because adding the first items to an empty
    // combo box changes its current index and would call the handler early.
    connect(popSelectLottery, &QComboBox::currentIndexChanged, this, &frmChangeTime::popSelectLottery_Change);
    connect(btnChange, &QPushButton::clicked, this, &frmChangeTime::btnChange_Action);
    connect(popTOD, &QComboBox::currentIndexChanged, this, &frmChangeTime::enableChange);
}

void frmChangeTime::enableChange()
{
    // The two lists count differently: in the lottery list row 0 is no choice, while in the hour
    // list row 0 is a real hour and only -1 means none.
    btnChange->setEnabled(m_found && popSelectLottery->currentIndex() > 0 && popTOD->currentIndex() >= 0);
}

void frmChangeTime::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmChangeTime"), [] { return new frmChangeTime; });
}

void frmChangeTime::popSelectLottery_Change()
{
    GlobalModule::Trap("175", [&] {
        // Paints the new choice at once, before the lookup occupies the window thread.
        popSelectLottery->repaint();
        // Cleared before the lookup, so a refusal or an error leaves Change disabled and the Table
        // of the lottery picked before cannot be used.
        m_found = false;
        enableChange();
        if (popSelectLottery->currentIndex() <= 0)
            return;
        QString refusal;
        const auto lottery =
            DrawTimeChange::Find(GlobalModule::Connection(), popSelectLottery->currentText(), &refusal);
        if (!lottery) {
            Prompt::message(refusal);
            return;
        }
        Table = lottery->table;
        Time = lottery->drawTime;
        m_found = true;
        popTOD->setCurrentIndex(DrawTimeChange::HourRowFor(Time));
        // Needed although the hour list is connected to the same method: setCurrentIndex signals
        // nothing when the row stays the same.
        enableChange();
    });
}

void frmChangeTime::btnChange_Action()
{
    GlobalModule::Trap("176", [&] {
        if (!Prompt::confirmDestructive(QStringLiteral("Change Times"),
                                        QStringLiteral("Change all times of \"") +
                                            popSelectLottery->currentText() + QStringLiteral("\" to ") +
                                            popTOD->currentText() + QStringLiteral("?")))
            return;
        // Only the first four characters of the row's text are passed on, so each hour row has to
        // begin with the time in the form to be stored.
        const QString error =
            DrawTimeChange::Change(GlobalModule::Connection(), Table, popTOD->currentText().left(4));
        if (!error.isEmpty()) {
            Prompt::beep();
            Prompt::message(
                QStringLiteral("The drawing time could not be changed; nothing was changed.\n\n") + error);
            return;
        }
        GlobalModule::DisplayMinorMsg(
            QStringLiteral("The drawing time of this lottery has been successfully changed."));
        PopulateMain();
        close();
    });
}

void frmChangeTime::closeEvent(QCloseEvent *event)
{
    PopulateMain();
    MaintenanceWindow::closeEvent(event);
}
