/*
 * Builds the menu bar from the rows of MenuTable and runs the Edit commands on the focused text
 * control. The constructor builds first and binds after, since binding finds the actions by the
 * object names that build() gives them. The same names serve item() and menu() for later lookups.
 * An Edit action carries no target: editFocused works out the control anew each time it is
 * triggered.
 */
#include "core/ui/Menu.h"

#include "core/RuntimeErrors.h"
#include "core/ui/MenuTable.h"
#include "core/ui/Picture.h"
#include "core/ui/ProgramVersion.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTextEdit>

#include <string>

namespace {

// "Cmd+K" of the original platform is Ctrl+K here.
QKeySequence shortcutOf(const QString &text)
{
    QString keys = text;
    // Replaces the three letters and keeps the plus sign: "Cmd+K" becomes "Ctrl+K". Other texts
    // pass unchanged, and an empty one gives no shortcut.
    if (keys.startsWith(QLatin1String("Cmd+")))
        keys.replace(0, 3, QStringLiteral("Ctrl"));
    return QKeySequence(keys, QKeySequence::PortableText);
}

QAction::MenuRole roleOf(MenuTable::Kind kind)
{
    switch (kind) {
    case MenuTable::Kind::Preferences:
        return QAction::PreferencesRole;
    case MenuTable::Kind::Quit:
        return QAction::QuitRole;
    case MenuTable::Kind::About:
        return QAction::AboutRole;
    case MenuTable::Kind::Plain:
        break;
    }
    // Never guessed from the caption: "Lottery Setup Wizard" must stay in its menu.
    return QAction::NoRole;
}

enum class EditCommand { Cut, Copy, Paste, Clear };

// Runs an Edit command on the text control that has the focus; anything else ignores it.
void editFocused(EditCommand command)
{
    QWidget *focused = QApplication::focusWidget();
    // The focus widget of a spin box or an editable combo box may be the box itself, while the
    // text is in its inner line edit. A combo box that cannot be edited has none, so the pointer
    // becomes null, every cast below fails and the command does nothing.
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(focused))
        focused = spin->findChild<QLineEdit *>();
    else if (auto *combo = qobject_cast<QComboBox *>(focused))
        focused = combo->lineEdit();

    if (auto *line = qobject_cast<QLineEdit *>(focused)) {
        const bool editable = !line->isReadOnly();
        switch (command) {
        case EditCommand::Cut:
            if (editable)
                line->cut();
            break;
        case EditCommand::Copy:
            line->copy();
            break;
        case EditCommand::Paste:
            if (editable)
                line->paste();
            break;
        case EditCommand::Clear:
            // Without a selection del() would delete the character to the right of the cursor,
            // whereas Clear should touch selected text only.
            if (editable && line->hasSelectedText())
                line->del();
            break;
        }
        return;
    }

    // QTextEdit and QPlainTextEdit offer the same calls but share no base class that declares
    // them, so a generic lambda serves both.
    auto run = [command](auto *text) {
        const bool editable = !text->isReadOnly();
        switch (command) {
        case EditCommand::Cut:
            if (editable)
                text->cut();
            break;
        case EditCommand::Copy:
            text->copy();
            break;
        case EditCommand::Paste:
            if (editable)
                text->paste();
            break;
        case EditCommand::Clear:
            // Does nothing when no text is selected, so no test is needed here as it is for the
            // line edit.
            if (editable)
                text->textCursor().removeSelectedText();
            break;
        }
    };
    if (auto *text = qobject_cast<QTextEdit *>(focused))
        run(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(focused))
        run(plain);
}

} // namespace

Menu *Menu::instance()
{
    // A window that takes the bar over may delete it with itself; a later request builds anew.
    static QPointer<Menu> bar;
    // The QPointer turns null when the bar is destroyed, which is what makes this test reliable
    // after a window has deleted it.
    if (!bar)
        bar = new Menu;
    return bar;
}

Menu::Menu() : QMenuBar(nullptr)
{
    build();
    bindEditItems();
}

void Menu::build()
{
    const auto rows = MenuTable::rows();
    // Names that some row gives as its parent. A row found in this set must become a submenu, even
    // though its children come later in the table.
    QSet<QString> parents;
    for (const auto &row : rows)
        parents.insert(QString::fromUtf8(row.parent));
    for (const auto &row : rows) {
        const QString name = QString::fromUtf8(row.name);
        const QString parentName = QString::fromUtf8(row.parent);
        // A caption that names the version takes it from the build, like About and the title.
        const QString caption =
            QString::fromUtf8(row.caption).replace(QLatin1String("{version}"), FullProgramVersion());

        QAction *action = nullptr;
        if (parentName.isEmpty()) {
            QMenu *top = addMenu(caption);
            top->setObjectName(name);
            action = top->menuAction();
        } else {
            // The lookup sees only menus already built, so a parent's row must stand before the
            // rows of its children; otherwise the build ends with the exception below.
            QMenu *parent = menu(parentName);
            if (!parent)
                throw NilObjectException(std::string("menu parent not found: ") + row.parent);
            // Tested before the separator and plain cases: an entry with children needs a QMenu
            // for them to be added to.
            if (parents.contains(name)) {
                QMenu *sub = parent->addMenu(caption);
                sub->setObjectName(name);
                action = sub->menuAction();
            } else if (caption == QLatin1String("-")) {
                action = parent->addSeparator();
            } else {
                action = parent->addAction(caption);
                action->setShortcut(shortcutOf(QString::fromUtf8(row.shortcut)));
                // The shortcut works from whichever window of the application is active, not only
                // the one that holds the bar.
                action->setShortcutContext(Qt::ApplicationShortcut);
                action->setMenuRole(roleOf(row.kind));
            }
        }
        if (*row.picture)
            action->setIcon(Picture(QString::fromUtf8(row.picture)));
        // For a menu or submenu this names its menuAction(); the QMenu got the same name above.
        action->setObjectName(name);
        action->setProperty(AutoEnableProperty, row.autoEnable);
        // Menu titles and separators are recorded too, so the list follows the table row for row.
        m_names.append(name);
    }
}

void Menu::bindEditItems()
{
    const std::pair<const char *, EditCommand> items[] = {
        {"EditCut", EditCommand::Cut},
        {"EditCopy", EditCommand::Copy},
        {"EditPaste", EditCommand::Paste},
        {"EditClear", EditCommand::Clear},
    };
    // These four names must be in the table, because item() gives nullptr for an unknown one and
    // there would be no action to connect.
    for (const auto &[name, command] : items)
        connect(item(QString::fromLatin1(name)), &QAction::triggered, this,
                [command = command] { editFocused(command); });
}

QAction *Menu::item(const QString &name) const
{
    // The search goes through all levels below the bar. A submenu's QMenu and its action share a
    // name, and the type asked for tells them apart.
    return findChild<QAction *>(name);
}

QMenu *Menu::menu(const QString &name) const
{
    return findChild<QMenu *>(name);
}

QMenu *Menu::windowMenu() const
{
    // Found by its caption, its access key aside.
    for (QAction *top : actions()) {
        // The ampersand marks the access key, so "&Window" compares as "Window". The text is
        // copied first, leaving the action's caption as it is.
        if (QString(top->text()).remove(u'&') == QLatin1String("Window"))
            return top->menu();
    }
    return nullptr;
}

QStringList Menu::itemNames() const
{
    return m_names;
}
