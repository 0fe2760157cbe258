#include "core/ui/WindowRegistry.h"

#include "core/Features.h"
#include "core/ui/WindowPlacer.h"

#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace WindowRegistry {

namespace {

struct Entry
{
    Factory factory;
    QPointer<QWidget> window;
};

QHash<QString, Entry> &entries()
{
    static QHash<QString, Entry> registry;
    return registry;
}

bool isRegistered(const QString &name)
{
    const auto it = entries().constFind(name);
    return it != entries().constEnd() && it->factory;
}

} // namespace

void registerWindow(const QString &name, Factory factory)
{
    entries()[name].factory = std::move(factory);
    Features::registerOpener(name, [name] { show(name); });
}

QStringList names()
{
    QStringList found;
    for (auto it = entries().cbegin(); it != entries().cend(); ++it)
        if (it->factory)
            found.append(it.key());
    found.sort();
    return found;
}

QWidget *instance(const QString &name)
{
    const auto it = entries().find(name);
    if (it == entries().end() || !it->factory)
        return nullptr;
    if (it->window)
        return it->window;
    // The factory may register further windows, which moves the entries: call a copy, and
    // look the entry up again afterwards.
    const Factory factory = it->factory;
    QWidget *window = factory();
    if (!window)
        return nullptr;
    // Closing ends the instance: the next request must build a fresh window.
    window->setAttribute(Qt::WA_DeleteOnClose);
    entries()[name].window = window;
    return window;
}

QWidget *show(const QString &name)
{
    if (!isRegistered(name)) {
        Features::open(name);
        return nullptr;
    }
    QWidget *window = instance(name);
    if (window)
        bringToFront(window);
    return window;
}

void showModal(const QString &name)
{
    auto *dialog = qobject_cast<QDialog *>(instance(name));
    if (!dialog) {
        show(name);
        return;
    }
    QPointer<QDialog> guard(dialog);
    dialog->exec();
    // A dialog that ends by hiding itself has closed all the same.
    if (guard && !guard->isVisible())
        guard->deleteLater();
}

void bringToFront(QWidget *window)
{
    WindowPlacer::broughtToFront(window);
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace WindowRegistry
