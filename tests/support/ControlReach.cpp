#include "support/ControlReach.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

#include <cmath>
#include <functional>

namespace {

// Far more Tab presses than any page has controls.
constexpr int kMostTabs = 400;

QString nameOf(const QWidget *widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

bool isControl(const QWidget *widget)
{
    if (qobject_cast<const QScrollBar *>(widget))
        return false;
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QComboBox *>(widget) ||
           qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget) ||
           qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget) ||
           qobject_cast<const QAbstractItemView *>(widget) || qobject_cast<const QAbstractSlider *>(widget) ||
           qobject_cast<const QCalendarWidget *>(widget);
}

// A list's header, a date box's field, a tab bar's or a menu bar's arrows belong to the thing
// they lie in.
bool holdsParts(const QWidget *widget)
{
    return isControl(widget) || qobject_cast<const QTabBar *>(widget) || qobject_cast<const QMenuBar *>(widget) ||
           qobject_cast<const QToolBar *>(widget);
}

// The control a user sees `widget` as: itself, or the control it is a part of.
QWidget *controlOf(QWidget *widget)
{
    QWidget *control = widget;
    for (QWidget *w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (holdsParts(w))
            control = w;
    return control;
}

QList<QWidget *> shownControls(QWidget *window)
{
    QList<QWidget *> controls;
    for (QWidget *widget : window->findChildren<QWidget *>())
        if (widget->window() == window && widget->isVisible() && isControl(widget) && controlOf(widget) == widget)
            controls << widget;
    return controls;
}

QRect placeIn(const QWidget *widget, const QWidget *window)
{
    return {widget->mapTo(window, QPoint(0, 0)), widget->size()};
}

// The part of `widget` its window shows: what every widget it lies in leaves of it.
QRect shownPart(const QWidget *widget)
{
    const QWidget *window = widget->window();
    QRect shown = placeIn(widget, window);
    for (const QWidget *w = widget->parentWidget(); w && w != window; w = w->parentWidget())
        shown &= placeIn(w, window);
    return shown & window->rect();
}

// At a scale that is no whole number, a window rounded to whole pixels may come out a pixel
// smaller than its layout asked for, and its content a pixel cut: that pixel is not counted.
bool wholeInView(const QWidget *widget)
{
    const QSize whole = widget->size();
    const QSize shown = shownPart(widget).size();
    const qreal ratio = widget->devicePixelRatioF();
    const int slack = ratio == std::floor(ratio) ? 0 : 1;
    return shown.width() >= whole.width() - slack && shown.height() >= whole.height() - slack;
}

// The scroll areas around `widget`, innermost first.
QList<QScrollArea *> scrollAreasAround(QWidget *widget)
{
    QList<QScrollArea *> areas;
    for (QWidget *w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w); area && area->widget() && area->widget()->isAncestorOf(widget))
            areas << area;
    return areas;
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
}

// The next control after `from` that Tab can give the focus to, or the one before it that
// Shift+Tab can.
QWidget *nextTabStop(QWidget *from, bool forward = true)
{
    const auto step = [forward](QWidget *w) {
        return forward ? w->nextInFocusChain() : w->previousInFocusChain();
    };
    for (QWidget *w = step(from); w && w != from; w = step(w))
        if (w->window() == from->window() && !w->isWindow() && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus))
            return w;
    return nullptr;
}

// An editor that takes Tab as text: pressing it there would change what it holds.
bool takesTab(const QWidget *widget)
{
    if (const auto *edit = qobject_cast<const QTextEdit *>(widget))
        return !edit->tabChangesFocus() && !edit->isReadOnly();
    if (const auto *edit = qobject_cast<const QPlainTextEdit *>(widget))
        return !edit->tabChangesFocus() && !edit->isReadOnly();
    return false;
}

// Presses Tab from the first control of the shown page round to it again; every control that
// takes the focus must then lie whole in view. The controls it reached are put in `reached`.
void tabThrough(QWidget *window, const QString &page, QSet<QWidget *> &reached, QSet<QString> &found)
{
    // Keys sent to a widget reach it in a window the window manager did not activate too.
    window->activateWindow();
    static_cast<void>(QTest::qWaitForWindowActive(window, 1000));
    QWidget *first = nextTabStop(window);
    if (!first)
        return;
    first->setFocus(Qt::TabFocusReason);
    QSet<QWidget *> seen;
    for (int press = 0; press < kMostTabs; ++press) {
        settle();
        QWidget *focus = window->focusWidget();
        if (!focus || seen.contains(focus))
            return;
        seen.insert(focus);
        QWidget *control = controlOf(focus);
        reached.insert(control);
        if (!wholeInView(control))
            found.insert(QStringLiteral("%1 (%2): out of view when Tab reaches it").arg(nameOf(control), page));
        if (!takesTab(focus))
            QTest::keyClick(focus, Qt::Key_Tab);
        // A list that moves among its cells with Tab keeps the focus.
        if (window->focusWidget() == focus)
            if (QWidget *next = nextTabStop(focus))
                next->setFocus(Qt::TabFocusReason);
    }
}

