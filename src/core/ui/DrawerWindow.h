#pragma once

#include <QWidget>

// A drawer: a small fixed window that belongs to one parent window and sits against that
// window's bottom edge, centred under it (above it when the screen has no room below). It
// follows the parent when the parent moves or changes size, stays in front of it, is closed
// with it, and never joins the Window menu. Without a parent it opens over the front window.
class DrawerWindow : public QWidget
{
    Q_OBJECT

public:
    explicit DrawerWindow(QWidget *parentWindow);

    void setVisible(bool visible) override;

protected:
    // Placed again once shown: only then does the window know the size of its frame.
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void attachToParent();
};
