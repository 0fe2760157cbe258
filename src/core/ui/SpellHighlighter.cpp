/*
 * Cuts each block of text into words and gives a red spelling underline to those the shared
 * checker rejects; without an available checker the block stays unmarked.
 */
#include "core/ui/SpellHighlighter.h"

#include "core/SpellChecker.h"

#include <QTextCharFormat>

SpellHighlighter::SpellHighlighter(QTextDocument *document) : QSyntaxHighlighter(document) {}

void SpellHighlighter::highlightBlock(const QString &text)
{
    const SpellChecker &checker = SpellChecker::instance();
    if (!checker.isAvailable())
        return;
    QTextCharFormat wrong;
    wrong.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    wrong.setUnderlineColor(Qt::red);
    qsizetype i = 0;
    while (i < text.size()) {
        if (!text.at(i).isLetter()) {
            ++i;
            continue;
        }
        // A word begins at a letter and may hold apostrophes: "don't" is one word, "ab3cd" gives
        // "ab" and "cd".
        const qsizetype start = i;
        while (i < text.size() && (text.at(i).isLetter() || text.at(i) == u'\''))
            ++i;
        const QString word = text.mid(start, i - start);
        if (!checker.isCorrect(word))
            setFormat(int(start), int(i - start), wrong);
    }
}
