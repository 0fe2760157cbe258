#pragma once

#include "core/ui/ToolWindow.h"

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

// "Bitwise Day Calculator": the drawing-days mask (Sunday 1 to Saturday 64) of the ticked
// weekdays, shown anew at every change.
class frmDayCalc : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmDayCalc(QWidget *parent = nullptr);
    static void Register();

    std::array<QCheckBox *, 7> chkDay{};
    QPushButton *btnSelectAll;
    QLabel *labResult;

private:
    void Calc();
    void btnSelectAll_Action();
};
