#pragma once

#include "core/ui/ToolWindow.h"
#include "transfer/export/DrawingExport.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class WindowExport;

// "Export as SQL File": writes every drawing of the chosen lottery as one INSERT statement a
// line, into a table, columns and forms the user chooses. The file runs back in the sqlite3
// shell as it is. The export runs on a worker (WindowExport): the window answers, and its
// Cancel button stops the export meanwhile.
class frmDumpSQL : public ToolWindow
{

public:
    explicit frmDumpSQL(QWidget *parent = nullptr);

    static void Register();

    // True from the start of an export until its message has been shown.
    bool isExporting() const;

private:
    void popSelectLottery_Change();
    void txtTableName_TextChange();
    void txtFieldPrefix_TextChange();
    void btnExport_Action();
    void btnCancel_Action();
    void bevHelp_Action();
    void setOptionsEnabled(bool enabled);

    DrawingExport::Lottery m_lottery; // TabName and PoolSize of the chosen lottery

    QLabel *StaticText1;
    QComboBox *popSelectLottery;
    QLabel *labTablename;
    QLineEdit *txtTableName;
    QCheckBox *chkAppendSemicolon;
    QLabel *labDrawDate;
    QLineEdit *txtDrawDate;
    QCheckBox *chkIncColumnNames;
    QLabel *labDrawTime;
    QLineEdit *txtDrawTime;
    QCheckBox *chkIncludeDrawTime;
    QLabel *labField;
    QLineEdit *txtFieldPrefix;
    QLabel *labExpNumAs;
    QComboBox *popExportNumbersAs;
    QLabel *labEOL;
    QComboBox *popEOL;
    QPushButton *btnExport;
    QPushButton *btnCancel;
    QToolButton *bevHelp;
    QLabel *labStatus;
    WindowExport *m_export;
};
