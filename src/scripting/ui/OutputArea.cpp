#include "scripting/ui/OutputArea.h"

#include <QTextCursor>

OutputArea::OutputArea(QWidget *parent) : QPlainTextEdit(parent)
{
    // Printed output is no edit of the user's: keeping every print for Undo would only cost.
    setUndoRedoEnabled(false);
}

void OutputArea::print(const QString &text)
{
    m_pending += u'\n';
    m_pending += text;
}

void OutputArea::flush()
{
    if (m_pending.isEmpty())
        return;
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(m_pending);
    m_pending.clear();
}

QString OutputArea::text()
{
    flush();
    return toPlainText();
}

void OutputArea::setText(const QString &text)
{
    m_pending.clear();
    setPlainText(text);
}