void lookAtPage(QWidget *window, const QString &page, QSet<QString> &found)
{
    settle();
    QSet<QWidget *> reached;
    tabThrough(window, page, reached, found);
    for (QWidget *control : shownControls(window)) {
        if (reached.contains(control))
            continue;
        for (QScrollArea *area : scrollAreasAround(control)) {
            const QRect place(control->mapTo(area->widget(), QPoint(0, 0)), control->size());
            area->ensureVisible(place.center().x(), place.center().y(), place.width() / 2, place.height() / 2);
        }
        settle();
        if (!wholeInView(control))
            found.insert(QStringLiteral("%1 (%2): out of view when scrolled to").arg(nameOf(control), page));
    }
}

void scrollAllToTheEnd(QWidget *window)
{
    for (QScrollArea *area : window->findChildren<QScrollArea *>()) {
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    }
}

void show(QStackedWidget *stack, int index)
{
    if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
        tabs->setCurrentIndex(index);
    else
        stack->setCurrentIndex(index);
}

// Makes the pages that hold `stack` current, outermost last.
void bringForward(QStackedWidget *stack)
{
    for (QWidget *w = stack; w && !w->isWindow(); w = w->parentWidget())
        if (auto *outer = qobject_cast<QStackedWidget *>(w->parentWidget()); outer && outer->indexOf(w) >= 0)
            show(outer, outer->indexOf(w));
}

// Where Tab can go: an enabled control of the shown page that takes the focus, itself or
// through the part it hands the focus to.
QList<QWidget *> tabStops(QWidget *window)
{
    QList<QWidget *> stops;
    for (QWidget *control : shownControls(window)) {
        const QWidget *taker = control->focusProxy() ? control->focusProxy() : control;
        if (control->isEnabled() && taker->isEnabled() && (taker->focusPolicy() & Qt::TabFocus))
            stops << control;
    }
    return stops;
}

