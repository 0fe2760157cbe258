#pragma once

#include "lottery/ui/maintenance/MaintenanceWindow.h"

class popSelLottery;

// The frame of "Delete Lottery", "Clear Lottery" and "Purge Lottery": the lottery picker on top, and below it
// the action button, enabled while a lottery is chosen, Cancel and help.
class LotteryRemovalWindow : public MaintenanceWindow
{
public:
    QLabel *StaticText1;
    popSelLottery *popSelectLottery;

protected:
    LotteryRemovalWindow(const QString &name, const QString &title, const QString &helpPage, QWidget *parent);
    QString chosenName() const;
};

// Removes a lottery altogether: its LOTTERIES row and its drawing table. A member of a
// virtual lottery is refused. Every close has the main window rebuild its lottery list.
class frmDeleteLottery : public LotteryRemovalWindow
{
public:
    explicit frmDeleteLottery(QWidget *parent = nullptr);
    static void Register();

    QPushButton *btnDeleteLottery;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void popSelectLottery_Change();
    void btnDeleteLottery_Action();
};

// Deletes every drawing of a lottery and keeps the lottery with its definition.
class frmClearLottery : public LotteryRemovalWindow
{
public:
    explicit frmClearLottery(QWidget *parent = nullptr);
    static void Register();

    QPushButton *btnClear;

private:
    void popSelectLottery_Change();
    void btnClear_Action();
};

// Deletes the drawings of a lottery that hold a number outside its pools. Every close has the
// main window rebuild its lottery list.
class frmPurgeLottery : public LotteryRemovalWindow
{
public:
    explicit frmPurgeLottery(QWidget *parent = nullptr);
    static void Register();

    QPushButton *btnPurgeLottery;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void popSelectLottery_Change();
    void btnPurgeLottery_Action();
};
