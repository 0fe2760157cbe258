#pragma once

#include "core/ui/ToolWindow.h"

class AnalysisList;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

// "Pick Lottery Frequency Distribution": how often every digit combination of a digit game
// has been drawn, in exact order, and when last, with the number of drawings counted and the
// average per combination.
class frmPickLotteryTally : public ToolWindow
{
public:
    explicit frmPickLotteryTally(QWidget *parent = nullptr);
    static void Register();

    QComboBox *popSelectLottery;
    QPushButton *btnGenerate;
    AnalysisList *listTally;
    QLabel *labTotalCaption;
    QLabel *labTotal;
    QLabel *labAvgCaption;
    QLabel *labAvg;
    QToolButton *bevHelp;

private:
    void popSelectLottery_Open();
    void relistLotteries();
    void popSelectLottery_Change();
    void btnGenerate_Action();
    void enableTotals(bool enable);
    void showTotals(int total, int combinations);
};
