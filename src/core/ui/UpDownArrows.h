#pragma once

#include <QWidget>

// A pair of small arrows, one above the other, that nudge a value up or down. They take no
// keyboard focus.
class UpDownArrows : public QWidget
{
    Q_OBJECT

public:
    explicit UpDownArrows(QWidget *parent = nullptr);

Q_SIGNALS:
    void up();
    void down();
};
