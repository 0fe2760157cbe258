#include "core/ui/TextAreaFill.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

TextAreaFill::TextAreaFill(QPlainTextEdit *area, QString text, QObject *parent)
    : QObject(parent), m_area(area), m_text(std::move(text))
{
    m_wasReadOnly = area->isReadOnly();
    m_undoWasOn = area->document()->isUndoRedoEnabled();
    area->clear();
    area->setReadOnly(true);
    area->document()->setUndoRedoEnabled(false);
}

void TextAreaFill::start()
{
    addSlice();
}

TextAreaFill::~TextAreaFill()
{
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

void TextAreaFill::addSlice()
{
    if (!m_area)
        return;
    qsizetype end = m_text.size();
    if (m_next + SliceChars < end) {
        const qsizetype lineEnd = m_text.indexOf(u'\n', m_next + SliceChars);
        if (lineEnd >= 0)
            end = lineEnd + 1;
    }
    QTextCursor cursor(m_area->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringView(m_text).mid(m_next, end - m_next).toString());
    m_next = end;
    if (m_next < m_text.size()) {
        QTimer::singleShot(0, this, &TextAreaFill::addSlice);
        return;
    }
    m_text.clear();
    m_done = true;
    restoreArea();
    Q_EMIT finished();
}
