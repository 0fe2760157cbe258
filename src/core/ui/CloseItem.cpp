/*
 * Connects the shared Close item once per bound window; the window is the connection's context, so
 * its destruction ends it.
 */
#include "core/ui/CloseItem.h"

#include "core/ui/App.h"
#include "core/ui/Menu.h"

#include <QAction>
#include <QWidget>

void BindCloseItem(QWidget *window)
{
    if (!app())
        return;
    if (QAction *close = Menu::instance()->item(QStringLiteral("mnuClose")))
        QObject::connect(close, &QAction::triggered, window, [window] {
            if (window->isActiveWindow())
                window->close();
        });
}
