/*
 * Translates an entry mask into a regular expression that also accepts unfinished entries. Each
 * mask position becomes one piece of the expression, and the pieces are then nested from the last
 * to the first.
 */
#include "info/EntryMask.h"

#include <QStringList>

namespace EntryMask {

namespace {

QString characterClass(QChar maskChar)
{
    switch (maskChar.unicode()) {
    case '#':
    case '0':
    case '9':
        return QStringLiteral("[0-9]");
    case '?':
        return QStringLiteral("\\p{L}");
    case 'A':
    case 'a':
        return QStringLiteral("[\\p{L}0-9]");
    case '&':
    case 'C':
        return QStringLiteral(".");
    default:
        return QRegularExpression::escape(QString(maskChar));
    }
}

} // namespace

QRegularExpression pattern(const QString &mask)
{
    if (mask.isEmpty())
        return QRegularExpression();
    QStringList positions;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        // A backslash at the very end has nothing to escape and stands for itself.
        if (mask.at(i) == QLatin1Char('\\') && i + 1 < mask.size())
            positions << QRegularExpression::escape(QString(mask.at(++i)));
        else
            positions << characterClass(mask.at(i));
    }
    // Nested optional groups: the user may stop after any position, never skip one.
    QString regex;
    // Working from the back lets each piece enclose its successors: "#A" accepts "", "7" and "7b",
    // but not "b".
    for (auto it = positions.crbegin(); it != positions.crend(); ++it)
        regex = QStringLiteral("(?:%1%2)?").arg(*it, regex);
    return QRegularExpression(QStringLiteral("\\A%1\\z").arg(regex));
}

} // namespace EntryMask
