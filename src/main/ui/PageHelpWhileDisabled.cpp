#include "main/ui/PageHelpWhileDisabled.h"

#include <QEvent>
#include <QTabWidget>
#include <QToolButton>

namespace {
const QString kPageHelp = QStringLiteral("bevHelp");
}

PageHelpWhileDisabled::PageHelpWhileDisabled(QTabWidget *pages)
    : QObject(pages), m_pages(pages), m_standIn(new QToolButton(pages->parentWidget()))
{
    // F1 presses the window's help button in view: this one while the pages' are disabled.
    m_standIn->setObjectName(QStringLiteral("bevHelpNoLottery"));
    m_standIn->setFocusPolicy(Qt::NoFocus);
    m_standIn->hide();
    for (int i = 0; i < pages->count(); ++i)
        if (QToolButton *button = pages->widget(i)->findChild<QToolButton *>(kPageHelp))
            button->installEventFilter(this);
    connect(pages, &QTabWidget::currentChanged, this, &PageHelpWhileDisabled::place);
    connect(m_standIn, &QToolButton::clicked, this, &PageHelpWhileDisabled::press);
}

void PageHelpWhileDisabled::follow(bool pagesEnabled)
{
    m_standIn->setVisible(!pagesEnabled);
    place();
}

bool PageHelpWhileDisabled::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pageButton() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show))
        place();
    return QObject::eventFilter(watched, event);
}

QToolButton *PageHelpWhileDisabled::pageButton() const
{
    QWidget *page = m_pages->currentWidget();
    return page ? page->findChild<QToolButton *>(kPageHelp) : nullptr;
}

void PageHelpWhileDisabled::place()
{
    const QToolButton *button = pageButton();
    if (!button || m_standIn->isHidden())
        return;
    m_standIn->setIcon(button->icon());
    m_standIn->setIconSize(button->iconSize());
    m_standIn->setToolTip(button->toolTip());
    m_standIn->setGeometry(QRect(button->mapTo(m_standIn->parentWidget(), QPoint(0, 0)), button->size()));
    m_standIn->raise();
}

// Emits the signal itself, since click() does nothing on a disabled button.
void PageHelpWhileDisabled::press()
{
    // The page's own handler decides which page opens, so the two buttons never differ.
    if (QToolButton *button = pageButton())
        Q_EMIT button->clicked(false);
}
