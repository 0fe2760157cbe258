/*
 * Stacks two small tool buttons and passes their clicks on as the up and down signals, keeping no
 * value of its own.
 */
#include "core/ui/UpDownArrows.h"

#include <QToolButton>
#include <QVBoxLayout>

UpDownArrows::UpDownArrows(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const auto arrow = [&](Qt::ArrowType type, const char *name, void (UpDownArrows::*signal)()) {
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setArrowType(type);
        button->setFixedSize(16, 11);
        button->setFocusPolicy(Qt::NoFocus);
        // A button held down goes on emitting clicked, so one long press sends the signal many
        // times.
        button->setAutoRepeat(true);
        connect(button, &QToolButton::clicked, this, signal);
        layout->addWidget(button);
    };
    arrow(Qt::UpArrow, "up", &UpDownArrows::up);
    arrow(Qt::DownArrow, "down", &UpDownArrows::down);
}
