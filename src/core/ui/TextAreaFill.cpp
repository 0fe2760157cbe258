/*
 * Feeds a string into a text area through one cursor, with m_next marking how much is in. The
 * constructor saves the area's read-only and undo settings and locks it; each slice then queues
 * the next through a zero timer, until the last restores the settings and emits finished().
 * Destroying a fill midway restores the settings but leaves the slices already inserted.
 */
#include "core/ui/TextAreaFill.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

TextAreaFill::TextAreaFill(QPlainTextEdit *area, QString text, QObject *parent)
    : TextAreaFill(area, std::move(text), false)
{
    setParent(parent);
}

std::unique_ptr<TextAreaFill> TextAreaFill::Insertion(QPlainTextEdit *area, QString text)
{
    return std::unique_ptr<TextAreaFill>(new TextAreaFill(area, std::move(text), true));
}

TextAreaFill::TextAreaFill(QPlainTextEdit *area, QString text, bool insert)
    : m_area(area), m_text(std::move(text)), m_insert(insert)
{
    m_wasReadOnly = area->isReadOnly();
    m_undoWasOn = area->document()->isUndoRedoEnabled();
    if (insert) {
        m_cursor = area->textCursor();
    } else {
        area->clear();
        area->document()->setUndoRedoEnabled(false);
        m_cursor = QTextCursor(area->document());
    }
    area->setReadOnly(true);
}

void TextAreaFill::start()
{
    addSlice();
}

TextAreaFill::~TextAreaFill()
{
    // After a finished fill the settings are the area's own again, and restoring them a second
    // time would overwrite changes made since.
    if (!isDone())
        restoreArea();
}

void TextAreaFill::restoreArea()
{
    if (!m_area)
        return;
    m_area->setReadOnly(m_wasReadOnly);
    m_area->document()->setUndoRedoEnabled(m_undoWasOn);
}

void TextAreaFill::finishNow()
{
    // Timers queued by these slices still fire later; addSlice then finds m_done set and returns.
    while (m_area && !m_done)
        addSlice();
}

void TextAreaFill::addSlice()
{
    if (!m_area || m_done)
        return;
    qsizetype end = m_text.size();
    // With 600000 characters and m_next 0, the search starts at 262144; a line end at 262150 gives
    // the slice 0 to 262151. Without a further line end, the whole rest goes in.
    if (m_next + SliceChars < end) {
        const qsizetype lineEnd = m_text.indexOf(u'\n', m_next + SliceChars);
        if (lineEnd >= 0)
            end = lineEnd + 1;
    }
    // An insertion's slices join into one edit, which replaced the selection with its first.
    if (!m_insert)
        m_cursor.movePosition(QTextCursor::End);
    if (m_insert && m_next > 0)
        m_cursor.joinPreviousEditBlock();
    else
        m_cursor.beginEditBlock();
    m_cursor.insertText(QStringView(m_text).mid(m_next, end - m_next).toString());
    m_cursor.endEditBlock();
    m_next = end;
    if (m_next < m_text.size()) {
        QTimer::singleShot(0, this, &TextAreaFill::addSlice);
        return;
    }
    m_text.clear();
    m_done = true;
    restoreArea();
    if (m_insert)
        m_area->setTextCursor(m_cursor);
    Q_EMIT finished();
}
