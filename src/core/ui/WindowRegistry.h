#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// One instance per tool window class, reached by the class name ("frmCheckNumbers"). The
// area that builds a window registers its factory here; every opener (menu command or other
// window) then asks for the window by name and gets the open one, or a new one when none is
// open. Closing a window ends its instance (it is deleted on close), so the next request
// builds a fresh one. A name without a factory goes to Features::open, which runs an opener
// registered there or tells the user, by the window's title, that it is not built yet.
namespace WindowRegistry {

using Factory = std::function<QWidget *()>;

// Registers the factory of `name` (it builds a top-level window without parent) and makes
// Features::open(name) show it.
void registerWindow(const QString &name, Factory factory);

// The names of every window with a factory, sorted.
QStringList names();

// The open instance of `name`, or a new one, not yet shown; null without a factory.
QWidget *instance(const QString &name);

// Shows the one instance of `name` and brings it to the front; nothing in it is reset.
// Without a factory it hands the name to Features::open and returns null.
QWidget *show(const QString &name);

// The same, modal: returns after the window has been closed. A modal window is a QDialog.
void showModal(const QString &name);

// Makes `window` visible, restores it when minimised and brings it to the front.
void bringToFront(QWidget *window);

} // namespace WindowRegistry
