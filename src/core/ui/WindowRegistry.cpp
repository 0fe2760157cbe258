#include "core/ui/WindowRegistry.h"

#include "core/Features.h"

#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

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

void placeOverFrontWindow(QWidget *window)
{
    if (window->testAttribute(Qt::WA_Moved))
        return;
    QWidget *anchor = QApplication::activeWindow();
    if (!anchor || anchor == window || !anchor->isVisible())
        anchor = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!anchor || !anchor->isVisible()) {
        anchor = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top != window && top->isVisible() && qobject_cast<QMainWindow *>(top)) {
                anchor = top;
                break;
            }
        }
    }
    const QScreen *screen = anchor ? anchor->screen() : window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect over = anchor ? anchor->frameGeometry() : available;
    const QSize size = window->frameGeometry().size();
    QPoint topLeft = over.center() - QPoint(size.width() / 2, size.height() / 2);
    const QPoint last(std::max(available.left(), available.left() + available.width() - size.width()),
                      std::max(available.top(), available.top() + available.height() - size.height()));
    topLeft.setX(std::clamp(topLeft.x(), available.left(), last.x()));
    topLeft.setY(std::clamp(topLeft.y(), available.top(), last.y()));
    window->move(topLeft);
}

void bringToFront(QWidget *window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace WindowRegistry
