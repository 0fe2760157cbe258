#pragma once

#include "database/BrowserSearch.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class frmDataBrowser;

// "Search": narrows and orders the rows one page of the Database Browser steps through. It
// belongs to the browser, which shows it attached below itself and fills its field and sort
// lists; every change of a choice searches again at once. Closing it only hides it, so it
// keeps what was chosen, and the browser hears of every showing and hiding.
class frmSearch : public QWidget
{
    Q_OBJECT

public:
    explicit frmSearch(frmDataBrowser *browser);

    QComboBox *popField;
    QComboBox *popFilter;
    QLineEdit *txtSearchTerm;
    QLabel *Label1;
    QComboBox *popOrder;
    QComboBox *popDirection;
    QPushButton *btnSearch;
    QPushButton *btnAll;

    // The statements built last (the search one as the user reads it).
    const BrowserSearch::Statements &statements() const { return m_statements; }

Q_SIGNALS:
    void visibilityChanged(bool visible);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void BuildSQL();
    void btnSearch_Action();
    void btnAll_Action();
    void apply(const BrowserSearch::Query &query);

    frmDataBrowser *m_browser;
    BrowserSearch::Statements m_statements;
};
