#include "core/ui/WindowPlacer.h"

#include "core/ui/ScrollToFit.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

// Set on a window once it has been placed: later showings (a dialog shown again, a window
// restored) keep the place the user gave it.
constexpr char kPlaced[] = "qvPlaced";
// Set while a window's first showing is under way: a message box sizes itself only in its own
// show event, after it was placed, and is placed again for the size it took.
constexpr char kPlacing[] = "qvPlacing";
// Set on a placed window's native window until the window system has shown it: only then is
// its frame (title bar and borders) known, and the window is kept within the screen again.
constexpr char kAwaitingFrame[] = "qvAwaitingFrame";
// Set on a window centred over another before its frame was known, until it is known.
constexpr char kCentring[] = "qvCentring";
// The window manager may tell the frame a moment after it has shown the window: it is looked
// for this many times, a tick apart, before the window is kept within the screen with the frame
// guessed; a window manager busy with other work may frame it later still, and it is looked for
// that many more times, a slower tick apart, while the window is on screen.
constexpr int kFrameChecks = 100;
constexpr int kFrameTickMs = 20;
constexpr int kLateFrameChecks = 240;
constexpr int kLateFrameTickMs = 250;

// Where `window` lies with its frame, as the window system says now: a widget learns of a frame
// only when the window system also moves or resizes it, and a window manager may frame a window
// where it stands.
QRect frameRect(const QWidget *window)
{
    // Until the window system has been asked to show it, the native window still has the size it
    // was made with (a box's 640x480), not the one the window took for its first showing.
    if (const QWindow *handle = window->windowHandle(); handle && handle->isVisible())
        return handle->frameGeometry();
    return window->frameGeometry();
}

bool leftAlone(const QWidget *window)
{
    switch (window->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return true;
    default:
        return false;
    }
}

// The windows the user last looked at, the latest last: those the window system made active
// and those the program brought to the front.
QList<QPointer<QWidget>> &frontHistory()
{
    static QList<QPointer<QWidget>> windows;
    return windows;
}

bool canFront(const QWidget *window, const QWidget *besides)
{
    return window && window != besides && window->isVisible() && !window->isMinimized() && !leftAlone(window);
}

void noteFront(QWidget *window)
{
    QList<QPointer<QWidget>> &windows = frontHistory();
    windows.removeIf([window](const QPointer<QWidget> &w) { return !w || w == window; });
    windows.append(window);
}

// What the window system adds around `window`: its own frame where it is known, else the largest
// frame of the other windows on screen, the best guess before it is shown. No frame is taken as
// more than a quarter of the screen. At a scale that is no whole number the frame and the window
// are each rounded to whole pixels on their own, and the frame's height seen in them varies by up
// to two: two pixels more are counted.
QSize frameOf(const QWidget *window)
{
    // A frame told while the window manager takes a window over may be less than the window.
    const auto frameAround = [](const QWidget *top) {
        return (frameRect(top).size() - top->size()).expandedTo(QSize(0, 0));
    };
    QSize frame = frameAround(window);
    if (frame.isNull())
        for (const QWidget *top : QApplication::topLevelWidgets())
            if (top != window && top->isVisible() && !leftAlone(top))
                frame = frame.expandedTo(frameAround(top));
    if (const QScreen *screen = window->screen())
        frame = frame.boundedTo(screen->availableGeometry().size() / 4);
    const qreal ratio = window->devicePixelRatioF();
    if (!frame.isNull() && ratio != std::floor(ratio))
        frame += QSize(2, 2);
    return frame;
}

// Keeps `window` within the screen once its frame is known, looking `checks` more times, then
// `lateChecks` times more slowly while it is on screen.
void keepWithinFrame(QWidget *window, int checks, int lateChecks)
{
    const QRect frame = frameRect(window);
    const bool framed = frame != window->geometry() && frame.contains(window->geometry());
    // A window centred before it had a frame was centred with a guessed one, and the window
    // manager may have put the frame above the place asked for: centred again with its own.
    if (framed && window->property(kCentring).toBool()) {
        window->setProperty(kCentring, false);
        WindowPlacer::placeOverFrontWindow(window);
    }
    if (framed || (checks <= 0 && lateChecks <= 0)) {
        WindowPlacer::keepWithinScreen(window);
        return;
    }
    if (checks == 1) // with the frame guessed for now
        WindowPlacer::keepWithinScreen(window);
    if (checks <= 0 && !window->isVisible())
        return;
    QTimer::singleShot(checks > 0 ? kFrameTickMs : kLateFrameTickMs, window, [window, checks, lateChecks] {
        keepWithinFrame(window, std::max(checks - 1, 0), checks > 0 ? lateChecks : lateChecks - 1);
    });
}

