#pragma once

#include <QWidget>

// The base of every tool window: a top-level window that is deleted when it closes, joins
// the Window menu when it is first shown and leaves it when it closes. A window that refuses
// to close (it ignores the close event in its own closeEvent and does not call this one)
// keeps its entry. Without an application object, as in a window's own tests, it joins no
// menu. It opens with the focus in its first field, past the tabs of a page stack. An Escape
// that nothing inside the window took closes it as its close box does, once the window's
// unsaved work (UnsavedWork) has been offered, unless the window is in the middle of work that
// closing would cut short (escapeCloses).
class ToolWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ToolWindow(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Whether Escape closes the window now: a window whose closing would stop what it is doing
    // (a script's run) says no, as Escape is never the key that ends work.
    virtual bool escapeCloses() const { return true; }

private:
    void focusFirstField();

    bool m_opened = false;
};
