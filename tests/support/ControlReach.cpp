#include "support/ControlReach.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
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

// The next control after `from` that Tab can give the focus to.
QWidget *nextTabStop(QWidget *from)
{
    for (QWidget *w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain())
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

} // namespace

QStringList OutOfReach(QWidget *window)
{
    QSet<QString> found;
    lookAtPage(window, QStringLiteral("as opened"), found);
    const QList<QStackedWidget *> stacks = window->findChildren<QStackedWidget *>();
    QList<int> opened;
    for (const QStackedWidget *stack : stacks)
        opened << stack->currentIndex();
    for (QStackedWidget *stack : stacks) {
        bringForward(stack);
        for (int index = 0; index < stack->count(); ++index) {
            if (index == stack->currentIndex())
                continue;
            scrollAllToTheEnd(window);
            show(stack, index);
            settle();
            QWidget *page = stack->widget(index);
            const QString name = nameOf(page);
            if (shownPart(page).topLeft() != placeIn(page, window).topLeft())
                found.insert(QStringLiteral("%1: opens below its top").arg(name));
            lookAtPage(window, name, found);
        }
    }
    for (qsizetype i = stacks.size() - 1; i >= 0; --i)
        show(stacks.at(i), opened.at(i));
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
