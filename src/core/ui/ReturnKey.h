#pragma once

class QWidget;

// Return or Enter that nothing inside `window` took presses the window's default button in
// view, while it is enabled, as Return does in a dialog: a window of pages marks each page's
// Next as a default button, and Return goes forward from a list or a field of the page alike.
// On a button with the focus Return presses that button.
// The key is taken as it comes back up to the window unused, as Escape is (EscapeKey).
void AnswerReturn(QWidget *window);
