#pragma once

#include <QString>

class QPushButton;
class QToolButton;
class QWidget;

// Pieces the random utility windows share.
namespace RandomWindowParts {

// The help button: the help picture, the tip "Invoke help system", and `page` in the help
// viewer when pressed.
QToolButton *helpButton(QWidget *window, const QString &page);
// A push button named `name` that Return does not press unless it is the default.
QPushButton *button(QWidget *window, const QString &name, const QString &caption, const QString &tip);
// Makes `window` a resizable top-level tool window titled `title` whose File > Close closes it.
void setUpWindow(QWidget *window, const QString &name, const QString &title);

} // namespace RandomWindowParts
