#pragma once

#include <QKeyEvent>
#include <QPushButton>

// A page of the main window is a plain widget, not a dialog, so Qt gives its default button
// no Return key. The page passes its key presses here: Return or Enter that no control
// inside the page took presses `button` while it is enabled. True when the key was used.
inline bool pressDefaultButton(QKeyEvent *event, QPushButton *button)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (!button->isEnabled())
        return false;
    button->click();
    return true;
}
