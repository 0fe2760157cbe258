#pragma once

#include <QColor>
#include <QObject>
#include <QString>

namespace scripting {

// The laboratory's Output area as scripts and runs see it: its text and its look. It outlasts
// runs. A view shows it by following the signals: it adds each printed line to what it
// already shows, so a print costs the length of the print and not of the whole output.
class ScriptOutput : public QObject
{
    Q_OBJECT

public:
    explicit ScriptOutput(QObject *parent = nullptr);

    const QString &text() const { return m_text; }
    // A script's print: the platform's line end, then `line`, after the text so far. After
    // the output is emptied, the first print therefore stands below an empty first line.
    void print(const QString &line);
    // Replaces the whole text (an error report does).
    void setText(const QString &text);
    // Empties the text (Run, Reset, Clear and the built-in CLS).
    void clear();

    // The area's colours; an invalid colour leaves the view's own.
    QColor background() const { return m_background; }
    QColor foreground() const { return m_foreground; }
    // The text size in points; 0 for the system's standard size.
    int fontSize() const { return m_fontSize; }
    void setBackground(const QColor &colour);
    void setForeground(const QColor &colour);
    void setFontSize(int points);

Q_SIGNALS:
    // `line` was printed: the view adds a line end and the line after what it shows.
    void printed(const QString &line);
    // The whole text was replaced (emptied when `text` is empty): the view shows it anew.
    void replaced(const QString &text);
    void lookChanged();

private:
    QString m_text;
    QColor m_background;
    QColor m_foreground;
    int m_fontSize = 0;
};

} // namespace scripting
