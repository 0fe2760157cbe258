#pragma once

#include <QWidget>

// The frame of the small windows the main window opens beside itself (rejection list,
// suggestion statistics, suggestion editor, assertion ranges): a dialog frame over the main
// window with a close box and no minimise or maximise button, a fixed size, deleted when
// closed so that the next opening starts afresh. They stay out of the Window menu.
class SheetWindow : public QWidget
{
    Q_OBJECT

public:
    SheetWindow(QWidget *parent, const QString &title, int width, int height);

protected:
    // Binds the menu bar's File > Close to this window while it is the front window.
    void handleMenuClose();
    // File > Close: closes the window; true, the command is handled.
    virtual bool _mnuClose_Action();
};
