#pragma once

#include "core/ui/ToolWindow.h"
#include "tools/DataPadder.h"
#include "tools/ListShuffler.h"
#include "tools/RandomSets.h"

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class popSelLottery;

// "Data Padder": made-up drawings for a lottery whose history is too short for a suggestion
// run, on its drawing days back from an end date, posted into its drawing table on request.
// The list belongs to the lottery it was filled for, and Post stores it there whatever the
// pop-up menu shows by then. The main window's Start opens it and sets DwgsReqd.
class frmFillRandom : public ToolWindow
{
    Q_OBJECT
    // The drawings the main window asks for; offered first at the next choice of a lottery.
    Q_PROPERTY(int DwgsReqd READ dwgsReqd WRITE setDwgsReqd)

public:
    explicit frmFillRandom(QWidget *parent = nullptr);
    static void Register();

    int dwgsReqd() const { return DwgsReqd; }
    void setDwgsReqd(int value) { DwgsReqd = value; }
    // The list of the last fill and the lottery it was made for.
    const DataPadder::PaddedList &results() const { return Results; }

    QLabel *StaticText1;
    popSelLottery *popLottery;
    QLabel *labStartDate;
    QComboBox *comNumberOfDrawings;
    QLabel *labEndDate;
    QDateEdit *datEnd;
    QGroupBox *groupDays;
    std::array<QCheckBox *, 7> chkDay;
    QPushButton *btnCheckAll;
    QPushButton *btnFill;
    QPlainTextEdit *txtNumbers;
    QLabel *labCount;
    QPushButton *btnPost;
    QToolButton *bevHelp;

private:
    void popLottery_Change();
    void btnCheckAll_Action();
    void btnFill_Action();
    void btnPost_Action();
    int daysMask() const;
    void setChoiceEnabled(bool enabled);

    int DwgsReqd = 0;
    // The chosen lottery as read at its choice.
    QString m_lotteryName;
    QString m_table;
    QString m_drawTime;
    int m_numbersDrawn = 0;
    RandomSetRules m_rules;
    DataPadder::PaddedList Results;
    ListShuffler m_shuffler;
};
