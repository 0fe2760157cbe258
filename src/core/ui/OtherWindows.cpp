#include "core/ui/OtherWindows.h"

#include "core/ui/UnsavedWork.h"
#include "core/ui/WindowRegistry.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace OtherWindows {

namespace {

// Menus, tool tips and the splash picture come and go by themselves.
bool isUsersWindow(const QWidget *window)
{
    switch (window->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        return true;
    }
}

} // namespace

bool closeAll(const QWidget *kept)
{
    QList<QPointer<QWidget>> open;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != kept && window->isVisible() && isUsersWindow(window))
            open.append(window);
    for (const QPointer<QWidget> &window : std::as_const(open))
        if (auto *work = dynamic_cast<UnsavedWork *>(window.data());
            work && !work->offerToKeepWork(UnsavedWork::Leaving::ProgramQuits))
            return false;
    for (const QPointer<QWidget> &window : std::as_const(open)) {
        if (!window || !window->isVisible())
            continue; // gone with a window closed before it
        // A window may ask about its work as it closes: its user sees it, and its question over it.
        WindowRegistry::bringToFront(window);
        window->close();
        // A window that stops work as it closes may leave the screen before it goes.
        if (window && window->isVisible())
            return false;
    }
    return true;
}

} // namespace OtherWindows
