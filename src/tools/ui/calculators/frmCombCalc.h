#pragma once

#include "core/ui/ToolWindow.h"
#include "tools/calculators/Combinations.h"
#include "tools/ui/calculators/GeneratorRun.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

// "Combinations Calculator": writes every combination of a number range, or every digit
// string of a pick game, to a text file the user names, optionally only those holding a set
// of numbers or with a sum within bounds. Until a run starts the status line tells the lines
// and the size the choices would write; a file past 100 MB is asked for first, and one the
// disk cannot hold is refused. A worker writes the file; the window polls it, reports the
// count and the time, and closes itself at the end of a run, finished or stopped.
class frmCombCalc : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmCombCalc(QWidget *parent = nullptr);
    ~frmCombCalc() override;
    static void Register();

    QGroupBox *GroupBox1;
    QRadioButton *radLotto;
    QRadioButton *radPick;
    QLabel *labGenCom;
    QComboBox *popNumbersPlayed;
    QLabel *labNumbers;
    QLabel *labFrom;
    QComboBox *popStart;
    QLabel *labTo;
    QComboBox *popEnd;
    QLabel *labPickType;
    QComboBox *popPickType;
    QCheckBox *chkContstrain;
    QLineEdit *txtConstrain;
    QCheckBox *chkConstrainSum;
    QLineEdit *txtConstrainLow;
    QLineEdit *txtConstrainHigh;
    QLabel *labResults;
    QProgressBar *progWheel;
    QPushButton *btnStart;
    QPushButton *btnStop;
    QToolButton *bevHelp;
    QTimer *timerProc;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void btnStart_Action();
    void btnStop_Action();
    void timerProc_Action();
    void radType_Action();
    void endRun();
    Combinations::Choices currentChoices() const;
    void showExpected();
    static QString expectedText(const Combinations::Output &output);

    GeneratorRun m_run;
};
