#pragma once

#include <QWidget>

class BusyWheel;
class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class QToolButton;
class SuggestionListModel;

// The "Projection Results" page of the main window: Start and Stop of a suggestion run with
// its progress, the list of suggestions, their count, and the buttons that print, queue,
// export, edit, copy and save them. Idle until a run has produced suggestions: Stop and
// the six output buttons disabled. The main window drives the run and answers the buttons.
class ResultsPage : public QWidget
{
    Q_OBJECT

public:
    explicit ResultsPage(QWidget *parent = nullptr);

    // Empties the suggestion list and hides its count line.
    void clearSuggestions();
    // Makes the six buttons that act on the listed suggestions available or not.
    void setOutputsEnabled(bool enabled);
    // The state for a newly chosen lottery: the output buttons disabled, Start enabled and
    // the page's default button.
    void readyForLottery();

    QPushButton *btnStart;
    BusyWheel *progWheelMain;
    QPushButton *btnStop;
    QLabel *labGenerationProgress;
    QProgressBar *progMain;
    QListView *listSuggestions; // shows suggestionModel
    SuggestionListModel *suggestionModel;
    QLabel *labSuggestionCount;
    QPushButton *btnBack;
    QPushButton *btnPrint;
    QPushButton *btnPrintPlayslips;
    QPushButton *btnExport;
    QPushButton *btnEdit;
    QPushButton *btnCopy;
    QPushButton *btnSave;
    QToolButton *bevHelp;

Q_SIGNALS:
    // A double-click anywhere on the suggestion list, on a row or not.
    void listSuggestionsDoubleClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Return presses Start, the page's default button, while it is enabled.
    void keyPressEvent(QKeyEvent *event) override;
};
