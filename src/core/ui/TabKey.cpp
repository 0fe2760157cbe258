/*
 * Filters the application's events so that Tab leaves lists, cell editors and text areas instead
 * of acting inside them. A widget is set up at its Polish event, and later key presses on the
 * focus widget go to moveOn, which steps in only where that setup is not enough. There it sends a
 * fresh Tab, which passes through this same filter again, so the focus or the area's setting must
 * be changed before it is sent.
 */
#include "core/ui/TabKey.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {

constexpr char kKeepsTab[] = "qvKeepsTabAsText";

// The list or grid whose cell `focused` is editing, or null. An editor closes when the focus
// leaves it, keeping what was typed.
QAbstractItemView *editedView(QWidget *focused)
{
    // The focus may sit deeper than the editor itself, as in the line edit of a spin box, so the
    // walk climbs until it meets a widget lying directly on a view's viewport.
    for (QWidget *w = focused; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget *viewport = w->parentWidget();
        auto *view = viewport ? qobject_cast<QAbstractItemView *>(viewport->parentWidget()) : nullptr;
        // `w` lies on the grid: an editor covers its cell.
        if (view && view->viewport() == viewport)
            return view->indexWidget(view->indexAt(w->geometry().center())) == w ? view : nullptr;
    }
    return nullptr;
}

} // namespace

TabKey::TabKey(QObject *parent) : QObject(parent) {}

void TabKey::watch(QCoreApplication *application)
{
    if (!application || application->findChild<TabKey *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    application->installEventFilter(new TabKey(application));
}

// Works before or after the area is polished: the property stops a later polish from changing the
// area, and the second call undoes an earlier one.
void TabKey::keepTabAsText(QPlainTextEdit *area)
{
    area->setProperty(kKeepsTab, true);
    area->setTabChangesFocus(false);
}

bool TabKey::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Polish) {
        polish(watched);
        return false;
    }
    // A key press nobody accepts is offered to the parents in turn and comes by here each time;
    // only the first, on the focus widget, counts. The comparison also makes the cast to QWidget
    // below valid.
    if (event->type() != QEvent::KeyPress || watched != QApplication::focusWidget())
        return false;
    return moveOn(static_cast<QWidget *>(watched), *static_cast<QKeyEvent *>(event));
}

void TabKey::polish(QObject *widget)
{
    if (auto *view = qobject_cast<QAbstractItemView *>(widget))
        view->setTabKeyNavigation(false);
    else if (auto *area = qobject_cast<QPlainTextEdit *>(widget); area && !area->property(kKeepsTab).toBool())
        area->setTabChangesFocus(true);
    else if (auto *text = qobject_cast<QTextEdit *>(widget))
        text->setTabChangesFocus(true);
}

bool TabKey::moveOn(QWidget *focused, const QKeyEvent &key)
{
    if (key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab)
        return false;
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Shift+Tab may arrive as Key_Backtab or as Key_Tab with Shift; both mean back.
    const bool back = key.key() == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier);
    const auto passTab = [back](QWidget *to) {
        QKeyEvent tab(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                      back ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::sendEvent(to, &tab);
    };

    // The Tab passed on carries no Ctrl, so it does not come back into this branch: Ctrl+Shift+Tab
    // goes out as Backtab with Shift alone. Moving the focus can run code that deletes the area,
    // hence the guarded pointer.
    if (modifiers & Qt::ControlModifier) {
        auto *area = qobject_cast<QPlainTextEdit *>(focused);
        if (!area || area->tabChangesFocus())
            return false;
        // The area hands this one Tab on as any other control would.
        QPointer<QPlainTextEdit> held(area);
        area->setTabChangesFocus(true);
        passTab(area);
        if (held)
            held->setTabChangesFocus(false);
        return true;
    }

    QAbstractItemView *view = editedView(focused);
    if (!view)
        return false;
    // The editor loses the focus to its grid, which then hands the Tab on.
    view->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    passTab(view);
    return true;
}
