#pragma once

#include "lottery/ui/virtual/VLPickerWindow.h"

// "Force Virtual Lottery Refresh": rebuilds the chosen virtual lottery's drawing table from
// its members' drawings and present drawing times. Every close has the main window rebuild
// its lottery list.
class frmVLForce : public VLPickerWindow
{
public:
    explicit frmVLForce(MainWindowHooks *mainWindow = nullptr, QWidget *parent = nullptr);
    // Built on the registered main window, whose list is rebuilt after a refresh.
    static void Register();

    QPushButton *btnRefresh;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void btnRefresh_Action();
};
