#pragma once

#include "core/ui/ToolWindow.h"
#include "playslips/PlayslipExport.h"

#include <QList>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

// "Export Playslip Settings": lists the definitions of the user's folder and of the program's
// own, and copies the chosen one to the Desktop.
class frmExportPlayslip : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmExportPlayslip(QWidget *parent = nullptr);
    static void Register();

    // The scan, run once shortly after the window is created.
    void timerMain_Action();

protected:
    // A short errand window: it stays out of the Window menu.
    void showEvent(QShowEvent *event) override;

private:
    void popPlayslipList_Change();
    void btnExport_Action();

    QList<PlayslipExportEntry> PlayslipList;

    QLabel *Label1, *labResult, *labDefine;
    QComboBox *popPlayslipList;
    QPushButton *btnExport;
    QToolButton *bevHelp;
    QTimer *timerMain;
};
