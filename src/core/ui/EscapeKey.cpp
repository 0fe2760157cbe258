#include "core/ui/EscapeKey.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Watches the window itself: a key press reaches it only when the focused control and every
// control between them let it pass.
class EscapeAnswer : public QObject
{
public:
    EscapeAnswer(QWidget *window, std::function<void()> answer) : QObject(window), m_answer(std::move(answer))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != parent() || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Escape || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        m_answer();
        return true;
    }

private:
    std::function<void()> m_answer;
};

} // namespace

void AnswerEscape(QWidget *window, std::function<void()> answer)
{
    new EscapeAnswer(window, std::move(answer));
}

void AnswerEscape(QWidget *window, QAbstractButton *cancel)
{
    AnswerEscape(window, [button = QPointer<QAbstractButton>(cancel)] {
        if (button)
            button->click();
    });
}
