#pragma once

#include <QAction>
#include <QPointer>

class QWidget;

// One entry of the Window menu: it stands for one open tool window, is captioned with the
// window's title as it was when the entry was made, and may carry one of the shortcuts
// Ctrl+1 to Ctrl+9. Choosing it shows the window and brings it to the front.
class WindowMenuItem : public QAction
{
    Q_OBJECT

public:
    WindowMenuItem(QWidget *window, QObject *parent);

    // True when `window` is this entry's very window object.
    bool IsWindow(const QWidget *window) const;
    QWidget *window() const { return mWnd; }
    // The shortcut digit 1 to 9, or 0 for none.
    int digit() const;
    void setDigit(int digit);

protected:
    QPointer<QWidget> mWnd;

private:
    void Event_Action();

    int m_digit = 0;
};

namespace GlobalModule {

// Adds the entry of `window` at the end of the Window menu, with the lowest free shortcut
// digit. Called once by each tool window when it opens.
void AddToMenu(QWidget *window);

// Given 0: takes the lowest free digit 1 to 9 and returns it, or 0 when all nine are in use.
// Given a digit 1 to 9: gives it back and returns 0.
int FreeWindow(int digit);

} // namespace GlobalModule
