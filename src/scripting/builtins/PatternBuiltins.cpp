#include "scripting/builtins/PatternBuiltins.h"

#include "core/RuntimeErrors.h"
#include "platform/RegexSearch.h"

#include <QDeadlineTimer>

namespace scripting::builtins {

namespace {

using script::Type;
using script::Value;

// A search or replacement holds the window while it runs. Each match is held to the match
// limit; this bounds a whole call over a long target whose every match nearly reaches it.
constexpr int PatternCallSeconds = 5;

// The pattern compiled with the run's options as they stand now, or this call's failure.
// (The options live in the run's Scripter and are read afresh at every call.)
std::unique_ptr<RegexSearch> compiledPattern(const Scripter &scripter, const QString &pattern)
{
    auto search = std::make_unique<RegexSearch>(pattern, scripter.RegExParams);
    if (!search->errorString().isEmpty())
        throw RegExException(search->errorString().toStdString());
    return search;
}

RegexSearch::StopCheck deadlineCheck()
{
    return [deadline = QDeadlineTimer(PatternCallSeconds * 1000)] { return deadline.hasExpired(); };
}

void failOn(const RegexResult &result)
{
    if (result.stopped)
        throw RegExException("the pattern search took longer than " + std::to_string(PatternCallSeconds) +
                             " seconds");
    if (!result.error.isEmpty())
        throw RegExException(result.error.toStdString());
}

void addOption(Group &group, const char *name, bool RegexOptions::*field)
{
    addPlain(group, name, {Type::Boolean}, Type::Void, [field](Scripter &s, Args a) {
        s.RegExParams.*field = a[0].b;
        return Value();
    });
}

} // namespace

void addPatternBuiltins(Group &group)
{
    // Every match on a line of its own, the last one with its line end too.
    addCoded(group, "RegExSearch", {Type::String, Type::String}, Type::String, "40B",
             [](Scripter &s, Args a) {
                 const RegexResult result = compiledPattern(s, a[1].s)->findAll(a[0].s, deadlineCheck());
                 failOn(result);
                 const QString lineEnd = LineEnd();
                 QString lines;
                 for (const QString &match : result.found)
                     lines += match + lineEnd;
                 return Value::text(lines);
             });
    addCoded(group, "RegExReplace", {Type::String, Type::String, Type::String}, Type::String, "464",
             [](Scripter &s, Args a) {
                 const RegexResult result =
                     compiledPattern(s, a[1].s)->replace(a[0].s, a[2].s, deadlineCheck());
                 failOn(result);
                 return Value::text(result.text);
             });

    addOption(group, "RegEx_CaseSensitive", &RegexOptions::CaseSensitive);
    addOption(group, "RegEx_DotMatchesAll", &RegexOptions::DotMatchesAll);
    addOption(group, "RegEx_Greedy", &RegexOptions::Greedy);
    addPlain(group, "RegEx_LineEndType", {Type::Integer}, Type::Void, [](Scripter &s, Args a) {
        s.RegExParams.LineEndType = a[0].i;
        return Value();
    });
    addOption(group, "RegEx_MatchEmpty", &RegexOptions::MatchEmpty);
    addOption(group, "RegEx_ReplaceAllMatches", &RegexOptions::ReplaceAllMatches);
    addOption(group, "RegEx_StringBeginIsLineBegin", &RegexOptions::StringBeginIsLineBegin);
    addOption(group, "RegEx_StringEndIsLineEnd", &RegexOptions::StringEndIsLineEnd);
    addOption(group, "RegEx_TreatTargetAsOneLine", &RegexOptions::TreatTargetAsOneLine);
}

} // namespace scripting::builtins
