/*
 * Sets up a fixed-size dialog window that deletes itself on closing, so it must be created with
 * new, and links it to the shared Close menu item.
 */
#include "main/ui/SheetWindow.h"

#include "core/ui/App.h"
#include "core/ui/Menu.h"

#include <QAction>

SheetWindow::SheetWindow(QWidget *parent, const QString &title, int width, int height)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    setFixedSize(width, height);
}

void SheetWindow::handleMenuClose()
{
    if (!app())
        return;
    if (QAction *close = Menu::instance()->item(QStringLiteral("mnuClose")))
        connect(close, &QAction::triggered, this, [this] {
            // Every sheet that called handleMenuClose hears the same action, so only the active
            // one may close.
            if (isActiveWindow())
                _mnuClose_Action();
        });
}

bool SheetWindow::_mnuClose_Action()
{
    close();
    return true;
}
