#pragma once

#include "core/ui/ToolWindow.h"

class WindowExport;
class QLabel;
class QPushButton;
class QToolButton;
class popSelAllLottery;

// "Export as Microsoft Excel Spreadsheet": writes the whole drawing history of the chosen
// lottery to a spreadsheet file. It stays open after an export, so that several lotteries
// can be exported one after the other. The workbook itself is DrawingsWorkbook's work, done on
// a worker with the drawings read as they are written: the window answers meanwhile, shows the
// part done, and its Cancel button reads "Stop" and ends the export, the file untouched.
class frmExportXL : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmExportXL(QWidget *parent = nullptr);

    // True from the start of an export until its message has been shown.
    bool isExporting() const;

    // Makes the window reachable by its name "frmExportXL" (menu command and openers).
    static void Register();

private Q_SLOTS:
    void popSelectLottery_Change();
    void btnExport_Action();
    void btnCancel_Action();
    void bevHelp_Action();

private:
    bool _mnuClose_Action();

    QLabel *Label1;
    popSelAllLottery *popSelectLottery;
    QPushButton *btnExport;
    QPushButton *btnCancel;
    QToolButton *bevHelp;
    QLabel *labStatus;
    WindowExport *m_export;
};
