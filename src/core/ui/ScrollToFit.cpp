#include "core/ui/ScrollToFit.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace ScrollToFit {

namespace {

constexpr char kScrollName[] = "qvFitScroll";
// A page is not made to scroll in a view lower or narrower than this many scroll bars.
constexpr int kLeastViewInBars = 4;

// The margin kept between a control brought into view and the edge of the view.
constexpr int kViewMargin = 6;

// Scrolls so that the whole of `control` shows, as far as the view holds it (Qt's own way
// shows only the cursor of a text field).
void bringIntoView(QScrollArea *scroll, const QWidget *control)
{
    const QRect place(control->mapTo(scroll->widget(), QPoint(0, 0)), control->size());
    scroll->ensureVisible(place.center().x(), place.center().y(), place.width() / 2 + kViewMargin,
                          place.height() / 2 + kViewMargin);
}

// Brings the control that takes the keyboard focus into view, from wherever the focus came
// (Tab from a control outside the area too); a click gives it where the user looks already.
void followFocus(QScrollArea *scroll)
{
    QObject::connect(qApp, &QApplication::focusChanged, scroll, [scroll](QWidget *, QWidget *now) {
        if (now && scroll->widget() && scroll->widget()->isAncestorOf(now) &&
            QGuiApplication::mouseButtons() == Qt::NoButton)
            bringIntoView(scroll, now);
    });
}

// A page made current shows from its top: a page the scroll area lies on scrolls back to its
// start, and where pages lie inside the scrolled content, the view moves up to show the top of
// the tab widget or stack that holds them.
void openPagesAtTheirTop(QScrollArea *scroll)
{
    for (QStackedWidget *stack : scroll->widget()->findChildren<QStackedWidget *>()) {
        QWidget *holder = qobject_cast<QTabWidget *>(stack->parentWidget()) ? stack->parentWidget() : stack;
        QObject::connect(stack, &QStackedWidget::currentChanged, scroll, [scroll, holder] {
            const QPoint top = holder->mapTo(scroll->widget(), QPoint(0, 0));
            QScrollBar *across = scroll->horizontalScrollBar();
            QScrollBar *down = scroll->verticalScrollBar();
            across->setValue(std::min(across->value(), top.x()));
            down->setValue(std::min(down->value(), top.y()));
        });
    }
    for (QWidget *page = scroll; page && !page->isWindow(); page = page->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget());
        if (!stack || stack->indexOf(page) < 0)
            continue;
        QObject::connect(stack, &QStackedWidget::currentChanged, scroll, [scroll, stack, page] {
            if (stack->currentWidget() != page)
                return;
            scroll->horizontalScrollBar()->setValue(0);
            scroll->verticalScrollBar()->setValue(0);
        });
    }
}

QScrollArea *scrollArea(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setObjectName(QLatin1String(kScrollName));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Tab goes from control to control, the view following it, and never stops at the view.
    scroll->setFocusPolicy(Qt::NoFocus);
    return scroll;
}

QScrollArea *scrollAround(QWidget *content, QWidget *parent)
{
    QScrollArea *scroll = scrollArea(parent);
    scroll->setWidget(content);
    followFocus(scroll);
    openPagesAtTheirTop(scroll);
    return scroll;
}

// At a scale that is no whole number, a window rounded to whole pixels may come out a pixel
// smaller than it was asked to be: sizes worked out here keep that pixel spare.
int roundingSlack(const QWidget *widget)
{
    const qreal ratio = widget->devicePixelRatioF();
    return ratio == std::floor(ratio) ? 0 : 1;
}

// The room a scroll bar takes, as the bar itself asks for it.
int barThickness(const QScrollArea *scroll)
{
    return std::max(scroll->verticalScrollBar()->sizeHint().width(),
                    scroll->horizontalScrollBar()->sizeHint().height()) +
           roundingSlack(scroll);
}

// The size that shows content of `least` size within `room`: where the content fits one way,
// it keeps room for itself and for the bar that scrolls the other way.
QSize shownWithin(QSize least, QSize room, int bar)
{
    return QSize(least.width() + (least.height() > room.height() ? bar : 0),
                 least.height() + (least.width() > room.width() ? bar : 0));
}

bool fits(QSize size, QSize room)
{
    return size.boundedTo(room) == size;
}

