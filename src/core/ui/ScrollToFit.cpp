#include "core/ui/ScrollToFit.h"

#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include <utility>
#include <vector>

namespace ScrollToFit {

namespace {

constexpr char kScrollName[] = "qvFitScroll";

QScrollArea *scrollAround(QWidget *content, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setObjectName(QLatin1String(kScrollName));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    return scroll;
}

// The bars a main window keeps outside its central widget.
int barsHeight(const QMainWindow *window)
{
    int height = 0;
    if (const QWidget *menu = window->menuWidget(); menu && !menu->isHidden())
        height += menu->sizeHint().height();
    if (const QStatusBar *status = window->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly);
        status && !status->isHidden())
        height += status->sizeHint().height();
    return height;
}

void scrollCentral(QMainWindow *window, QSize least)
{
    QWidget *central = window->takeCentralWidget();
    central->setMinimumSize(central->minimumSize().expandedTo(least - QSize(0, barsHeight(window))));
    window->setCentralWidget(scrollAround(central, window));
}

void scrollContent(QWidget *window, QSize least)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("qvFitContent"));
    // Setting the layout on the new widget takes it, with the controls it manages, off the window.
    if (QLayout *layout = window->layout())
        content->setLayout(layout);
    // Controls placed by hand keep their places, and those hidden stay hidden.
    std::vector<std::pair<QWidget *, bool>> placed;
    for (QWidget *child : window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            placed.emplace_back(child, !child->isHidden());
    for (const auto &[child, shown] : placed) {
        const QRect where = child->geometry();
        child->setParent(content);
        child->setGeometry(where);
        if (shown)
            child->show();
    }
    content->setMinimumSize(least);
    auto *around = new QVBoxLayout(window);
    around->setContentsMargins(0, 0, 0, 0);
    around->addWidget(scrollAround(content, window));
}

} // namespace

QSize leastContentSize(const QWidget *window)
{
    QSize least = window->minimumSize();
    if (window->layout() || qobject_cast<const QMainWindow *>(window))
        return least.expandedTo(window->minimumSizeHint());
    if (!least.isEmpty())
        return least;
    const QRect covered = window->childrenRect();
    return least.expandedTo(QSize(covered.right() + 1, covered.bottom() + 1));
}

bool scrollBeyond(QWidget *window, QSize room)
{
    if (room.isEmpty())
        return false;
    if (window->findChild<QScrollArea *>(QLatin1String(kScrollName))) {
        window->setMinimumSize(window->minimumSize().boundedTo(room));
        return true;
    }
    const QSize least = leastContentSize(window);
    if (least.boundedTo(room) == least)
        return false;
    const bool fixed = window->minimumSize() == window->maximumSize();
    if (auto *main = qobject_cast<QMainWindow *>(window))
        scrollCentral(main, least);
    else
        scrollContent(window, least);
    // Where the content fits one way, the window keeps room for it and for the bar that
    // scrolls the other way.
    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
    const QSize whole(least.width() + (least.height() > room.height() ? bar : 0),
                      least.height() + (least.width() > room.width() ? bar : 0));
    window->setMinimumSize(whole.boundedTo(room));
    if (fixed)
        window->setMaximumSize(whole);
    return true;
}

} // namespace ScrollToFit
