#include "core/ui/WindowPlacer.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

// Set on a window once it has been placed: later showings (a dialog shown again, a window
// restored) keep the place the user gave it.
constexpr char kPlaced[] = "qvPlaced";
// Set while a window's first showing is under way: a message box sizes itself only in its own
// show event, after it was placed, and is placed again for the size it took.
constexpr char kPlacing[] = "qvPlacing";

bool placesItself(const QWidget *window)
{
    switch (window->windowType()) {
    case Qt::SplashScreen:
    case Qt::Desktop:
        return true;
    default:
        return window->testAttribute(Qt::WA_Moved);
    }
}

QWidget *frontWindowFor(const QWidget *window)
{
    QWidget *anchor = QApplication::activeWindow();
    if (anchor && anchor != window && anchor->isVisible())
        return anchor;
    anchor = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (anchor && anchor->isVisible())
        return anchor;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top != window && top->isVisible() && qobject_cast<QMainWindow *>(top))
            return top;
    }
    return nullptr;
}

} // namespace

WindowPlacer::WindowPlacer(QObject *parent) : QObject(parent) {}

bool WindowPlacer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->isWindow() && watched->property(kPlacing).toBool()) {
        placeOverFrontWindow(static_cast<QWidget *>(watched));
        return false;
    }
    // The show event comes before the window is mapped: a move here is where it appears.
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (!window->isWindow() || window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip ||
        window->property(kPlaced).toBool())
        return false;
    window->setProperty(kPlaced, true);
    // A list left open under a new window would float over it and take the next click.
    if (QWidget *popup = QApplication::activePopupWidget(); popup && popup != window)
        popup->close();
    if (placesItself(window))
        return false;
    fitToContent(window);
    placeOverFrontWindow(window);
    window->setProperty(kPlacing, true);
    QTimer::singleShot(0, window, [window] { window->setProperty(kPlacing, false); });
    return false;
}

void WindowPlacer::fitToContent(QWidget *window)
{
    if (window->minimumSize() == window->maximumSize())
        return;
    QSize size = window->size();
    if (window->layout())
        size = size.expandedTo(window->sizeHint());
    // The frame, where the window system has told it already, is part of what must fit.
    const QSize frame = window->frameGeometry().size() - window->size();
    if (const QScreen *screen = window->screen())
        size = size.boundedTo(screen->availableGeometry().size() - frame);
    size = size.expandedTo(window->minimumSize()).boundedTo(window->maximumSize());
    if (size != window->size())
        window->resize(size);
}

void WindowPlacer::growToShow(QWidget *control)
{
    QWidget *window = control->window();
    const QSize lacking = (control->sizeHint() - control->size()).expandedTo(QSize(0, 0));
    if (lacking.isNull())
        return;
    QSize size = window->size() + lacking;
    const QScreen *screen = window->screen();
    if (!screen) {
        window->resize(size);
        return;
    }
    const QRect available = screen->availableGeometry();
    const QSize frame = window->frameGeometry().size() - window->size();
    window->resize(size.boundedTo(available.size() - frame).boundedTo(window->maximumSize()));
    // Kept within the screen: a window that now reaches past its edge moves back.
    const QRect placed = window->frameGeometry();
    const QPoint topLeft(
        std::max(available.left(), std::min(placed.left(), available.right() + 1 - placed.width())),
        std::max(available.top(), std::min(placed.top(), available.bottom() + 1 - placed.height())));
    if (topLeft != placed.topLeft())
        window->move(topLeft);
}

void WindowPlacer::placeOverFrontWindow(QWidget *window)
{
    const QWidget *anchor = frontWindowFor(window);
    const QScreen *screen = anchor ? anchor->screen() : window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect over = anchor ? anchor->frameGeometry() : available;
    const QSize size = window->frameGeometry().size();
    QPoint topLeft = over.center() - QPoint(size.width() / 2, size.height() / 2);
    const QPoint last(std::max(available.left(), available.left() + available.width() - size.width()),
                      std::max(available.top(), available.top() + available.height() - size.height()));
    topLeft.setX(std::clamp(topLeft.x(), available.left(), last.x()));
    topLeft.setY(std::clamp(topLeft.y(), available.top(), last.y()));
    window->move(topLeft);
}
