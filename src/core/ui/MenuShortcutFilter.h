#pragma once

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QMenuBar;

// Lets the menu bar's shortcuts fire while a text field has the focus. Qt first offers a key
// to the focused control, and a text field claims its standard keys (Ctrl+K, Ctrl+U, Ctrl+Y
// and others, depending on the platform) before a shortcut can see them. Here a key that is
// a shortcut of the menu bar goes to the menu instead; the keys of the Edit commands (cut,
// copy, paste, undo, select all) stay with the field, which answers them itself. A list or a
// report with the focus keeps Select All and Copy from the menu in the same way.
class MenuShortcutFilter : public QObject
{
    Q_OBJECT

public:
    MenuShortcutFilter(QMenuBar *bar, QObject *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isMenuShortcut(const QKeyEvent &key) const;

    QPointer<QMenuBar> m_bar;
};
