#include "core/ui/MenuShortcutFilter.h"

#include <QAbstractItemView>
#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>

namespace {

bool isEditKey(const QKeyEvent &key)
{
    return key.matches(QKeySequence::Cut) || key.matches(QKeySequence::Copy) ||
           key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Undo) ||
           key.matches(QKeySequence::SelectAll);
}

// A list or a report answers Select All and Copy itself, where a menu item of the same key
// (About is Ctrl+A) would take them from it.
bool listAnswers(const QObject *focused, const QKeyEvent &key)
{
    return qobject_cast<const QAbstractItemView *>(focused) &&
           (key.matches(QKeySequence::SelectAll) || key.matches(QKeySequence::Copy));
}

} // namespace

MenuShortcutFilter::MenuShortcutFilter(QMenuBar *bar, QObject *parent) : QObject(parent), m_bar(bar)
{
}

bool MenuShortcutFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (listAnswers(watched, *key)) {
        // Claimed, the key goes to the list as a key press instead of to the shortcut map.
        key->accept();
        return true;
    }
    if (isEditKey(*key) || !isMenuShortcut(*key))
        return false;
    // Unclaimed, the key goes on to the shortcut map, which runs the menu item.
    key->ignore();
    return true;
}

bool MenuShortcutFilter::isMenuShortcut(const QKeyEvent &key) const
{
    if (!m_bar || key.modifiers() == Qt::NoModifier)
        return false;
    const QKeySequence pressed(key.keyCombination());
    for (const QAction *action : m_bar->findChildren<QAction *>()) {
        if (action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == pressed)
            return true;
    }
    return false;
}
