#pragma once

#include <QWidget>

// A drawer: a small fixed window that belongs to one parent window and sits against that
// window's bottom edge, centred under it (above it when the screen has no room below, over
// the parent's lower part when it has room neither below nor above; always on screen). It
// follows the parent when the parent moves or changes size, stays in front of it, is closed
// with it, and never joins the Window menu. Without a parent it opens over the front window.
class DrawerWindow : public QWidget
{
    Q_OBJECT

public:
    explicit DrawerWindow(QWidget *parentWindow);

    void setVisible(bool visible) override;

    // Where a drawer of frame size `drawerFrame` goes against a parent framed by `parentFrame`
    // on a screen whose free area is `available`.
    static QPoint attachedPosition(const QRect &parentFrame, const QSize &drawerFrame,
                                   const QRect &available);

protected:
    // Placed again once shown: only then does the window know the size of its frame.
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void attachToParent();
};
