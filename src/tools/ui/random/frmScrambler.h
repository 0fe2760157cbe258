#pragma once

#include "core/ui/ToolWindow.h"
#include "tools/ListShuffler.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// "Scrambler": a range of numbers 0 to 99 in random order, whole or a subset, one a line or in
// packets joined by a chosen separator, to copy, clear or print. It belongs to no lottery and
// keeps nothing.
class frmScrambler : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmScrambler(QWidget *parent = nullptr);
    static void Register();

    QComboBox *popStart;
    QComboBox *popEnd;
    QCheckBox *chkSubset;
    QComboBox *popSubset;
    QCheckBox *chkZeroPad;
    QGroupBox *GroupBox1;
    QCheckBox *chkPackets;
    QComboBox *popPacketSize;
    QLabel *labCBN;
    QComboBox *popSeparator;
    QCheckBox *chkSort;
    QPushButton *btnGenerate;
    QPlainTextEdit *txtResults;
    QPushButton *btnCopy;
    QPushButton *btnClear;
    QPushButton *btnPrint;
    QToolButton *bevHelp;

private:
    void btnGenerate_Action();
    void btnCopy_Action();
    void btnPrint_Action();
    void chkPackets_Action();
    void UpdateSubset();

    ListShuffler m_shuffler;
};
