#pragma once

#include "lottery/ui/virtual/VLPickerWindow.h"

// "Clear Virtual Lottery": empties the chosen virtual lottery's drawing table, which the main
// window fills again from the members' drawings. The members keep everything.
class frmClearVL : public VLPickerWindow
{
public:
    explicit frmClearVL(MainWindowHooks *mainWindow = nullptr, QWidget *parent = nullptr);

    QPushButton *btnClear;

private:
    void btnClear_Action();
};
