#pragma once

#include "core/ui/LongLineArea.h"
#include "core/ui/ToolWindow.h"
#include "core/ui/UnsavedWork.h"

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class Worker;

// "Data Source Editor": rewrites the text of a drawings file before it is imported, by a
// regular-expression replace (PCRE2, lazy unless "Greedy" is ticked) or a plain
// replace-all. A regular-expression run works on its own thread; while it runs the Process
// button reads "Stop" and stops it. A text of any size comes in whole (a saved web page, often
// one line of megabytes, included): lines too long to lay out at once are shown cut in a
// read-only area, and the processing, saving and copying take the whole text. Its closing drops
// the texts without a question; the end of the program asks about an output not yet taken away
// (saved, copied or sent to the input).
class frmDataSourceEditor : public ToolWindow, public UnsavedWork
{
    Q_OBJECT

public:
    explicit frmDataSourceEditor(QWidget *parent = nullptr);
    ~frmDataSourceEditor() override;
    static void Register();

    // True from the start of a regular-expression run until its result is shown.
    bool isProcessing() const;
    bool offerToKeepWork(Leaving leaving) override;

private Q_SLOTS:
    void btnProcess_Action();
    void radUse_Action(int index);
    void btnOpen_Action();
    void btnPaste_Action();
    void btnSave_Action();
    void btnCopy_Action();
    void btnSend_Action();
    void bevHelp_Action();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showOutput(const QString &text);
    bool saveOutput();
    void regexFinished();

    QTabWidget *TabPanel1;
    QPlainTextEdit *txtInput, *txtOutput, *txtRegEx, *txtReplace;
    QPushButton *btnClear0, *btnPaste, *btnOpen, *btnProcess, *btnSend, *btnClear3, *btnCopy, *btnSave;
    QCheckBox *chkCaseSensitive, *chkDotMatchesAll, *chkGreedy, *chkMatchEmptyStrings, *chkReplaceAllMatches,
        *chkStringBeginsLineBegins, *chkStringEndLineEnd, *chkTreatTargetOneLine, *chkEncControl;
    QComboBox *popCurrentPlatform;
    QRadioButton *radUse[2];
    QLabel *labSearchFor;
    std::optional<LongLineArea> m_input, m_output;
    bool m_outputTaken = true; // saved, copied or sent since the processing gave it

    struct Run;
    std::unique_ptr<Run> m_run;
    std::unique_ptr<Worker> m_worker;
};
