#include "core/ui/HelpKey.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QWidget>

HelpKey::HelpKey(QObject *parent) : QObject(parent) {}

bool HelpKey::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return false;
    return pressHelp(static_cast<QWidget *>(watched)->window());
}

bool HelpKey::pressHelp(QWidget *window)
{
    QList<QAbstractButton *> helpButtons;
    const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (!button->objectName().startsWith(QLatin1String("bevHelp")) || button->window() != window ||
            !button->isEnabled())
            continue;
        if (button->isVisibleTo(window)) {
            button->click();
            return true;
        }
        helpButtons << button;
    }
    // A window with one help page keeps its button on one of its tabs; F1 on the others opens
    // that page as well.
    if (helpButtons.size() != 1)
        return false;
    helpButtons.constFirst()->click();
    return true;
}
