#pragma once

#include "core/ui/ToolWindow.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class popSelAllLottery;

// "Penwright": quick printing onto playslips. The user chooses a lottery and gathers number
// sets in the box (typed, pasted, loaded, dropped or taken from the main window's
// suggestions); Print... writes them unexamined after the lottery's LOTID into the print queue
// and opens the playslip print window, which lays them out and prints them.
class frmPenwright : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmPenwright(QWidget *parent = nullptr);

    static void Register();

    // The LOTID of the chosen lottery; empty while none is chosen.
    QString LOTID;

private:
    void txtNumbers_TextChange();
    void txtNumbers_DropObject(const QString &path);
    void btnClear_Action();
    void btnPaste_Action();
    void btnPrint_Action();
    void bevHelp_Action();
    void btnLoad_Action();
    void btnGet_Action();
    void popSelectLottery_Change();

    // No lottery chosen: the box, its label and the buttons that need a lottery are off.
    void enableForLottery(bool chosen);
    // Reads a text file into the box in place of its text; a file that cannot be read is
    // reported and leaves the box as it is.
    void loadFile(const QString &path);

    QLabel *ImageWell1;
    QLabel *StaticText1;
    popSelAllLottery *popSelectLottery;
    QLabel *labNumbersToPrint;
    QPlainTextEdit *txtNumbers;
    QPushButton *btnClear;
    QPushButton *btnGet;
    QPushButton *btnLoad;
    QPushButton *btnPaste;
    QPushButton *btnPrint;
    QToolButton *bevHelp;
};
