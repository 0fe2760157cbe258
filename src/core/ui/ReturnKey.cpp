#include "core/ui/ReturnKey.h"

#include "core/ui/EscapeKey.h"

#include <QApplication>
#include <QPushButton>

void AnswerReturn(QWidget *window)
{
    AnswerUnusedKey(window, {Qt::Key_Return, Qt::Key_Enter}, [window] {
        // A button with the focus is the one the user means, as in a dialog.
        if (auto *focused = qobject_cast<QPushButton *>(QApplication::focusWidget());
            focused && focused->window() == window) {
            focused->click();
            return true;
        }
        for (QPushButton *button : window->findChildren<QPushButton *>()) {
            if (!button->isDefault() || !button->isVisible() || button->window() != window)
                continue;
            if (button->isEnabled())
                button->click();
            return true;
        }
        return false;
    });
}
