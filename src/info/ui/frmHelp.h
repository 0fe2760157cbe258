#pragma once

#include "core/ui/ToolWindow.h"

#include <QString>

class HelpBrowser;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

// "Quorvane v8 Help System": the program's help pages, HTML files in the Help folder of the
// application folder. The left pane is a topic tree read from that folder (entries whose name
// begins with a digit, shown without their two-digit number and ".html"), the right pane the
// page. A bar between them moves the split. One viewer serves the whole program: a help
// request shows it and loads the requested page (GlobalModule::HelpFile) 100 ms later. It
// opens below the main window's menu bar, so the menus stay in reach while it is open.
class frmHelp : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmHelp(QWidget *parent = nullptr);

    // Makes the viewer reachable by its name "frmHelp": a request shows the one viewer and
    // starts its page timer.
    static void Register();

    // "02-Main Window" shows as "Main Window", "06-Edit Suggestions.html" as "Edit Suggestions".
    static QString Strip(const QString &name);
    // True when the name begins with a digit: only such entries take part in the help.
    static bool OK(const QString &name);

    void HelpShow(const QString &file);
    // Loads GlobalModule::HelpFile once, 100 ms from now.
    void startPageTimer();
    // Lays the list, the bar and the page out for the bar's left edge at `x`.
    void helpAdjustColumns(int x);
    int helpOldColumn = 300;

    // The smallest and largest left edge the bar takes in a window of `width`.
    static int clampColumn(int x, int width);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The bar's place that shows every topic name whole: the list's margin, the widest name
    // with its indentation, the list's frame and scroll bar.
    int topicListWidth() const;
    void listTopics_Open();
    void listTopics_ExpandRow(QTreeWidgetItem *row);
    void listTopics_CollapseRow(QTreeWidgetItem *row);
    void listTopics_CellClick(QTreeWidgetItem *row);
    void moveBar_MouseDrag(int x);
    void moveBar_MouseUp();
    void htmlHelp_TitleChanged();
    // Selects, and opens the way to, the tree's row of the page shown.
    void selectTopicOf(const QUrl &page);
    void htmlHelp_Error(const QString &text);
    void bevHelp_Action();
    void timerMain_Action();
    // Adds a row for `entry` below `parent` (the top level when null).
    void addRow(QTreeWidgetItem *parent, const QString &path, bool folder);
    void layoutControls();
    void keepMenuBarClear();

    QTreeWidget *listTopics;
    QWidget *moveBar;
    HelpBrowser *htmlHelp;
    QToolButton *bevHelp;
    QTimer *timerMain;
    bool m_placed = false;
};
