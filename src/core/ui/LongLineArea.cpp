/*
 * Keeps the uncut text in m_whole only while the area shows a cut one, so m_whole also decides
 * read-only state and which text text() returns.
 */
#include "core/ui/LongLineArea.h"

#include "core/LongLines.h"

#include <QPlainTextEdit>

void LongLineArea::setText(const QString &text)
{
    m_whole.reset();
    if (LongLines::FirstLongLine(text) > 0)
        m_whole = text;
    m_area->setReadOnly(m_whole.has_value());
    m_area->setPlainText(m_whole ? LongLines::Cut(text) : text);
}

QString LongLineArea::text() const
{
    return m_whole ? *m_whole : m_area->toPlainText();
}
