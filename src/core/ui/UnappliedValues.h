#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QWidget;

// The values a window takes from its user and puts in force only when its user applies them
// (Make Changes, Accept, OK, Return). Closing the window otherwise, by its close box, File >
// Close or the end of the program (Quit, SIGTERM, the end of the session), asks first while
// they differ from what the window showed: Save applies them (a refusal keeps the window
// open), Discard drops them, Cancel keeps the window and the values. The window's Cancel
// button is the user's own answer: after dropped() the close asks nothing.
class UnappliedValues : public QObject
{
public:
    // `fields` are the controls whose values wait (line and text edits, pop-ups, check boxes,
    // spin boxes, sliders); `question` says what waits ("The changes to … have not been made.");
    // `apply` puts the values in force, true when it did.
    UnappliedValues(QWidget *window, QList<QWidget *> fields, std::function<QString()> question,
                    std::function<bool()> apply);

    // The fields show what is in force now (after a load, or once applied).
    void shown();
    // Applies the values (the window's own apply button): true when they are in force now.
    bool apply();
    // A change the fields do not hold (a list's rows) waits as well, until shown().
    void changedBeyondFields();
    // The user dropped the values (the window's Cancel): the coming close asks nothing.
    void dropped();
    bool waiting() const;

    // Every control of `window` that holds a value the user types or chooses.
    static QList<QWidget *> inputsOf(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList values() const;

    QPointer<QWidget> m_window;
    QList<QPointer<QWidget>> m_fields;
    std::function<QString()> m_question;
    std::function<bool()> m_apply;
    QStringList m_shown;
    bool m_changedBeyond = false;
    bool m_dropped = false;
};
