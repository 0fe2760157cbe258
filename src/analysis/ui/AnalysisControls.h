#pragma once

#include <QLabel>
#include <QPushButton>
#include <QString>

// Controls built the same way in every analysis window: named for the tests and the help
// pages, and buttons that never take Return for themselves.
inline QLabel *NewLabel(const QString &text, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

inline QPushButton *NewButton(const QString &caption, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}
