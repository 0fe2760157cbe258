#include "scripting/ScriptOutput.h"

#include "platform/LineEnd.h"

namespace scripting {

ScriptOutput::ScriptOutput(QObject *parent) : QObject(parent) {}

void ScriptOutput::print(const QString &line)
{
    m_text += PlatformLineEnd();
    m_text += line;
    Q_EMIT printed(line);
}

void ScriptOutput::setText(const QString &text)
{
    m_text = text;
    Q_EMIT replaced(m_text);
}

void ScriptOutput::clear()
{
    setText(QString());
}

void ScriptOutput::setBackground(const QColor &colour)
{
    m_background = colour;
    Q_EMIT lookChanged();
}

void ScriptOutput::setForeground(const QColor &colour)
{
    m_foreground = colour;
    Q_EMIT lookChanged();
}

void ScriptOutput::setFontSize(int points)
{
    m_fontSize = points;
    Q_EMIT lookChanged();
}

} // namespace scripting
