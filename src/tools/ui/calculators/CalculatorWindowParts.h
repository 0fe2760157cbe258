#pragma once

#include <QString>

class QLabel;
class QWidget;

// Pieces the calculator windows share.
namespace CalculatorWindowParts {

// Makes `window` a top-level tool window titled `title` of fixed size (its layout's size),
// with close and, when `minimise`, minimise buttons, whose File > Close closes it.
void setUpWindow(QWidget *window, const QString &name, const QString &title, bool minimise = true);
// A label named `name`.
QLabel *label(QWidget *parent, const char *name, const QString &text);

} // namespace CalculatorWindowParts
