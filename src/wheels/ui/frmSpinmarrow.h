#pragma once

#include "core/ui/ToolWindow.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// "Spinmarrow": puts the user's own numbers into a wheel. The user narrows the wheel list by
// ticket size, picks a wheel, types its pool of seeds and fills it; the filled tickets can be
// copied, saved to a text file or printed. The Wheel page shows the chosen wheel's tickets as
// positions; an edit there reaches the next fill at once and the user's wheel file by Save.
class frmSpinmarrow : public ToolWindow
{
public:
    explicit frmSpinmarrow(QWidget *parent = nullptr);

    static void Register();

    // The chosen wheel (all 0 or empty before the first choice).
    int numbersdrawn = 0;    // k
    int numbersperwheel = 0; // v
    int numberoftickets = 0; // b
    int numbersmatch = 0;    // t
    int ifnumbersdrawn = 0;  // m
    QString wheellocation;
    QString wheelfilename;

private:
    void Event_Open();
    void popWheelLimiter_Change();
    void PopulateWheel();
    void popWheel_Change();
    void LoadWheel();
    QString FixWheelName() const;

    void btnPaste_Action();
    void btnClear_Action();
    void btnFill_Action();
    void FillWheel();
    void btnCopy_Action();
    void btnSave_Action();
    void btnPrint_Action();
    void btnSaveWheel_Action();

    QStringList rows(const QListWidget *list) const;

    QTabWidget *TabPanel1;
    QComboBox *popWheelLimiter;
    QLabel *labChooseWheel;
    QComboBox *popWheel;
    QLabel *labCaption;
    QPlainTextEdit *txtAreaSeed;
    QLabel *labInfo;
    QListWidget *listWheelBase;
    QListWidget *listWheel;
};
