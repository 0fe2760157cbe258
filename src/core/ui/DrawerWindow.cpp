/*
 * Keeps a tool window placed against its parent. Showing the drawer, and the parent's moves and
 * resizes seen through an event filter, all lead to attachToParent(), which hands the current
 * geometry to attachedPosition() for the arithmetic.
 */
#include "core/ui/DrawerWindow.h"

#include <QEvent>
#include <QScreen>

#include <algorithm>

DrawerWindow::DrawerWindow(QWidget *parentWindow) : QWidget(parentWindow, Qt::Tool)
{
    if (parentWindow)
        parentWindow->installEventFilter(this);
}

QPoint DrawerWindow::attachedPosition(const QRect &parentFrame, const QSize &drawerFrame,
                                      const QRect &available)
{
    QPoint topLeft(parentFrame.left() + (parentFrame.width() - drawerFrame.width()) / 2,
                   parentFrame.bottom() + 1);
    // bottom() is the last row inside the area, hence the + 1: in rows 0 to 1079, a drawer 200
    // high starts at 880 at the lowest. The max pins a drawer taller than the area to its top.
    const int lastTop = std::max(available.top(), available.bottom() + 1 - drawerFrame.height());
    if (topLeft.y() > lastTop) {
        // No room below: above the parent, else over its lower part, but always on screen.
        const int above = parentFrame.top() - drawerFrame.height();
        topLeft.setY(above >= available.top() ? above : lastTop);
    }
    // The max also keeps the clamp's bounds in order, which std::clamp requires, when the drawer
    // is wider than the area.
    const int lastLeft = std::max(available.left(), available.right() + 1 - drawerFrame.width());
    topLeft.setX(std::clamp(topLeft.x(), available.left(), lastLeft));
    return topLeft;
}

void DrawerWindow::setVisible(bool visible)
{
    if (visible && !isVisible() && parentWidget())
        attachToParent();
    QWidget::setVisible(visible);
}

void DrawerWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (parentWidget())
        attachToParent();
}

bool DrawerWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && isVisible() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        attachToParent();
    return QWidget::eventFilter(watched, event);
}

void DrawerWindow::attachToParent()
{
    const QRect edge = parentWidget()->frameGeometry();
    const QScreen *screen = parentWidget()->screen();
    move(attachedPosition(edge, frameGeometry().size(), screen ? screen->availableGeometry() : edge));
}
