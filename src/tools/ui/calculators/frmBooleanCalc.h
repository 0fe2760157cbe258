#pragma once

#include "core/ui/ToolWindow.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;

// "Boolean Calculator": two lists of whole numbers, typed or pasted, combined by AND, NAND,
// NOR, OR or XOR over a range of numbers; the result can be copied.
class frmBooleanCalc : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmBooleanCalc(QWidget *parent = nullptr);
    static void Register();

    QComboBox *popLowest;
    QComboBox *popHighest;
    QPushButton *btnPaste1;
    QPlainTextEdit *txtOp1;
    QPushButton *btnPaste2;
    QPlainTextEdit *txtOp2;
    QComboBox *popOperation;
    QPushButton *btnCalculate;
    QPlainTextEdit *txtResults;
    QPushButton *btnCopy;

private:
    void btnCalculate_Action();
    void btnCopy_Action();
};
