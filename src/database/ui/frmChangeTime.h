#pragma once

#include "lottery/ui/maintenance/MaintenanceWindow.h"

class QComboBox;
class popSelLottery;

// "Change Time": sets a built-in or hand-defined lottery's drawing time, in its LOTTERIES row
// and in every drawing, to a whole hour. A stored time it cannot read (no time of four digits)
// chooses no hour, and says why. Every close has the main window rebuild its list.
class frmChangeTime : public MaintenanceWindow
{
public:
    explicit frmChangeTime(QWidget *parent = nullptr);
    static void Register();

    QLabel *StaticText1;
    popSelLottery *popSelectLottery;
    QLabel *labChangeTime;
    QComboBox *popTOD;
    QPushButton *btnChange;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void popSelectLottery_Change();
    void btnChange_Action();
    // Change is on while a lottery was found and an hour is chosen.
    void enableChange();

    QString Table; // the chosen lottery's drawing table
    QString Time;  // its drawing time when chosen, as stored
    bool m_found = false;
};
