#pragma once

#include "core/ui/ToolWindow.h"
#include "tools/ui/calculators/GeneratorRun.h"

#include <atomic>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

// "Permutations Calculator": writes every distinct arrangement of a seed of 3 to 9
// characters to a text file the user names, one a line in ascending order, the characters
// joined by the chosen separator. A worker writes the file; the window shows its phases and
// reports the count and the time.
class frmPermCalc : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmPermCalc(QWidget *parent = nullptr);
    ~frmPermCalc() override;
    static void Register();

    QLineEdit *txtSeed;
    QLabel *labSeparator;
    QComboBox *popSeparator;
    QPushButton *btnStart;
    QPushButton *btnStop;
    QToolButton *bevHelp;
    QLabel *labResults;
    QTimer *timerProc;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void txtSeed_TextChange();
    void btnStart_Action();
    void btnStop_Action();
    void timerProc_Action();
    void endRun();
    void Able(bool enabled);
    void DisplayStatus(const QString &text);

    GeneratorRun m_run;
    // The separator row, kept current for the worker, which reads it when it starts writing.
    std::shared_ptr<std::atomic<int>> m_separator;
};
