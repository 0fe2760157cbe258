#pragma once

#include "main/Game.h"
#include "main/ui/SheetWindow.h"

#include <QPointer>

class QLabel;
class QAbstractItemView;
class QPushButton;
class QTextEdit;

// "Suggestion Statistics": the sixteen statistics of one suggestion of the results list.
// Previous and Next step through the list and move its selection with them.
class frmSuggestionStats : public SheetWindow
{
    Q_OBJECT

public:
    // Shows the one statistics window. A new one shows `suggestion` (the text of the row
    // selected in `list`, taken as it is now); with `list` (the results list, one column) its
    // Previous and Next step through that list and move its current row. An open one is only
    // brought to the front, showing what it showed.
    static frmSuggestionStats *ShowFor(const Game &game, const QString &suggestion,
                                       QAbstractItemView *list = nullptr);

private Q_SLOTS:
    void btnPrev_Action();
    void btnNext_Action();
    void btnClose_Action();

private:
    frmSuggestionStats(const Game &game, QAbstractItemView *list);
    int lastRow() const;
    void Event_Open(const QString &suggestion);
    void ShowStats();
    // Steps to `row`, which must lie in the list as it stands now.
    void stepTo(int row);
    void updateButtons();

    Game m_game;
    QPointer<QAbstractItemView> m_list;
    QString SuggestedValue;
    int CurrentSuggestion = -1;
    QLabel *Label1;
    QTextEdit *txtStats;
    QPushButton *btnPrev;
    QPushButton *btnClose;
    QPushButton *btnNext;
};