QWidget *widgetOf(const QWindow *handle)
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->windowHandle() == handle)
            return top;
    return nullptr;
}

} // namespace

WindowPlacer::WindowPlacer(QObject *parent) : QObject(parent) {}

void WindowPlacer::watch(QCoreApplication *application)
{
    if (!application || application->findChild<WindowPlacer *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    application->installEventFilter(new WindowPlacer(application));
}

bool WindowPlacer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->isWindow() && !leftAlone(static_cast<QWidget *>(watched))) {
        noteFront(static_cast<QWidget *>(watched));
        return false;
    }
    if (event->type() == QEvent::Expose && watched->property(kAwaitingFrame).toBool()) {
        auto *handle = static_cast<QWindow *>(watched);
        if (handle->isExposed()) {
            handle->setProperty(kAwaitingFrame, false);
            if (QWidget *window = widgetOf(handle))
                keepWithinFrame(window, kFrameChecks, kLateFrameChecks);
        }
        return false;
    }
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
    if (leftAlone(window))
        return false;
    if (QWindow *handle = window->windowHandle())
        handle->setProperty(kAwaitingFrame, true);
    // The window lays itself out first (a message box sizes itself to its text only so): what
    // scrolls is only what it then needs beyond the screen.
    QEvent layoutRequest(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(window, &layoutRequest);
    if (const QScreen *screen = window->screen())
        ScrollToFit::scrollBeyond(window, screen->availableGeometry().size() - frameOf(window));
    if (window->testAttribute(Qt::WA_Moved)) {
        keepWithinScreen(window);
        return false;
    }
    fitToContent(window);
    placeOverFrontWindow(window);
    window->setProperty(kCentring, true);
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
    // The frame is part of what must fit.
    const QSize frame = frameOf(window);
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
    window->resize(size.boundedTo(screen->availableGeometry().size() - frameOf(window)).boundedTo(window->maximumSize()));
    keepWithinScreen(window);
}

void WindowPlacer::keepWithinScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize room = available.size() - frameOf(window);
    ScrollToFit::scrollBeyond(window, room);
    if (window->size().boundedTo(room) != window->size())
        window->resize(window->size().boundedTo(room).expandedTo(window->minimumSize()));
    // A window that reaches past an edge moves back.
    const QRect placed = frameRect(window);
    const QSize size = window->size() + frameOf(window);
    const QPoint topLeft(std::max(available.left(), std::min(placed.left(), available.right() + 1 - size.width())),
                         std::max(available.top(), std::min(placed.top(), available.bottom() + 1 - size.height())));
    // By how far the frame moves: the widget's own idea of its frame may be behind.
    if (topLeft != placed.topLeft())
        window->move(window->pos() + (topLeft - placed.topLeft()));
}

void WindowPlacer::broughtToFront(QWidget *window)
{
    if (window && window->isWindow())
        noteFront(window);
}

QWidget *WindowPlacer::frontWindow(const QWidget *besides)
{
    const QList<QPointer<QWidget>> &windows = frontHistory();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        if (canFront(*it, besides))
            return *it;
    if (QWidget *active = QApplication::activeWindow(); canFront(active, besides))
        return active;
    if (besides && canFront(besides->parentWidget() ? besides->parentWidget()->window() : nullptr, besides))
        return besides->parentWidget()->window();
    for (QWidget *top : QApplication::topLevelWidgets())
        if (canFront(top, besides) && qobject_cast<QMainWindow *>(top))
            return top;
    return nullptr;
}

void WindowPlacer::placeOverFrontWindow(QWidget *window)
{
    // The window it belongs to, when it has one: a box over the window that asked.
    QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const QWidget *anchor = canFront(owner, window) ? owner : frontWindow(window);
    const QScreen *screen = anchor ? anchor->screen() : window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect over = anchor ? frameRect(anchor) : available;
    // The window's own size: the one it takes now for its first showing.
    const QSize size = window->size() + frameOf(window);
    QPoint topLeft = over.center() - QPoint(size.width() / 2, size.height() / 2);
    const QPoint last(std::max(available.left(), available.left() + available.width() - size.width()),
                      std::max(available.top(), available.top() + available.height() - size.height()));
    topLeft.setX(std::clamp(topLeft.x(), available.left(), last.x()));
    topLeft.setY(std::clamp(topLeft.y(), available.top(), last.y()));
    // Once shown, the window moves by how far its frame, as the window system has it, lies from
    // where it goes: the widget's own idea of where its frame stands may be behind, and a window
    // manager that took the first place asked for as the client's put the frame a title bar high.
    if (const QWindow *handle = window->windowHandle(); handle && handle->isVisible()) {
        const QPoint by = topLeft - frameRect(window).topLeft();
        if (!by.isNull())
            window->move(window->pos() + by);
        return;
    }
    window->move(topLeft);
}
