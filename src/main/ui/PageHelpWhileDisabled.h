#pragma once

#include <QObject>

class QTabWidget;
class QToolButton;

// While no lottery is chosen the main window's pages are disabled, and with them each page's
// help button, although that is when a new user looks for help. This keeps a working help
// button over the greyed one of the page in view: the same picture, tag and place, pressing
// it (or F1) opens that page's help as the page's own button does.
class PageHelpWhileDisabled : public QObject
{
    Q_OBJECT

public:
    // `pages` holds one page per tab, each with its help button named "bevHelp".
    explicit PageHelpWhileDisabled(QTabWidget *pages);

    // Shows the stand-in while the pages are disabled, hides it when they are enabled.
    void follow(bool pagesEnabled);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *pageButton() const;
    void place();
    void press();

    QTabWidget *m_pages;
    QToolButton *m_standIn;
};
