#include "spreadsheet/SheetName.h"

#include <QRegularExpression>

namespace SheetName {

namespace {

bool forbidden(QChar c)
{
    return c.unicode() < 0x20 || c == u':' || c == u'\\' || c == u'/' || c == u'?' || c == u'*' ||
           c == u'[' || c == u']';
}

// The first `length` characters, never ending in the first half of a surrogate pair.
QString cut(const QString &text, int length)
{
    if (text.size() <= length)
        return text;
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

} // namespace

QString Acceptable(const QString &name, int position, QSet<QString> &taken)
{
    QString result = name;
    for (QChar &c : result)
        if (forbidden(c))
            c = u'_';
    while (result.startsWith(u'\''))
        result.remove(0, 1);
    // Cut before the trailing apostrophes go, so that the cut cannot leave one at the end.
    result = cut(result, MaxLength);
    while (result.endsWith(u'\''))
        result.chop(1);
    if (result.isEmpty())
        result = QStringLiteral("Sheet%1").arg(position);

    const QString base = result;
    for (int n = 2; taken.contains(result.toCaseFolded()); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        result = cut(base, MaxLength - int(suffix.size())) + suffix;
    }
    taken.insert(result.toCaseFolded());
    return result;
}

QString Reference(const QString &name)
{
    static const QRegularExpression plain(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z_][A-Za-z0-9_.]*")));
    // Names a formula would read as a cell: A1-style (up to three letters and a row) or
    // R1C1-style (R, C, R2, C3, RC, R2C3, …).
    static const QRegularExpression cellLike(QRegularExpression::anchoredPattern(
        QStringLiteral("[A-Za-z]{1,3}[0-9]+|[Rr][0-9]*([Cc][0-9]*)?|[Cc][0-9]*")));
    if (plain.match(name).hasMatch() && !cellLike.match(name).hasMatch())
        return name;
    QString quoted = name;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

} // namespace SheetName
