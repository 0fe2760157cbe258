#pragma once

#include "core/ui/ToolWindow.h"
#include "info/ClickPredictor.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// "Quorvane Proof-of-Concept": a game in which the program predicts which of two buttons
// the user clicks next from the patterns of the clicks before, and keeps score.
class frmPOC : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmPOC(QWidget *parent = nullptr);

    static void Register();

    const ClickPredictor &predictor() const { return m_game; }

private:
    void btnInput_Action(int index);
    void btnHide_Action();
    void CalcResults();

    ClickPredictor m_game;
    int CurrentLine = 0;

    QTabWidget *tabs;
    QPlainTextEdit *txtPredictions;
    QPushButton *btnHide;
    QPushButton *btnInput[2];
    QLabel *labClickCount;
    QLabel *labNumberOfEntries;
    QLabel *labNumberOfGuesses;
    QLabel *labCorrectGuesses;
    QLabel *labPercentCorrect;
};
