#pragma once

#include <QString>

#include <functional>

// The Data Source Editor's two ways of rewriting a text: a regular-expression replace with
// the options of its "RegEx Options" page, run by PCRE2, and a plain replace-all with the
// optional decoding of backslash sequences into control characters.
namespace SearchReplace {

struct RegexOptions
{
    bool caseSensitive = false;
    bool dotMatchAll = false;
    bool greedy = false;      // off: repetitions take as little as they can
    int lineEndType = 0;      // 0 any, 1 this system's, 2 CR, 3 and 4 LF
    bool matchEmpty = true;
    bool replaceAllMatches = true;
    bool stringBeginIsLineBegin = true;
    bool stringEndIsLineEnd = true;
    bool treatTargetAsOneLine = false;
};

struct RegexResult
{
    QString text;      // the target with its matches replaced
    qint64 matches = 0;
    bool stopped = false;
    QString error;     // a pattern PCRE2 cannot read, or a match that ran out of its limits
};

// Replaces the first match, or every match, of `pattern` in `target` by `replacement`, in
// which "$1" / "${1}" and "\1" stand for a captured group and "$$" for "$". `stop` is asked
// between matches; when it says yes the run ends with `stopped` set.
RegexResult Replace(const QString &target, const QString &pattern, const QString &replacement,
                    const RegexOptions &options, const std::function<bool()> &stop = {});

// "\r", "\n", "\t", "\f", "\a", "\b", "\e" become CR, LF, TAB, form feed, bell, backspace and
// escape, then "\\" one backslash: each a replace-all over the whole text, in that order.
QString DecodeControlCharacters(QString text);

// Every occurrence of `search` replaced by `replacement`; an empty search changes nothing.
QString ReplaceAll(const QString &target, const QString &search, const QString &replacement);

} // namespace SearchReplace
