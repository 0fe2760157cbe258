#pragma once

#include "core/ui/ToolWindow.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

// "Lottery Odds Calculator": the odds of matching m of the k numbers drawn from a pool of N
// ("Lotto"), and of naming every position of a digit game ("Pick Lottery").
class frmCalcOdds : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmCalcOdds(QWidget *parent = nullptr);
    static void Register();

    QTabWidget *TabPanel1;
    QComboBox *popPoolSize;
    QComboBox *popNumbersDrawn;
    QComboBox *popNumbersMatch;
    QLabel *labOdds;
    QPushButton *btnCalc;
    QComboBox *popPickPoolSize;
    QComboBox *popPickNumbersDrawn;
    QLabel *labCalcPickOdds;
    QPushButton *btnPickCalculate;

private:
    void btnCalc_Action();
    void btnPickCalculate_Action();
    void popNumbersDrawn_Change();
};
