#include "core/ui/TextFeeder.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// About as much as a text area takes in a twentieth of a second.
constexpr qsizetype kSlice = 100000;

} // namespace

TextFeeder::TextFeeder(QPlainTextEdit *area) : QObject(area), m_area(area)
{
    // A fed area is read, not edited: no undo steps for every slice.
    m_area->document()->setUndoRedoEnabled(false);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &TextFeeder::feedSlice);
}

void TextFeeder::setText(const QString &text)
{
    m_timer.stop();
    m_text = text;
    m_fed = 0;
    m_area->clear();
    feedSlice();
}

void TextFeeder::feedSlice()
{
    // A slice ends at a line end, so no line is laid out twice.
    qsizetype end = m_fed + kSlice;
    if (end < m_text.size()) {
        const qsizetype lineEnd = m_text.indexOf(u'\n', end);
        end = lineEnd < 0 ? m_text.size() : lineEnd + 1;
    } else {
        end = m_text.size();
    }
    if (end > m_fed) {
        QTextCursor cursor(m_area->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringView(m_text).mid(m_fed, end - m_fed).toString());
        m_fed = end;
    }
    if (isFeeding())
        m_timer.start();
    else
        m_timer.stop();
}