// The controls one Tab stop stands for: Tab goes to the checked button of an exclusive group
// of radio buttons, and the arrows move among them.
QList<QWidget *> stopsOf(QWidget *control)
{
    auto *radio = qobject_cast<QRadioButton *>(control);
    if (!radio)
        return {control};
    QList<QWidget *> group;
    if (QButtonGroup *buttons = radio->group(); buttons && buttons->exclusive()) {
        for (QAbstractButton *button : buttons->buttons())
            group << button;
    } else if (radio->autoExclusive() && radio->parentWidget()) {
        for (QRadioButton *button :
             radio->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
            if (button->autoExclusive() && !button->group())
                group << button;
    }
    return group.isEmpty() ? QList<QWidget *>{control} : group;
}

// Presses Tab round the shown page from its first control, then Shift+Tab back round it:
// each way must reach every control Tab can go to, and leave each one at the first press. An
// editor of `keepTab` keeps Tab as text and is left with Ctrl+Tab.
void walkTabs(QWidget *window, const QString &page, const QStringList &keepTab, QSet<QString> &found)
{
    window->activateWindow();
    static_cast<void>(QTest::qWaitForWindowActive(window, 1000));
    const QList<QWidget *> stops = tabStops(window);
    QWidget *first = nextTabStop(window);
    if (stops.isEmpty() || !first)
        return;
    for (const bool forward : {true, false}) {
        const QString way = QLatin1String(forward ? "Tab" : "Shift+Tab");
        first->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        QSet<QWidget *> reached;
        QWidget *held = nullptr;
        int heldFor = 0;
        for (int press = 0; press < 3 * stops.size() + 10; ++press) {
            QWidget *focus = QApplication::focusWidget();
            if (!focus || focus->window() != window) {
                found.insert(QStringLiteral("%1 (%2): %3 leaves the window")
                                 .arg(held ? nameOf(held) : nameOf(window), page, way));
                break;
            }
            QWidget *control = controlOf(focus);
            for (QWidget *stop : stopsOf(control))
                reached.insert(stop);
            heldFor = control == held ? heldFor + 1 : 0;
            held = control;
            const bool keepsTab = takesTab(focus);
            if (keepsTab && !keepTab.contains(control->objectName()))
                found.insert(QStringLiteral("%1 (%2): takes Tab as text").arg(nameOf(control), page));
            if (heldFor > 0 && !isControl(control)) {
                // A web page moves Tab among its own links, as a browser does.
                if (QWidget *next = nextTabStop(focus, forward))
                    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                continue;
            }
            // A date field steps through its parts first; a list or a grid never holds Tab.
            if (stops.size() > 1 && heldFor > (qobject_cast<QAbstractSpinBox *>(control) ? 6 : 0)) {
                found.insert(QStringLiteral("%1 (%2): %3 stays in it").arg(nameOf(control), page, way));
                break;
            }
            const Qt::KeyboardModifiers leaving = keepsTab ? Qt::ControlModifier : Qt::NoModifier;
            if (forward)
                QTest::keyClick(focus, Qt::Key_Tab, leaving);
            else
                QTest::keyClick(focus, Qt::Key_Backtab, leaving | Qt::ShiftModifier);
        }
        for (QWidget *stop : stops)
            if (!reached.contains(stop))
                found.insert(QStringLiteral("%1 (%2): %3 never reaches it").arg(nameOf(stop), page, way));
    }
}

// Makes every other page of every page stack of `window` current in turn (a tab widget's
// too), calling `before` ahead of each switch and `look` with the page once it shows; the
// pages shown before are shown again at the end.
void forEachPage(QWidget *window, const std::function<void()> &before,
                 const std::function<void(QWidget *)> &look)
{
    const QList<QStackedWidget *> stacks = window->findChildren<QStackedWidget *>();
    QList<int> opened;
    for (const QStackedWidget *stack : stacks)
        opened << stack->currentIndex();
    for (QStackedWidget *stack : stacks) {
        bringForward(stack);
        for (int index = 0; index < stack->count(); ++index) {
            if (index == stack->currentIndex())
                continue;
            before();
            show(stack, index);
            settle();
            look(stack->widget(index));
        }
    }
    for (qsizetype i = stacks.size() - 1; i >= 0; --i)
        show(stacks.at(i), opened.at(i));
}

} // namespace

QStringList OutOfReach(QWidget *window)
{
    QSet<QString> found;
    lookAtPage(window, QStringLiteral("as opened"), found);
    forEachPage(
        window, [&] { scrollAllToTheEnd(window); },
        [&](QWidget *page) {
            const QString name = nameOf(page);
            if (shownPart(page).topLeft() != placeIn(page, window).topLeft())
                found.insert(QStringLiteral("%1: opens below its top").arg(name));
            lookAtPage(window, name, found);
        });
    QStringList sorted(found.begin(), found.end());
    sorted.sort();
    return sorted;
}

QStringList TabTraps(QWidget *window, const QStringList &keepTab)
{
    QSet<QString> found;
    walkTabs(window, QStringLiteral("as opened"), keepTab, found);
    forEachPage(
        window, [] {}, [&](QWidget *page) { walkTabs(window, nameOf(page), keepTab, found); });
    QStringList sorted(found.begin(), found.end());
    sorted.sort();
    return sorted;
}

QStringList ShortScrolls(QWidget *window)
{
    QStringList found;
    QList<QPointer<QScrollArea>> areas;
    for (QScrollArea *area : window->findChildren<QScrollArea *>(QStringLiteral("qvFitScroll")))
        areas << area;
    // A scroll area shows or hides a bar a moment after its range changed.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            for (const QScrollArea *area : areas)
                for (const QScrollBar *bar : area ? QList<QScrollBar *>{area->horizontalScrollBar(), area->verticalScrollBar()}
                                                  : QList<QScrollBar *>{})
                    if (bar->isVisible() != (bar->maximum() > bar->minimum()))
                        return false;
            return true;
        },
        1000));
    for (const QScrollArea *area : areas) {
        if (!area)
            continue;
        const int thickness = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
        const QString holder = area->parentWidget() ? nameOf(area->parentWidget()) : nameOf(window);
        for (const QScrollBar *bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
            if (bar->isVisible() && bar->maximum() - bar->minimum() <= thickness)
                found << QStringLiteral("scroll area of %1: %2 bar for %3 pixels")
                             .arg(holder,
                                  QLatin1String(bar->orientation() == Qt::Horizontal ? "horizontal" : "vertical"))
                             .arg(bar->maximum() - bar->minimum());
    }
    return found;
}
