/*
 * Keeps the printed text within a limit by a running character count. Prints pass the limit check,
 * reports go straight to append, and replacing the text starts the count afresh.
 */
#include "scripting/ScriptOutput.h"

#include "platform/LineEnd.h"
#include "platform/NumberFormat.h"
#include "scripting/engine/Runtime.h"

namespace scripting {

ScriptOutput::ScriptOutput(QObject *parent) : QObject(parent) {}

QString ScriptOutput::FullNote()
{
    return QStringLiteral("The output is full (%1 characters): what the script printed after this line is not shown.")
        .arg(Format(double(script::kMaxTextLength), u"#,##0"));
}

void ScriptOutput::print(const QString &line)
{
    if (m_full)
        return;
    // The line end counts too: with 10 characters left and a one-character line end, a line of 9
    // fits and one of 10 does not.
    if (m_length + PlatformLineEnd().size() + line.size() <= script::kMaxTextLength) {
        append(line);
        return;
    }
    // Set once, this also drops later prints short enough to fit, until setText or clear; the note
    // itself may exceed the limit.
    m_full = true;
    append(FullNote());
}

void ScriptOutput::printReport(const QString &block)
{
    append(block);
}

void ScriptOutput::append(const QString &line)
{
    static const QString lineEnd = PlatformLineEnd();
    m_model.append(lineEnd);
    m_model.append(line);
    m_length += lineEnd.size() + line.size();
}

void ScriptOutput::setText(const QString &text)
{
    m_model.setLines(ReportLines(text));
    m_length = text.size();
    m_full = false;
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
