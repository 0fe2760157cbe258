/*
 * Gives the calculator windows their common frame and named labels. setUpWindow works on a window
 * whose layout is already installed, so constructors call it after building their contents.
 */
#include "tools/ui/calculators/CalculatorWindowParts.h"

#include "core/ui/CloseItem.h"

#include <QLabel>
#include <QLayout>

namespace CalculatorWindowParts {

void setUpWindow(QWidget *window, const QString &name, const QString &title, bool minimise)
{
    window->setObjectName(name);
    window->setWindowTitle(title);
    // CustomizeWindowHint turns off the default title bar buttons, so only those listed here
    // appear.
    Qt::WindowFlags flags =
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (minimise)
        flags |= Qt::WindowMinimizeButtonHint;
    window->setWindowFlags(flags);
    // Without a layout the size is left free.
    if (window->layout())
        window->layout()->setSizeConstraint(QLayout::SetFixedSize);
    BindCloseItem(window);
}

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace CalculatorWindowParts