bool scrollsAlready(const QWidget *holder)
{
    return holder->findChild<QScrollArea *>(QLatin1String(kScrollName), Qt::FindDirectChildrenOnly);
}

bool insideScroll(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *w = widget->parentWidget(); w && w != window; w = w->parentWidget())
        if (w->objectName() == QLatin1String(kScrollName))
            return true;
    return false;
}

// The bars a main window keeps outside its central widget.
int barsHeight(const QMainWindow *window)
{
    int height = 0;
    if (const QWidget *menu = window->menuWidget(); menu && !menu->isHidden())
        height += menu->sizeHint().height();
    if (const QStatusBar *status = window->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly);
        status && !status->isHidden())
        height += status->sizeHint().height();
    return height;
}

QScrollArea *scrollCentral(QMainWindow *window, QSize least)
{
    QWidget *central = window->takeCentralWidget();
    central->setMinimumSize(central->minimumSize().expandedTo(least - QSize(0, barsHeight(window))));
    QScrollArea *scroll = scrollAround(central, window);
    window->setCentralWidget(scroll);
    return scroll;
}

// Moves what `holder` shows, its layout and its controls, into a scroll area that fills it.
QScrollArea *scrollContent(QWidget *holder, QSize least)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("qvFitContent"));
    // Setting the layout on the new widget takes it, with the controls it manages, off the holder.
    if (QLayout *layout = holder->layout())
        content->setLayout(layout);
    // Controls placed by hand keep their places, and those hidden stay hidden.
    std::vector<std::pair<QWidget *, bool>> placed;
    for (QWidget *child : holder->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            placed.emplace_back(child, !child->isHidden());
    for (const auto &[child, shown] : placed) {
        const QRect where = child->geometry();
        child->setParent(content);
        child->setGeometry(where);
        if (shown)
            child->show();
    }
    content->setMinimumSize(least);
    auto *around = new QVBoxLayout(holder);
    around->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = scrollAround(content, holder);
    around->addWidget(scroll);
    return scroll;
}

// Sizes that the widgets from `changed` up to its window have kept are measured anew: a page
// that is not shown tells neither its stack nor the layouts above that its size changed.
void remeasure(QWidget *changed)
{
    for (QWidget *w = changed; w; w = w->parentWidget()) {
        w->updateGeometry();
        if (QLayout *layout = w->layout())
            layout->invalidate();
        if (w->isWindow())
            return;
    }
}

// What a page's controls need: those of a page that scrolls already, what its scrolled content
// needs.
QSize pageLeastSize(const QWidget *page)
{
    const auto *scroll = page->findChild<QScrollArea *>(QLatin1String(kScrollName), Qt::FindDirectChildrenOnly);
    return scroll && scroll->widget() ? scroll->widget()->minimumSize() : leastContentSize(page);
}

// Each page of the window's page stacks that needs more room than the window leaves it
// scrolls on its own; the other pages, and the rest of the window, stay as they are.
bool scrollPages(QWidget *window, QSize room)
{
    const QSize spare = room - window->minimumSizeHint();
    bool scrolled = false;
    for (QStackedWidget *stack : window->findChildren<QStackedWidget *>()) {
        if (insideScroll(stack, window))
            continue;
        // What the pages take now (one that scrolls already, the least size it was given).
        QSize taken(0, 0);
        for (int i = 0; i < stack->count(); ++i)
            taken = taken.expandedTo(leastContentSize(stack->widget(i)));
        const QSize allowed = taken + spare;
        const int leastView = kLeastViewInBars * window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        if (allowed.width() < leastView || allowed.height() < leastView)
            continue;
        for (int i = 0; i < stack->count(); ++i) {
            QWidget *page = stack->widget(i);
            const QSize least = pageLeastSize(page);
            if (fits(least, allowed))
                continue;
            QScrollArea *scroll = page->findChild<QScrollArea *>(QLatin1String(kScrollName), Qt::FindDirectChildrenOnly);
            if (!scroll)
                scroll = scrollContent(page, least);
            page->setMinimumSize(shownWithin(least, allowed, barThickness(scroll)).boundedTo(allowed));
            scrolled = true;
        }
        remeasure(stack);
    }
    return scrolled;
}

