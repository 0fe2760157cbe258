#pragma once

#include "core/ui/ToolWindow.h"

class QLabel;
class QPushButton;

// "Rebuild Wheel Table": empties WHEELS and fills it again from the user's wheel folder and the
// program's wheel catalogue (WheelTableRebuild), with the steps shown in the status line. A
// small modal window of fixed size. A rebuild that is stored ends with the closing message and
// closes the window; one that fails is reported, changes nothing and leaves it open.
class frmRebuildWheelDB : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmRebuildWheelDB(QWidget *parent = nullptr);

    // Makes the window reachable by its name "frmRebuildWheelDB".
    static void Register();

    QPushButton *btnStart;
    QPushButton *btnCancel;
    QLabel *labStatus;

private:
    void btnStart_Action();
    void btnCancel_Action();
    void setStatus(const QString &text);
};
