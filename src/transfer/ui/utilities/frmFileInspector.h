#pragma once

#include "core/ui/ToolWindow.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Import File Inspector": reads a drawings file with the chosen date order and separators
// and reports what it holds, before the file is imported.
class frmFileInspector : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmFileInspector(QWidget *parent = nullptr);
    static void Register();

private Q_SLOTS:
    void GeneratePreview();
    void btnSelect_Action();
    void btnInspect_Action();
    void btnCopy_Action();

private:
    QString InputFile;
    QComboBox *popDateFormat, *popDateSeparator, *popDateNumberSeparator, *popNumberSeparator;
    QCheckBox *chkIgnore;
    QLineEdit *txtSample;
    QPlainTextEdit *txtActualSample, *txtLog;
    QPushButton *btnSelect, *btnInspect, *btnCancel, *btnCopy;
    QLabel *labProgess;
    QGroupBox *GroupBox3;
};
