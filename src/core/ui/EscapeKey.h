#pragma once

#include <functional>
#include <initializer_list>

class QAbstractButton;
class QWidget;

// A key that comes back up to `window` unused (pressed without modifiers, the keypad's aside) is
// given to `answer`, which tells whether it took the key. The key is taken as it comes back up,
// never as a window-wide shortcut, so whatever is open inside the window (a list, a menu, a cell
// editor, a date being typed) answers it first.
void AnswerUnusedKey(QWidget *window, std::initializer_list<int> keys, std::function<bool()> answer);

// Escape answers a window the way its Cancel button or close box does: whatever is open inside
// closes first and keeps the window and its settings; only an Escape that nothing inside wanted
// reaches `answer`.
void AnswerEscape(QWidget *window, std::function<void()> answer);
// The same, pressing `cancel`.
void AnswerEscape(QWidget *window, QAbstractButton *cancel);
