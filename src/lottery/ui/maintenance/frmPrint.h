#pragma once

#include "lottery/ui/maintenance/MaintenanceWindow.h"

#include <array>

class QComboBox;
class QGroupBox;
class QRadioButton;
class popSelAllLottery;

// "Print Lottery Drawing History": prints the drawings of a date range of any lottery, one
// line each, in a chosen date form and order (HistoryPrintout). It only reads, and stays open
// after printing. Every close has the main window rebuild its lottery list.
class frmPrint : public MaintenanceWindow
{
public:
    explicit frmPrint(QWidget *parent = nullptr);
    static void Register();

    QLabel *StaticText1;
    popSelAllLottery *popSelectLottery;
    QLabel *labStartCaption;
    QDateEdit *dateStart;
    QLabel *labEndCaption;
    QDateEdit *dateEnd;
    QLabel *labDateFormatCaption;
    QComboBox *popDateFormat;
    QLabel *labExample;
    QGroupBox *groupOrder;
    std::array<QRadioButton *, 2> radAscending{}; // 0 ascending, 1 descending
    QPushButton *btnPrint;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void popSelectLottery_Change();
    void popDateFormat_Change();
    void btnPrint_Action();
    void ShowDateFormatExample();
    void AbleElements(bool enabled);

    QString GameName;
    QString Table;
    int NumDwn = 0;
};
