#pragma once

class QWidget;

// File > Close belongs to whichever window is in front: binds it to close `window` while that
// window is the active one. Without an application object, as in a window's own tests, it
// binds nothing.
void BindCloseItem(QWidget *window);
