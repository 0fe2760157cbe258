/*
 * Raises the visible main window first and the active modal dialog second, so that the dialog ends
 * up on top and is the window returned.
 */
#include "core/ui/BringToFront.h"

#include "core/ui/MainWindowHooks.h"

#include <QApplication>
#include <QWidget>

namespace {

void raise(QWidget *window)
{
    // Raising and activating alone would leave a minimised window minimised.
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

} // namespace

QWidget *BringProgramToFront()
{
    QWidget *front = nullptr;
    if (MainWindowHooks *hooks = MainWindowHooks::registered()) {
        QWidget *main = hooks->widget();
        if (main && main->isVisible()) {
            raise(main);
            front = main;
        }
    }
    if (QWidget *modal = QApplication::activeModalWidget()) {
        raise(modal);
        front = modal;
    }
    return front;
}
