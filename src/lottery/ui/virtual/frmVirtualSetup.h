#pragma once

#include "core/ui/ToolWindow.h"
#include "lottery/VirtualLotteries.h"

#include <array>

class MainWindowHooks;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Virtual Lottery Setup Wizard": an overview page, then a page that lists every lottery that
// may become a member, each with a tick box, and the new virtual lottery's name. Create checks
// the choice, makes the virtual lottery, has the main window list it and closes.
class frmVirtualSetup : public ToolWindow
{
public:
    // `mainWindow` may be null (tests): the main window's lottery list is then not rebuilt.
    explicit frmVirtualSetup(MainWindowHooks *mainWindow = nullptr, QWidget *parent = nullptr);

    // Columns of the candidate list; Days and Table are hidden.
    enum Column {
        Use,
        Lottery,
        Type,
        NumbersDrawn,
        NumbersPlayed,
        MinPool,
        MaxPool,
        MinBonus1,
        MaxBonus1,
        MinBonus2,
        MaxBonus2,
        Days,
        Time,
        Table,
        ColumnCount
    };

    QStackedWidget *pageVL;
    // First page.
    QLabel *StaticText2;
    QLabel *ImageWell1;
    QLabel *StaticText1;
    QPushButton *btnStart;
    // Second page.
    QLabel *StaticText5;
    QTreeWidget *listLotteries;
    QLabel *StaticText6;
    QLabel *StaticText7;
    QLineEdit *txtVLName;
    QPushButton *btnBack;
    QPushButton *btnCreate;
    // Members 0 (first page) and 2 (second page); member 1 does not exist.
    std::array<QToolButton *, 3> bevHelp{};

private:
    QWidget *buildOverviewPage();
    QWidget *buildSelectionPage();
    QToolButton *helpButton(QWidget *page, int member);

    void btnStart_Action();
    void btnBack_Action();
    void btnCreate_Action();
    void bevHelp_Action();
    void listLotteries_CellAction(QTreeWidgetItem *item, int column);
    // False when there is no candidate: the window has told the user and closed.
    bool PopulateLotteryList();
    QList<VirtualLotteries::Candidate> tickedRows() const;

    MainWindowHooks *m_main;
    QList<VirtualLotteries::Candidate> m_candidates; // one per list row, in list order
};
