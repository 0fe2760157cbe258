#pragma once

#include <QString>

class QComboBox;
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
// A pop-up list named `name` of the numbers `first` to `last`, `chosen` selected.
QComboBox *numberList(QWidget *parent, const char *name, int first, int last, int chosen);
// The number the list shows, 0 when nothing is chosen.
int chosenNumber(const QComboBox *list);
// Makes `window` a resizable top-level tool window titled `title` whose File > Close closes it.
void setUpWindow(QWidget *window, const QString &name, const QString &title);

} // namespace RandomWindowParts
