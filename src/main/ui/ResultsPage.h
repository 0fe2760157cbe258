#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QToolButton;

// The "Projection Results" page of the main window: Start and Stop of a suggestion run with
// its progress, the list of suggestions, their count, and the buttons that print, queue,
// export, edit, copy and save them. Idle until a run has produced suggestions: Stop and
// the six output buttons disabled.
class ResultsPage : public QWidget
{
    Q_OBJECT

public:
    explicit ResultsPage(QWidget *parent = nullptr);

    // Empties the suggestion list and hides its count line.
    void clearSuggestions();
    // The state for a newly chosen lottery: the output buttons disabled, Start enabled and
    // the page's default button.
    void readyForLottery();

    QPushButton *btnStart;
    QProgressBar *progWheelMain;
    QPushButton *btnStop;
    QLabel *labGenerationProgress;
    QProgressBar *progMain;
    QListWidget *listSuggestions;
    QLabel *labSuggestionCount;
    QPushButton *btnBack;
    QPushButton *btnPrint;
    QPushButton *btnPrintPlayslips;
    QPushButton *btnExport;
    QPushButton *btnEdit;
    QPushButton *btnCopy;
    QPushButton *btnSave;
    QToolButton *bevHelp;
};
