#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextCursor>

#include <memory>

class QPlainTextEdit;

// Puts a long text into a plain-text area a slice of whole lines at a time, the event loop
// turning between slices, so that a text of many megabytes comes in without holding the
// window: one setPlainText of such a text lays out every line at once. A slice never ends
// inside a line, since text added to a line lays that whole line out again; a single line of
// millions of characters therefore still goes in as one piece. The area is read-only while it
// fills. A fill of the whole area has no undo step; an insertion (a large paste) is one step
// that Undo takes back whole.
class TextAreaFill : public QObject
{
    Q_OBJECT

public:
    // The least characters one slice takes: few enough that a slice of short lines goes in
    // well within a frame or two.
    static constexpr qsizetype SliceChars = 256 * 1024;

    // Empties `area`, to be filled with `text` from start() on.
    TextAreaFill(QPlainTextEdit *area, QString text, QObject *parent = nullptr);
    // Puts `text` in place of the selection of `area`'s own cursor from start() on, the cursor
    // ending after it, as a paste does.
    static std::unique_ptr<TextAreaFill> Insertion(QPlainTextEdit *area, QString text);

    // Puts the first slice in at once (a short text is then all in) and the others from the
    // event loop; finished() follows once all of the text is in.
    void start();

    bool isDone() const { return m_done; }
    // Puts the rest of the text in at once; finished() follows.
    void finishNow();
    // The area as it stood at the start (read-only or not) when the fill is left unfinished.
    ~TextAreaFill() override;

Q_SIGNALS:
    void finished();

private:
    void addSlice();
    void restoreArea();

    TextAreaFill(QPlainTextEdit *area, QString text, bool insert);

    QPointer<QPlainTextEdit> m_area;
    QString m_text;
    bool m_insert = false;
    QTextCursor m_cursor; // where an insertion goes on
    qsizetype m_next = 0;
    bool m_wasReadOnly = false;
    bool m_undoWasOn = true;
    bool m_done = false;
};
