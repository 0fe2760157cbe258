// The suggestion engine's settings as scripts read and set them on the main window: the
// pop-up menus, the depth, the scope and the filter switches as bit sets.

#include "scripting/builtins/LotteryBuiltins.h"

#include "core/Dates.h"
#include "core/RuntimeErrors.h"

#include <algorithm>
#include <cstdlib>

using script::Type;
using script::Value;

namespace scripting::builtins {

namespace {

// The slider's last position: depth 256.
constexpr int LastDepthPosition = 255;

void addEngineChoice(Group &group, const char *getter, const char *setter, const char *setterCode,
                     ScriptMainWindow::Choice choice)
{
    addPlain(group, getter, {}, Type::Integer, [getter, choice](Scripter &s, Args) {
        return Value::integer(mainWindowFor(s, getter, false).choiceIndex(choice));
    });
    // An index that names no entry (past the end, or negative) changes nothing.
    addCoded(group, setter, {Type::Integer}, Type::Void, setterCode, [setter, choice](Scripter &s, Args a) {
        ScriptMainWindow &window = mainWindowFor(s, setter, true);
        if (a[0].i >= 0 && a[0].i < window.choiceCount(choice))
            window.setChoiceIndex(choice, a[0].i);
        return Value();
    });
}

// Bit i is box i, on or off; disabled boxes count by their state like the others.
void addFilterBits(Group &group, const char *getter, const char *getterCode, const char *setter,
                   const char *setterCode, ScriptMainWindow::Filters filters)
{
    addCoded(group, getter, {}, Type::Integer, getterCode, [getter, filters](Scripter &s, Args) {
        const ScriptMainWindow &window = mainWindowFor(s, getter, true);
        std::uint32_t bits = 0;
        for (int box = 0; box < window.filterCount(filters); ++box)
            if (window.filterOn(filters, box))
                bits |= 1u << box;
        return Value::integer(std::int32_t(bits));
    });
    // Box by box, in order, each box's change handled before the next is looked at, so an
    // assertion can disable a rejection box that a later bit would have set; disabled boxes
    // are left as they are.
    addCoded(group, setter, {Type::Integer}, Type::Void, setterCode, [setter, filters](Scripter &s, Args a) {
        ScriptMainWindow &window = mainWindowFor(s, setter, true);
        const auto bits = std::uint32_t(a[0].i);
        for (int box = 0; box < window.filterCount(filters); ++box)
            if (window.filterEnabled(filters, box))
                window.setFilter(filters, box, (bits >> box) & 1u);
        return Value();
    });
}

} // namespace

void addEngineSettingBuiltins(Group &group)
{
    addEngineChoice(group, "GetAnalysisEngine_Mode", "SetAnalysisEngine_Mode", "42F",
                    ScriptMainWindow::Choice::Mode);
    addEngineChoice(group, "GetAnalysisEngine_Engine", "SetAnalysisEngine_Engine", "42E",
                    ScriptMainWindow::Choice::Engine);
    addEngineChoice(group, "GetAnalysisEngine_Sectors", "SetAnalysisEngine_Sectors", "431",
                    ScriptMainWindow::Choice::Sectors);
    addEngineChoice(group, "GetAnalysisEngine_SamplingSize", "SetAnalysisEngine_SamplingSize", "430",
                    ScriptMainWindow::Choice::SamplingSize);

    // The depth label shows "-" until the slider first moves: no depth yet, 0.
    addPlain(group, "GetNeuralDepth", {}, Type::Integer, [](Scripter &s, Args) {
        return Value::integer(mainWindowFor(s, "GetNeuralDepth", false).depthText().toInt());
    });
    // The argument is a slider position, taken without its sign (-10 and 10 both give depth
    // 11); a position past the slider's end stops at it, and an argument above 256 does
    // nothing.
    addCoded(group, "SetNeuralDepth", {Type::Integer}, Type::Void, "432", [](Scripter &s, Args a) {
        ScriptMainWindow &window = mainWindowFor(s, "SetNeuralDepth", true);
        if (a[0].i <= 256)
            window.setDepthPosition(int(std::min<std::int64_t>(std::llabs(a[0].i), LastDepthPosition)));
        return Value();
    });

    addPlain(group, "GetScope", {}, Type::String, [](Scripter &s, Args) {
        return Value::text(
            mainWindowFor(s, "GetScope", false).scope().toString(QStringLiteral("yyyy-MM-dd")));
    });
    // "YYYY-MM-DD": year, month and day read as numbers; a text that gives no date fails.
    addCoded(group, "SetScope", {Type::String}, Type::Void, "41B", [](Scripter &s, Args a) {
        ScriptMainWindow &window = mainWindowFor(s, "SetScope", true);
        const GlobalModule::SQLDateParts parts = GlobalModule::ReadSQLDate(a[0].s);
        const QDate date(parts.year, parts.month, parts.day);
        if (!date.isValid())
            throw IllegalCastException("SetScope: \"" + a[0].s.toStdString() + "\" is not a date");
        window.setScope(date);
        return Value();
    });

    addFilterBits(group, "GetAssertionFilters", "413", "SetAssertionFilters", "40D",
                  ScriptMainWindow::Filters::Assertion);
    addFilterBits(group, "GetRejectionFilters", "416", "SetRejectionFilters", "40E",
                  ScriptMainWindow::Filters::Rejection);
    addFilterBits(group, "GetLimitationFilters", "415", "SetLimitationFilters", "40F",
                  ScriptMainWindow::Filters::Limitation);

    addCoded(group, "GetLimitationDev", {}, Type::Integer, "414", [](Scripter &s, Args) {
        const ScriptMainWindow &window = mainWindowFor(s, "GetLimitationDev", true);
        for (int button = 0; button < window.deviationCount(); ++button)
            if (window.deviationOn(button))
                return Value::integer(button);
        return Value::integer(0);
    });
    // -2 chooses ±3 σ as 2 does; 3 and beyond change nothing.
    addCoded(group, "SetLimitationDeviation", {Type::Integer}, Type::Void, "410", [](Scripter &s, Args a) {
        ScriptMainWindow &window = mainWindowFor(s, "SetLimitationDeviation", true);
        const std::int64_t button = std::llabs(a[0].i);
        if (button < window.deviationCount())
            window.setDeviation(int(button));
        return Value();
    });
}

} // namespace scripting::builtins
