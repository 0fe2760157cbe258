#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QPlainTextEdit;

// Gives a plain text area a long text a slice at a time: the first slice at once, the rest
// from the event loop, so that the window keeps answering while a text of a million lines goes
// in (laying it out in one piece holds the window for many seconds).
class TextFeeder : public QObject
{
    Q_OBJECT

public:
    explicit TextFeeder(QPlainTextEdit *area);

    // Replaces the area's text by `text`; a feed still going stops.
    void setText(const QString &text);
    void clear() { setText(QString()); }
    // The whole text given last, however much of it the area holds yet.
    const QString &text() const { return m_text; }
    bool isFeeding() const { return m_fed < m_text.size(); }

private:
    void feedSlice();

    QPlainTextEdit *m_area;
    QString m_text;
    qsizetype m_fed = 0;
    QTimer m_timer;
};
