#pragma once

#include "lottery/ui/virtual/VLPickerWindow.h"

class QGroupBox;
class QListWidget;

// "Show Virtual Lottery Members": lists the lotteries that make up the chosen virtual
// lottery. It only reads.
class frmVLComponents : public VLPickerWindow
{
public:
    explicit frmVLComponents(MainWindowHooks *mainWindow = nullptr, QWidget *parent = nullptr);

    QGroupBox *GroupBox1;
    QListWidget *listMembers;
    QPushButton *btnClose;

private:
    void popSelectLottery_Change();
};
