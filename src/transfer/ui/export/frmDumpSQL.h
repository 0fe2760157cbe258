#pragma once

#include "core/ui/ToolWindow.h"
#include "transfer/export/DrawingExport.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "Export as SQL File": writes every drawing of the chosen lottery as one INSERT statement a
// line, into a table, columns and forms the user chooses. The file runs back in the sqlite3
// shell as it is.
class frmDumpSQL : public ToolWindow
{

public:
    explicit frmDumpSQL(QWidget *parent = nullptr);

    static void Register();

private:
    void popSelectLottery_Change();
    void txtTableName_TextChange();
    void txtFieldPrefix_TextChange();
    void btnExport_Action();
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
};
