#pragma once

#include <QWidget>

// The base of every tool window: a top-level window that is deleted when it closes, joins
// the Window menu when it is first shown and leaves it when it closes. A window that refuses
// to close (it ignores the close event in its own closeEvent and does not call this one)
// keeps its entry. Without an application object, as in a window's own tests, it joins no
// menu.
class ToolWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ToolWindow(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_opened = false;
};
