/*
 * Holds two independent text replacements that leave the caller's string unchanged and return a
 * new one.
 */
#include "transfer/utilities/SearchReplace.h"

namespace SearchReplace {

QString DecodeControlCharacters(QString text)
{
    static const std::pair<const char16_t *, QChar> steps[] = {
        {u"\\r", QChar(13)}, {u"\\n", QChar(10)}, {u"\\t", QChar(9)},  {u"\\f", QChar(12)},
        {u"\\a", QChar(7)},  {u"\\b", QChar(8)},  {u"\\e", QChar(27)}, {u"\\\\", QChar(u'\\')}};
    for (const auto &[sequence, character] : steps)
        text.replace(QString::fromUtf16(sequence), QString(character));
    return text;
}

QString ReplaceAll(const QString &target, const QString &search, const QString &replacement)
{
    // QString::replace would match an empty search at every position and insert the replacement
    // there.
    if (search.isEmpty())
        return target;
    // QString::replace edits in place, hence the copy.
    QString out = target;
    return out.replace(search, replacement);
}

} // namespace SearchReplace
