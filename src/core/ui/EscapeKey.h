#pragma once

#include <functional>

class QAbstractButton;
class QWidget;

// Escape answers a window the way its Cancel button or close box does. The key is taken as it
// comes back up to the window unused, never as a window-wide shortcut, so whatever is open
// inside the window (a list, a menu, a cell editor, a date being typed) closes first and keeps
// the window and its settings; only an Escape that nothing inside wanted reaches `answer`.
void AnswerEscape(QWidget *window, std::function<void()> answer);
// The same, pressing `cancel`.
void AnswerEscape(QWidget *window, QAbstractButton *cancel);
