#pragma once

#include "lottery/ui/virtual/VLPickerWindow.h"

// "Delete Virtual Lottery": removes the chosen virtual lottery and its drawing table; its
// members become ordinary lotteries again with all their drawings. However it closes, the
// main window lists the lotteries anew.
class frmDeleteVL : public VLPickerWindow
{
public:
    explicit frmDeleteVL(MainWindowHooks *mainWindow = nullptr, QWidget *parent = nullptr);

    QPushButton *btnDeleteLottery;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void btnDeleteLottery_Action();
};
