#include "core/ui/DrawerWindow.h"

#include "core/ui/WindowRegistry.h"

#include <QEvent>
#include <QScreen>

#include <algorithm>

DrawerWindow::DrawerWindow(QWidget *parentWindow) : QWidget(parentWindow, Qt::Tool)
{
    if (parentWindow)
        parentWindow->installEventFilter(this);
}

void DrawerWindow::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        if (parentWidget())
            attachToParent();
        else
            WindowRegistry::placeOverFrontWindow(this);
    }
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
    const QSize size = frameGeometry().size();
    QPoint topLeft(edge.left() + (edge.width() - size.width()) / 2, edge.bottom() + 1);
    if (const QScreen *screen = parentWidget()->screen()) {
        const QRect available = screen->availableGeometry();
        if (topLeft.y() + size.height() > available.bottom() + 1 &&
            edge.top() - size.height() >= available.top())
            topLeft.setY(edge.top() - size.height());
        topLeft.setX(std::clamp(topLeft.x(), available.left(),
                                std::max(available.left(), available.right() + 1 - size.width())));
    }
    move(topLeft);
}
