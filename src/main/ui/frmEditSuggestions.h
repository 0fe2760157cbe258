#pragma once

#include "main/Game.h"
#include "main/ui/SheetWindow.h"

#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class SuggestionGridModel;
class QToolButton;
class UnappliedValues;

// "Edit Suggestions": the results list as an editable grid, one column per number, with rows
// added and deleted and one number replaced by another throughout. Return gives the rows back
// as number-set texts through suggestionsReturned, which the main window puts in its list.
// Edits not returned are asked about before the window closes, unless Close drops them.
class frmEditSuggestions : public SheetWindow
{
    Q_OBJECT

public:
    // The main window's list as it is now: what Retrieve fetches and whose first row gives
    // the form of the returned rows.
    using Source = std::function<QStringList()>;

    // Shows the one editor. A new one (then *created is true) fills its grid from
    // `suggestions`; an open one is only brought to the front, its edits kept. Without a
    // `source`, Retrieve fetches `suggestions` again. Connect suggestionsReturned once per
    // instance (when *created, or with Qt::UniqueConnection).
    static frmEditSuggestions *Open(QWidget *mainWindow, const Game &game, const QStringList &suggestions,
                                    Source source = {}, bool *created = nullptr);

Q_SIGNALS:
    // The edited rows, in grid order, as the results list shows them.
    void suggestionsReturned(const QStringList &suggestions);

private Q_SLOTS:
    void listSuggestions_CellClick();
    void btnRetrieve_Action();
    void btnReturn_Action();
    void btnClose_Action();
    void btnSearchAndReplace_Action();
    void bevAdd_Action();
    void bevDel_Action();
    void bevHelp1_Action();

private:
    frmEditSuggestions(QWidget *mainWindow, const Game &game, const QStringList &suggestions, Source source);
    QStringList mainList() const;
    void Retrieve();
    void DisplaySuggestionCount();
    // Gives the rows back: false when one is refused (told).
    bool returnSuggestions();

    Game m_game;
    QStringList m_opened;
    Source m_source;
    QTabWidget *TabPanel1;
    SuggestionGridModel *grid;
    UnappliedValues *m_edits;
    QTableView *listSuggestions;
    QLabel *labRecordCount;
    QToolButton *bevAdd;
    QToolButton *bevDel;
    QPushButton *btnRetrieve;
    QPushButton *btnReturn;
    QPushButton *btnClose;
    QComboBox *popSearchFor;
    QComboBox *popReplaceWith;
    QPushButton *btnSearchAndReplace;
};
