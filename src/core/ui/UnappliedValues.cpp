/*
 * Compares the fields' values, read as text, with a snapshot taken by shown(), and holds back the
 * window's close while they differ. The constructor takes the first snapshot and installs the
 * event filter; a successful apply() takes a new one. Two flags stand beside the comparison, one
 * for changes outside the fields and one for dropped values, and each snapshot clears both.
 */
#include "core/ui/UnappliedValues.h"

#include "platform/Prompt.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QWidget>

#include <optional>

namespace {

// The value a control holds, as text; nothing for a control that holds none.
std::optional<QString> valueOf(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(field))
        return plain->toPlainText();
    if (const auto *rich = qobject_cast<const QTextEdit *>(field))
        return rich->toPlainText();
    // Index and text both count: two rows may share a text, and typed text may leave the index as
    // it was. Row 2 showing Red gives "2|Red".
    if (const auto *popup = qobject_cast<const QComboBox *>(field))
        return QString::number(popup->currentIndex()) + u'|' + popup->currentText();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(field))
        return spin->text();
    if (const auto *slider = qobject_cast<const QAbstractSlider *>(field))
        return QString::number(slider->value());
    if (const auto *button = qobject_cast<const QAbstractButton *>(field); button && button->isCheckable())
        return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return std::nullopt;
}

} // namespace

// The fields must already show what is in force, since the first snapshot is taken here. The
// window owns this object, so both end together.
UnappliedValues::UnappliedValues(QWidget *window, QList<QWidget *> fields, std::function<QString()> question,
                                 std::function<bool()> apply)
    : QObject(window), m_window(window), m_question(std::move(question)), m_apply(std::move(apply))
{
    for (QWidget *field : fields)
        m_fields << field;
    window->installEventFilter(this);
    shown();
}

// Searches the whole child tree as it stands at the call; controls created later, or texts made
// editable later, are not in the list.
QList<QWidget *> UnappliedValues::inputsOf(const QWidget *window)
{
    QList<QWidget *> inputs;
    // A scroll bar's place, a text the user cannot edit and the editor inside a pop-up or a
    // spin box are no values of their own.
    for (QWidget *child : window->findChildren<QWidget *>()) {
        const auto *line = qobject_cast<const QLineEdit *>(child);
        const auto *plain = qobject_cast<const QPlainTextEdit *>(child);
        const auto *rich = qobject_cast<const QTextEdit *>(child);
        const bool readOnly =
            (line && line->isReadOnly()) || (plain && plain->isReadOnly()) || (rich && rich->isReadOnly());
        if (valueOf(child) && !readOnly && !qobject_cast<QScrollBar *>(child) &&
            !qobject_cast<QAbstractSpinBox *>(child->parentWidget()) &&
            !qobject_cast<QComboBox *>(child->parentWidget()))
            inputs << child;
    }
    return inputs;
}

void UnappliedValues::shown()
{
    m_shown = values();
    m_changedBeyond = false;
    m_dropped = false;
}

bool UnappliedValues::apply()
{
    const bool applied = m_apply();
    // A refusal keeps the old snapshot, so the values go on waiting and the next close asks again.
    if (applied)
        shown();
    return applied;
}

void UnappliedValues::changedBeyondFields()
{
    m_changedBeyond = true;
}

void UnappliedValues::dropped()
{
    m_dropped = true;
}

bool UnappliedValues::waiting() const
{
    // A value changed from 5 to 7 and back to 5 does not wait, as only the texts are compared.
    // Dropping outranks both kinds of change.
    return !m_dropped && (m_changedBeyond || values() != m_shown);
}

QStringList UnappliedValues::values() const
{
    QStringList texts;
    // A deleted field gives an empty text rather than being skipped, so the other values keep
    // their places in the list.
    for (const QPointer<QWidget> &field : m_fields)
        texts << (field ? valueOf(field).value_or(QString()) : QString());
    return texts;
}

bool UnappliedValues::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || event->type() != QEvent::Close || !waiting())
        return false;
    Question question;
    question.title = m_window->windowTitle();
    question.message = m_question();
    question.explanation = QStringLiteral("Save them before the window closes, or discard them?");
    if (Prompt::offerToSave(question, [this] { return apply(); }))
        return false; // applied or discarded: the close goes on
    // Ignoring the event reports the close as refused, and returning true keeps it from the
    // window's own closeEvent, which could accept it again.
    event->ignore();
    return true;
}
