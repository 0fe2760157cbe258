#pragma once

#include "lottery/ui/maintenance/MaintenanceWindow.h"

class QComboBox;
class popSelLottery;

// "Prune Lottery": deletes a lottery's drawings before, after or between chosen dates. Every
// close has the main window rebuild its lottery list.
class frmPrune : public MaintenanceWindow
{
public:
    explicit frmPrune(QWidget *parent = nullptr);
    static void Register();

    QLabel *StaticText1;
    popSelLottery *popSelectLottery;
    QLabel *labDelete;
    QComboBox *popWhen;
    QDateEdit *DateConPrune;
    QLabel *labAnd;
    QDateEdit *DateConTo;
    QPushButton *btnPrune;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void popSelectLottery_Change();
    void popWhen_Change();
    void btnPrune_Action();
    void enablePruning(bool enabled);

    QString Table; // the chosen lottery's drawing table
};
