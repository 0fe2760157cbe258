#pragma once

#include "core/ui/ToolWindow.h"
#include "tools/ListShuffler.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// "Seeded Random Generator": comma-separated values typed or pasted by the user, given back in
// a random order, one a line, to save as a text file.
class frmSeededRandom : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmSeededRandom(QWidget *parent = nullptr);
    static void Register();

    QLabel *StaticText1;
    QPlainTextEdit *txtSeed;
    QPushButton *btnStart;
    QLabel *labResults;
    QPlainTextEdit *txtResults;
    QPushButton *btnSave;
    QToolButton *bevHelp;

private:
    void txtSeed_TextChange();
    void btnStart_Action();
    void btnSave_Action();
    void setResultsEnabled(bool enabled);

    ListShuffler m_shuffler;
};
