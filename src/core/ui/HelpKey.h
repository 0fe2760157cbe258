#pragma once

#include <QObject>

class QWidget;

// F1 opens the help page of the window in front, as its help button does: watching the whole
// application, it presses that window's help button (named "bevHelp…") that is in view, so a
// window of several pages opens the page of the one shown. A window whose one help button
// stands on a tab not shown opens that button's page; a window without one ignores F1.
class HelpKey : public QObject
{
    Q_OBJECT

public:
    explicit HelpKey(QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Presses the help button of `window` in view; false when it has none.
    static bool pressHelp(QWidget *window);
};
