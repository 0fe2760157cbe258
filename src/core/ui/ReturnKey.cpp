#include "core/ui/ReturnKey.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// Watches the window itself: a key press reaches it only when the focused control and every
// control between them let it pass.
class ReturnAnswer : public QObject
{
public:
    explicit ReturnAnswer(QWidget *window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // A button with the focus is the one the user means, as in a dialog.
        if (auto *focused = qobject_cast<QPushButton *>(QApplication::focusWidget());
            focused && focused->window() == m_window) {
            focused->click();
            return true;
        }
        for (QPushButton *button : m_window->findChildren<QPushButton *>()) {
            if (!button->isDefault() || !button->isVisible() || button->window() != m_window)
                continue;
            if (button->isEnabled())
                button->click();
            return true;
        }
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

void AnswerReturn(QWidget *window)
{
    new ReturnAnswer(window);
}
