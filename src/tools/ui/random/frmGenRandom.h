#pragma once

#include "core/ui/ToolWindow.h"
#include "tools/ListShuffler.h"
#include "tools/RandomSets.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class popSelAllLottery;

// "Generate Random Numbers": a chosen number of random sets to play for one lottery, shown one
// a line and printed, copied or saved from the list of the last run (edits in the text area
// change nothing of what goes out). With settings.AutoSave every run is also written to a file
// of its own in "Suggestions".
class frmGenRandom : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmGenRandom(QWidget *parent = nullptr);
    static void Register();

    QLabel *StaticText1;
    popSelAllLottery *popLottery;
    QLabel *labGenerate;
    QComboBox *comNumbers;
    QLabel *labRandom;
    QPlainTextEdit *txtNumbers;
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
    // The count in the box when every set it asks for was made by the last run; otherwise the
    // user is told why and none is given.
    std::optional<int> outputCount();

    QStringList NumberList; // the sets of the last run
    QString m_runLottery;   // the lottery they were made for
    RandomSetRules m_rules;
    ListShuffler m_shuffler;
};
