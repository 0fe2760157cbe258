#include "core/ui/ToolWindow.h"

#include "core/ui/App.h"
#include "core/ui/UnsavedWork.h"
#include "core/ui/WindowMenu.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QTabBar>

namespace {

// The control after `from` that Tab gives the focus to in its window, or null.
QWidget *nextTabStop(QWidget *from)
{
    for (QWidget *w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain())
        if (w->window() == from->window() && !w->isWindow() && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            return w;
    return nullptr;
}

} // namespace

ToolWindow::ToolWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void ToolWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_opened)
        return;
    m_opened = true;
    focusFirstField();
    if (app())
        GlobalModule::AddToMenu(this);
}

// A window that opens on tabs starts in the first field of the page shown, not on the tabs,
// so that what its user types first goes there; a window that chose its focus keeps it.
void ToolWindow::focusFirstField()
{
    if (focusWidget())
        return;
    QWidget *first = nextTabStop(this);
    if (!qobject_cast<QTabBar *>(first))
        return;
    if (QWidget *field = nextTabStop(first))
        field->setFocus(Qt::OtherFocusReason);
}

void ToolWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted()) {
        if (App *application = app())
            application->CloseThisWindow(this);
    }
}

void ToolWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
        !escapeCloses()) {
        QWidget::keyPressEvent(event);
        return;
    }
    auto *work = dynamic_cast<UnsavedWork *>(this);
    if (!work || work->offerToKeepWork(UnsavedWork::Leaving::WindowCloses))
        close();
}
