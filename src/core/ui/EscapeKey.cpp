/*
 * Lets a window answer chosen keys through an event filter. Both AnswerEscape() forms end in
 * AnswerUnusedKey(), which installs the filter.
 */
#include "core/ui/EscapeKey.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace {

// Watches the window itself: a key press reaches it only when the focused control and every
// control between them let it pass.
class UnusedKeyAnswer : public QObject
{
public:
    // The window is the filter's parent and so deletes it; eventFilter() also compares against
    // that parent.
    UnusedKeyAnswer(QWidget *window, std::initializer_list<int> keys, std::function<bool()> answer)
        : QObject(window), m_keys(keys), m_answer(std::move(answer))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != parent() || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad flag is ignored, so a keypad key counts like its twin; Shift, Ctrl or Alt
        // held down rules the key out.
        if (!m_keys.contains(key->key()) || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // True consumes the key press; false lets the window handle it as usual.
        return m_answer();
    }

private:
    QList<int> m_keys;
    std::function<bool()> m_answer;
};

} // namespace

void AnswerUnusedKey(QWidget *window, std::initializer_list<int> keys, std::function<bool()> answer)
{
    new UnusedKeyAnswer(window, keys, std::move(answer));
}

void AnswerEscape(QWidget *window, std::function<void()> answer)
{
    AnswerUnusedKey(window, {Qt::Key_Escape}, [answer = std::move(answer)] {
        answer();
        return true;
    });
}

void AnswerEscape(QWidget *window, QAbstractButton *cancel)
{
    // The QPointer turns null if the button is deleted first; Escape then clicks nothing but is
    // still consumed.
    AnswerEscape(window, [button = QPointer<QAbstractButton>(cancel)] {
        if (button)
            button->click();
    });
}
