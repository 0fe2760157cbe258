#pragma once

#include "core/ui/ToolWindow.h"
#include "tools/ListShuffler.h"
#include "tools/RandomSets.h"

#include <QStringList>

#include <memory>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class RandomSetRun;
class popSelAllLottery;

// "Generate Random Numbers": a chosen number of random sets to play for one lottery, shown one
// a line and printed, copied or saved from the list of the last run (edits in the text area
// change nothing of what goes out). With settings.AutoSave every run is also written to a file
// of its own in "Suggestions". Any count is made, as far as memory goes; a long run goes a
// slice at a time with its progress shown, and Start reads "Stop" and stops it meanwhile.
class frmGenRandom : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmGenRandom(QWidget *parent = nullptr);
    ~frmGenRandom() override;
    static void Register();

    // True from a Start until its last set is shown or the run is stopped.
    bool isRunning() const { return m_run != nullptr; }
    // The sets one slice of a run makes before the event loop turns again.
    static constexpr int SliceSets = 5000;

    QLabel *StaticText1;
    popSelAllLottery *popLottery;
    QLabel *labGenerate;
    QComboBox *comNumbers;
    QLabel *labRandom;
    QPlainTextEdit *txtNumbers;
    QProgressBar *prgRun; // shown while a run goes on
    QPushButton *btnStart;
    QPushButton *btnPrint;
    QPushButton *btnCopy;
    QPushButton *btnSave;
    QToolButton *bevHelp;

private:
    void popLottery_Change();
    void btnStart_Action();
    void btnPrint_Action();
    void btnCopy_Action();
    void btnSave_Action();
    void AutoSaveRandom();
    void showRunning(bool running);
    void nextSlice();
    void appendSets(const QString &text);
    void endRun(bool stopped);
    // The count in the box when every set it asks for was made by the last run; otherwise the
    // user is told why and none is given.
    std::optional<int> outputCount();

    QStringList NumberList; // the sets of the last run
    QString m_runLottery;   // the lottery they were made for
    RandomSetRules m_rules;
    ListShuffler m_shuffler;
    std::unique_ptr<RandomSetRun> m_run; // the run going on, if any
};
