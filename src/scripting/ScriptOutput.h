#pragma once

#include "core/ReportLineModel.h"

#include <QColor>
#include <QObject>
#include <QString>

namespace scripting {

// The laboratory's Output area as scripts and runs see it: its lines and its look. It outlasts
// runs. The text is kept as the lines of a report (UTF-8, with where each line starts), which
// a list view shows row by row: a print costs the length of the print, and a line of millions
// of characters is never laid out whole. Save and Copy take the text whole.
class ScriptOutput : public QObject
{
    Q_OBJECT

public:
    explicit ScriptOutput(QObject *parent = nullptr);

    const ReportLines &lines() const { return m_model.lines(); }
    bool isEmpty() const { return lines().isEmpty(); }
    // The whole text, decoded.
    QString text() const { return lines().text(); }
    // A script's print: the platform's line end, then `line`, after the text so far. After
    // the output is emptied, the first print therefore stands below an empty first line.
    // The output keeps at most as many characters as one text of a script may hold: a print
    // that would take it past them is not kept, and the first such print leaves a line that
    // says so (FullNote) instead.
    void print(const QString &line);
    // A report of the laboratory's (an error block) after what was printed, on a line of its
    // own: kept however full the output is.
    void printReport(const QString &block);
    // The line that ends a full output.
    static QString FullNote();
    // Replaces the whole text (an error report does).
    void setText(const QString &text);
    // Empties the text (Run, Reset, Clear and the built-in CLS).
    void clear();

    // The lines as a view shows them. The prints between two turns of the event loop reach
    // the view together, at showPrinted().
    ReportLineModel *lineModel() { return &m_model; }
    void showPrinted() { m_model.showAppended(); }

    // The area's colours; an invalid colour leaves the view's own.
    QColor background() const { return m_background; }
    QColor foreground() const { return m_foreground; }
    // The text size in points; 0 for the system's standard size.
    int fontSize() const { return m_fontSize; }
    void setBackground(const QColor &colour);
    void setForeground(const QColor &colour);
    void setFontSize(int points);

Q_SIGNALS:
    void lookChanged();

private:
    void append(const QString &line);

    ReportLineModel m_model;
    qint64 m_length = 0; // in characters (UTF-16 units)
    bool m_full = false;
    QColor m_background;
    QColor m_foreground;
    int m_fontSize = 0;
};

} // namespace scripting
