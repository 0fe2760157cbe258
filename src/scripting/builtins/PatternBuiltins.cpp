#include "scripting/builtins/PatternBuiltins.h"

#include "core/RuntimeErrors.h"
#include "platform/NumberFormat.h"
#include "platform/RegexSearch.h"
#include "scripting/engine/MemoryBudget.h"
#include "scripting/engine/Runtime.h"


namespace scripting::builtins {

namespace {

using script::Type;
using script::Value;

// The pattern compiled with the run's options as they stand now, or this call's failure.
// (The options live in the run's Scripter and are read afresh at every call.)
std::unique_ptr<RegexSearch> compiledPattern(const Scripter &scripter, const QString &pattern)
{
    auto search = std::make_unique<RegexSearch>(pattern, scripter.RegExParams);
    if (!search->errorString().isEmpty())
        throw RegExException(search->errorString().toStdString());
    return search;
}

// A search works in steps the run counts: between them the window answers its user, and a
// Stop or a spent budget ends the run (the exception passes through the search).
RegexSearch::StopCheck runCheck(Scripter &scripter)
{
    return [&scripter](qint64 work) {
        scripter.chargeWork(work);
        return false;
    };
}

[[noreturn]] void tooLong(const char *what)
{
    throw script::NativeFailure{script::ErrOutOfMemory,
                                QStringLiteral("%1 would be longer than a text may be.").arg(QLatin1String(what))};
}

// A limit PCRE2 met is the script's to hear, in words; any other failure is the built-in's.
void failOn(const RegexResult &result)
{
    switch (result.limit) {
    case RegexLimit::Steps:
        throw script::NativeFailure{
            script::ErrBuiltinFailed,
            QStringLiteral("The pattern needs more than %1 steps to try at one place of the text. A repetition "
                           "inside a repetition, such as \"(a|aa)+\", can try without end: write the pattern so "
                           "that it can match in fewer ways.")
                .arg(Format(double(RegexSearch::DefaultMatchLimit), u"#,##0", QLocale::c()))};
    case RegexLimit::Memory:
        throw script::NativeFailure{
            script::ErrOutOfMemory,
            QStringLiteral("The pattern needs more than %1 MB of memory to try at one place of the text.")
                .arg(RegexSearch::HeapLimitKiB / 1024)};
    case RegexLimit::None:
        break;
    }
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
    // Every match on a line of its own, the last one with its line end too. The text is
    // counted against the run's memory while it grows.
    addCoded(group, "RegExSearch", {Type::String, Type::String}, Type::String, "40B",
             [](Scripter &s, Args a) {
                 const QString lineEnd = LineEnd();
                 QString lines;
                 script::ChargedMemory charged(s);
                 const auto add = [&](const QString &match) {
                     const qint64 length = lines.size() + match.size() + lineEnd.size();
                     if (length > script::kMaxTextLength)
                         tooLong("The matches on their lines");
                     charged.charge(script::textBytes(length) - script::textBytes(lines));
                     lines += match;
                     lines += lineEnd;
                     return true;
                 };
                 failOn(compiledPattern(s, a[1].s)->forEachMatch(a[0].s, add, runCheck(s)));
                 return Value::text(lines);
             });
    addCoded(group, "RegExReplace", {Type::String, Type::String, Type::String}, Type::String, "464",
             [](Scripter &s, Args a) {
                 const RegexResult result =
                     compiledPattern(s, a[1].s)->replace(a[0].s, a[2].s, runCheck(s), script::kMaxTextLength);
                 if (result.tooLong)
                     tooLong("The text with its replacements");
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
