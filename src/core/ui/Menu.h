#pragma once

#include <QMenuBar>
#include <QStringList>

class QAction;
class QMenu;

// The application's one menu bar: File, Lottery Structure, Edit, Lottery Data, Tools, Utilities,
// Window and Help, built once from the menu table. Every action's objectName is its item name
// ("mnuPreferences"); a submenu's QMenu and its menuAction() both carry the submenu's name.
// Items carry their auto-enable flag in the property AutoEnableProperty. The bar binds only
// the Edit items (they act on the focused text control); the application binds the rest.
class Menu : public QMenuBar
{
    Q_OBJECT

public:
    // Dynamic bool property on every action (menu titles and separators included): true where
    // the item enables itself, false where the menu-enabling pass has to enable it.
    static constexpr const char *AutoEnableProperty = "autoEnable";

    // Built on the first request; later requests return the same bar.
    static Menu *instance();

    // The action of the item, separator or submenu of that name at any depth, or nullptr.
    QAction *item(const QString &name) const;
    // The menu or submenu of that name, or nullptr.
    QMenu *menu(const QString &name) const;
    // The menu of the bar captioned "Window", where the open windows have their entries.
    QMenu *windowMenu() const;
    // The names of all items the bar was built with, in the order they were appended.
    QStringList itemNames() const;

private:
    Menu();
    void build();
    void bindEditItems();

    QStringList m_names;
};
