#pragma once

#include "core/ui/ToolWindow.h"
#include "core/ui/UnsavedWork.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class WheelTicketModel;

// "Wheel Editor": picks a wheel of the library by its row, shows its parameters and its
// tickets in an editable grid, and saves the grid as the user's copy of the wheel. The
// program's own wheel files are never written; a saved program wheel becomes a user wheel.
// Its closing drops the grid's unsaved edits without a question; the end of the program asks.
class frmWheel : public ToolWindow, public UnsavedWork
{
public:
    explicit frmWheel(QWidget *parent = nullptr);

    static void Register();
    bool offerToKeepWork(Leaving leaving) override;

private:
    void Event_Open();
    void popWheelLimiter_Change();
    void PopulateWheel();
    void popWheel_MouseDown();
    void popWheel_Change();
    void LoadWheel();
    void LoadData(const QString &name, const QString &location);
    void btnSave_Action();
    bool saveWheel();

    int NOC = 0;       // grid columns: k of the loaded wheel
    QString WFileName; // the loaded wheel's file name, ".dat" included
    bool m_edited = false; // the grid changed since the wheel was loaded or saved

    QLabel *labChooseWheel;
    QComboBox *popWheel;
    QPushButton *btnSave;
    QPushButton *btnCancel;
    QTabWidget *TabPanel1;
    QLabel *labNumbersPerTicket;
    QLabel *labNumbersInWheel;
    QLabel *labNumberOfTickets;
    QLabel *labNumbersMatch;
    QLabel *labFileName;
    QTableView *listData;
    WheelTicketModel *tickets;
    QLabel *labPath;
    QLabel *labVariables;
    QToolButton *bevHelp;
    QLabel *Label1;
    QComboBox *popWheelLimiter;
};