// A least size the window set itself gives way where its controls, laid out, need less than
// the room; a fixed size the same.
void relaxOwnLeastSize(QWidget *window, QSize room)
{
    const bool fixed = window->minimumSize() == window->maximumSize();
    window->setMinimumSize(window->minimumSize().boundedTo(room.expandedTo(window->minimumSizeHint())));
    if (fixed)
        window->setMaximumSize(window->minimumSize());
}

// The view of a message box's text made for a larger room takes the height the room leaves now
// (the box was first placed before the window system told its frame, as the start's first box
// is), and the box sizes itself to it at once.
void boundMessageView(QMessageBox *box, QScrollArea *scroll, QSize room)
{
    if (fits(box->size(), room))
        return;
    const QSize around = box->size() - scroll->size();
    scroll->setFixedWidth(std::min(scroll->width(), room.width() - around.width()));
    scroll->setMinimumHeight(std::max(room.height() - around.height(), 3 * barThickness(scroll)));
    QEvent layoutRequest(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(box, &layoutRequest);
}

// A message box sizes itself to its text as it shows, and again whenever its layout changes:
// only its text scrolls, in a view of the width the box took and of the height the room leaves
// beside the buttons, which stay below it.
bool scrollMessageText(QMessageBox *box, QSize room)
{
    if (auto *scroll = box->findChild<QScrollArea *>(QLatin1String(kScrollName))) {
        boundMessageView(box, scroll, room);
        return true;
    }
    auto *grid = qobject_cast<QGridLayout *>(box->layout());
    auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (fits(box->size(), room) || !grid || !label || grid->indexOf(label) < 0)
        return false;
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
    auto *text = new QLabel(label->text());
    text->setObjectName(QStringLiteral("qvFitText"));
    text->setTextFormat(label->textFormat());
    text->setTextInteractionFlags(label->textInteractionFlags());
    text->setOpenExternalLinks(label->openExternalLinks());
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setWordWrap(true);
    QScrollArea *scroll = scrollArea(box);
    scroll->setWidget(text);
    followFocus(scroll);
    const QSize around = box->size() - label->size();
    // The text keeps the width the box gave it, and the bar comes beside it.
    scroll->setFixedWidth(std::min(label->width() + barThickness(scroll), room.width() - around.width()));
    scroll->setMinimumHeight(std::max(room.height() - around.height(), 3 * barThickness(scroll)));
    // The box's own label stays, hidden: the box keeps its text there.
    label->hide();
    grid->addWidget(scroll, row, column, rows, columns);
    // Shown now, not after the box has sized itself without it.
    scroll->show();
    return true;
}

} // namespace

QSize leastContentSize(const QWidget *window)
{
    QSize least = window->minimumSize();
    if (window->layout() || qobject_cast<const QMainWindow *>(window))
        return least.expandedTo(window->minimumSizeHint());
    if (!least.isEmpty())
        return least;
    const QRect covered = window->childrenRect();
    return least.expandedTo(QSize(covered.right() + 1, covered.bottom() + 1));
}

bool scrollBeyond(QWidget *window, QSize room)
{
    room -= QSize(roundingSlack(window), roundingSlack(window));
    if (room.isEmpty())
        return false;
    if (auto *box = qobject_cast<QMessageBox *>(window))
        return scrollMessageText(box, room);
    if (scrollsAlready(window)) {
        window->setMinimumSize(window->minimumSize().boundedTo(room));
        return true;
    }
    if (fits(leastContentSize(window), room))
        return false;
    bool scrolled = false;
    if (window->layout() || qobject_cast<QMainWindow *>(window)) {
        scrolled = scrollPages(window, room);
        relaxOwnLeastSize(window, room);
        if (fits(leastContentSize(window), room))
            return scrolled;
    }
    const QSize least = leastContentSize(window);
    const bool fixed = window->minimumSize() == window->maximumSize();
    auto *main = qobject_cast<QMainWindow *>(window);
    QScrollArea *scroll = main ? scrollCentral(main, least) : scrollContent(window, least);
    const QSize whole = shownWithin(least, room, barThickness(scroll));
    window->setMinimumSize(whole.boundedTo(room));
    if (fixed)
        window->setMaximumSize(whole);
    return true;
}

} // namespace ScrollToFit
