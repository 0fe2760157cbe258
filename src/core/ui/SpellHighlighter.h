#pragma once

#include <QSyntaxHighlighter>

// Underlines the words of a text area that the spelling dictionary does not know, as the
// user types.
class SpellHighlighter : public QSyntaxHighlighter
{
public:
    explicit SpellHighlighter(QTextDocument *document);

protected:
    void highlightBlock(const QString &text) override;
};
