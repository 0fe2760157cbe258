#pragma once

#include <QString>

// The Data Source Editor's plain replace-all, with the optional decoding of backslash
// sequences into control characters. Its regular-expression replace is RegexSearch
// (platform/RegexSearch.h).
namespace SearchReplace {

// "\r", "\n", "\t", "\f", "\a", "\b", "\e" become CR, LF, TAB, form feed, bell, backspace and
// escape, then "\\" one backslash: each a replace-all over the whole text, in that order.
QString DecodeControlCharacters(QString text);

// Every occurrence of `search` replaced by `replacement`; an empty search changes nothing.
QString ReplaceAll(const QString &target, const QString &search, const QString &replacement);

} // namespace SearchReplace
