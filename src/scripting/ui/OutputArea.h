#pragma once

#include <QPlainTextEdit>

// The laboratory's Output area. A print adds a line end and the printed text after what the
// area holds: the prints between two turns of the event loop are gathered and go in as one
// insertion at the end, so a script's 100,000 prints cost what their own text costs, never a
// rewrite of the whole area per print. Whatever reads or replaces the text takes the gathered
// prints in first.
class OutputArea : public QPlainTextEdit
{
public:
    explicit OutputArea(QWidget *parent = nullptr);

    void print(const QString &text);
    // Puts the gathered prints into the area.
    void flush();

    QString text();
    void setText(const QString &text);

private:
    QString m_pending;
};
