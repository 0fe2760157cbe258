#pragma once

#include <QString>

#include <optional>

class QPlainTextEdit;

// A text area given texts that may hold lines too long to lay out at once (a saved web page is
// often one line of megabytes): such a text is shown with those lines cut (LongLines::Cut) and
// the area is then read-only, while the text is kept whole for whatever takes it away (saving,
// copying, processing). A text without such lines is shown as it is and stays editable.
class LongLineArea
{
public:
    explicit LongLineArea(QPlainTextEdit *area) : m_area(area) {}

    void setText(const QString &text);
    void clear() { setText(QString()); }
    // The whole text: the one given when it is shown cut, else what the area holds.
    QString text() const;
    bool isCut() const { return m_whole.has_value(); }

private:
    QPlainTextEdit *m_area;
    std::optional<QString> m_whole;
};
