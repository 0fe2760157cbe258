#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The nine options of the program's pattern tools (the Data Source Editor's "RegEx Options"
// page and the scripts' RegEx_ built-ins). All off is where every script run starts:
// letters match in either case, repetitions take as little as they can, any line end counts,
// an empty match is no match, a replacement replaces the first match only, and neither end of
// the target counts as a line end.
struct RegexOptions
{
    bool CaseSensitive = false;
    bool DotMatchesAll = false;
    bool Greedy = false;
    // 0 "Any" (CR, LF, CR LF and the Unicode line ends), 1 "Current Platform", 2 "Mac ASCII
    // (13)" CR, 3 "Win32/64 ASCII (10)" and 4 "Linux/Unix ASCII (10)" LF; any other code: Any.
    int LineEndType = 0;
    bool MatchEmpty = false;
    bool ReplaceAllMatches = false;
    bool StringBeginIsLineBegin = false;
    bool StringEndIsLineEnd = false;
    // Off: "^" and "$" also match at every line end inside the target.
    bool TreatTargetAsOneLine = false;
};

// The limit of one search that PCRE2 met (see RegexSearch).
enum class RegexLimit { None, Steps, Memory };

// What one search over a target found or made.
struct RegexResult
{
    QString text;      // replace(): the target with its matches replaced
    QStringList found; // findAll(): every matched text, in order
    qint64 matches = 0;
    bool stopped = false;
    bool tooLong = false; // replace(): the result would have passed its longest length
    QString error;        // a pattern PCRE2 cannot read, or a search that ran out of its limits
    RegexLimit limit = RegexLimit::None; // which limit, when one was met
};

// A pattern compiled by PCRE2 with those options. PCRE2 is used directly because three of
// the options (the target's start is no line begin, its end no line end, no empty matches)
// are flags of each match call that QRegularExpression does not pass on.
// Every try of the pattern at one place of the target is held to `matchLimit` backtracking
// steps, to DepthLimit nested ones and to HeapLimitKiB of memory: a pattern that would
// backtrack for ages (such as "(a+)+$" over a run of a's) fails with PCRE2's "match limit
// exceeded" instead of hanging (ten million steps take a few tenths of a second), with
// `limit` saying which limit it met.
// A search over a long target may still take long, trying the pattern at many places: a stop
// check, when given, is asked before each match, every StepsPerCheck steps inside one, and
// between the pieces of a long target or result converted to or from UTF-8.
class RegexSearch
{
public:
    // Asked with the work done since it was last asked (characters passed or converted, steps
    // tried). True ends the search with `stopped` set. It may also throw: the search then ends
    // and the exception passes on to the caller (never through PCRE2).
    using StopCheck = std::function<bool(qint64 work)>;
    // Receives every match in order; false ends the search there.
    using MatchSink = std::function<bool(const QString &match)>;
    static constexpr quint32 DefaultMatchLimit = 10'000'000;
    static constexpr quint32 DepthLimit = 1'000'000;
    static constexpr quint32 HeapLimitKiB = 64 * 1024;
    static constexpr quint32 StepsPerCheck = 1024;

    RegexSearch(const QString &pattern, const RegexOptions &options, quint32 matchLimit = DefaultMatchLimit);
    ~RegexSearch();
    RegexSearch(const RegexSearch &) = delete;
    RegexSearch &operator=(const RegexSearch &) = delete;

    // Empty when the pattern compiled; else PCRE2's reason and its place in the pattern.
    QString errorString() const { return m_error; }

    // Every match from the start of the target, each search going on where the last match
    // ended; after a match of length zero, a longer match at the same place is tried first,
    // else the search moves one character on, so the walk always ends. `stop` is asked
    // before each search: yes ends the walk with `stopped` set.
    RegexResult findAll(const QString &target, const StopCheck &stop = {}) const;
    // The same walk, handing each match to `sink` instead of keeping them (`found` stays empty).
    RegexResult forEachMatch(const QString &target, const MatchSink &sink, const StopCheck &stop = {}) const;
    // The target with its first match replaced, or every match when ReplaceAllMatches is
    // set. In the replacement "$1", "${1}" and "\1" stand for a group and "$$" for "$".
    // A result that would pass `maxLength` UTF-16 units (0: no limit) is not made: the search
    // ends with `tooLong` set.
    RegexResult replace(const QString &target, const QString &replacement, const StopCheck &stop = {},
                        qint64 maxLength = 0) const;

private:
    struct Compiled;
    std::unique_ptr<Compiled> d;
    RegexOptions m_options;
    QString m_error;
};
