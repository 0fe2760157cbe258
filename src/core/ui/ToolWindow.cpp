#include "core/ui/ToolWindow.h"

#include "core/ui/App.h"
#include "core/ui/WindowMenu.h"

#include <QCloseEvent>

ToolWindow::ToolWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void ToolWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_opened || !app())
        return;
    m_opened = true;
    GlobalModule::AddToMenu(this);
}

void ToolWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted()) {
        if (App *application = app())
            application->CloseThisWindow(this);
    }
}
