#pragma once

#include "core/ui/ToolWindow.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// "Wheel Creator": turns lines of numbers joined by dashes (typed, pasted or loaded from a
// file) into a user wheel. Process reads k, v and b from the lines, the user states the
// guarantee, and Save stores the wheel under the name they make.
class frmCreateWheel : public ToolWindow
{
public:
    explicit frmCreateWheel(QWidget *parent = nullptr);

    static void Register();

private:
    void btnLoad_Action();
    void btnPaste_Action();
    void txtData_TextChange();
    void btnProcess_Action();
    void Guarantee_Change(const char *code);
    void GenDesc();
    void Able(bool on);
    void BlankDesc();
    void btnSave_Action();

    QGroupBox *GroupBox1;
    QPlainTextEdit *txtData;
    QPushButton *btnLoad;
    QPushButton *btnPaste;
    QPushButton *btnClear;
    QPushButton *btnProcess;
    QGroupBox *groupCalculatedParams;
    QLabel *labNumbersPerTicket; // v, as its caption says
    QLabel *labNumbersInWheel;   // k
    QLabel *labNumberOfTickets;  // b
    QGroupBox *groupGuarantee;
    QLineEdit *txtNumbersMatch;
    QLineEdit *txtNumbersCorrect;
    QLabel *labFilenameCaption;
    QLabel *labFilename;
    QLabel *labDescriptionCaption;
    QLabel *labDescription;
    QPushButton *btnSave;
    QToolButton *bevHelp;
};
