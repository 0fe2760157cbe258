#include "scripting/builtins/LotteryBuiltins.h"

#include "core/Dialogs.h"
#include "core/GlobalModule.h"
#include "core/LotteryLists.h"
#include "core/RuntimeErrors.h"
#include "platform/Prompt.h"
#include "scripting/ScriptDatabase.h"

using script::Type;
using script::Value;

namespace scripting::builtins {

ScriptMainWindow &mainWindowFor(Scripter &scripter, const char *builtin, bool coded)
{
    if (ScriptMainWindow *window = scripter.host().mainWindow())
        return *window;
    const QString reason =
        QString::fromLatin1(builtin) +
        QStringLiteral(" works on the program's main window, which this script run does not have.");
    if (coded)
        Prompt::message(reason);
    throw NilObjectException(reason.toStdString());
}

void addLotteryDatabaseBuiltins(Group &group)
{
    addCoded(group, "GetGameParams", {Type::String}, Type::String, "3EB", [](Scripter &, Args a) {
        return Value::text(ScriptDatabase::GameParams(GlobalModule::db(), a[0].s));
    });
    addCoded(group, "GetLastDraw", {Type::String}, Type::String, "3EE", [](Scripter &, Args a) {
        return Value::text(ScriptDatabase::LastDraw(GlobalModule::db(), a[0].s));
    });
    addCoded(group, "GetRecordCount", {Type::String}, Type::Integer, "3F2", [](Scripter &, Args a) {
        return Value::integer(ScriptDatabase::RecordCount(GlobalModule::db(), a[0].s));
    });
    addCoded(group, "GetTableSchema", {Type::String}, Type::String, "3F7", [](Scripter &, Args a) {
        return Value::text(ScriptDatabase::TableSchema(GlobalModule::db(), a[0].s));
    });
    addCoded(group, "SQLExecute", {Type::String}, Type::String, "41C", [](Scripter &s, Args a) {
        return Value::text(ScriptDatabase::Execute(GlobalModule::db(), a[0].s, s));
    });
    addCoded(group, "SQLSelect", {Type::String}, Type::String, "407", [](Scripter &s, Args a) {
        return Value::text(ScriptDatabase::Select(GlobalModule::db(), a[0].s, s));
    });
}

void addLotteryWindowBuiltins(Group &group)
{
    addCoded(group, "GetSuggestions", {}, Type::String, "3F6", [](Scripter &s, Args) {
        QString text;
        for (const QString &row : mainWindowFor(s, "GetSuggestions", true).suggestions())
            text += row + LineEnd();
        return Value::text(text);
    });
    // One row per line; the line end after the last line starts no empty row, so that the
    // text GetSuggestions gives posts back the same list.
    addCoded(group, "PostSuggestions", {Type::String}, Type::Void, "404", [](Scripter &s, Args a) {
        ScriptMainWindow &window = mainWindowFor(s, "PostSuggestions", true);
        QStringList rows = a[0].s.split(LineEnd());
        if (rows.constLast().isEmpty())
            rows.removeLast();
        window.setSuggestions(rows);
        return Value();
    });
    addPlain(group, "GetAnalysis", {}, Type::String, [](Scripter &s, Args) {
        return Value::text(mainWindowFor(s, "GetAnalysis", false).analysis());
    });
    addPlain(group, "GetNotes", {}, Type::String,
             [](Scripter &s, Args) { return Value::text(mainWindowFor(s, "GetNotes", false).notes()); });
    addCoded(group, "SetNote", {Type::String}, Type::Void, "433", [](Scripter &s, Args a) {
        mainWindowFor(s, "SetNote", true).setNotes(a[0].s);
        return Value();
    });

    // Indexes below 0 name no entry either: they are ignored like those past the end.
    addCoded(group, "SelectLottery", {Type::Integer}, Type::Void, "419", [](Scripter &s, Args a) {
        ScriptMainWindow &window = mainWindowFor(s, "SelectLottery", true);
        if (a[0].i >= 0 && a[0].i < window.lotteryCount())
            window.selectLottery(a[0].i);
        return Value();
    });
    // The lottery chooser asks the user; Cancel gives the empty text.
    addCoded(group, "GetTable", {Type::Integer}, Type::String, "422",
             [](Scripter &, Args a) { return Value::text(GlobalModule::GetLotteryTableName(a[0].i)); });
    addCoded(group, "GenerateSuggestions", {}, Type::Void, "411", [](Scripter &s, Args) {
        ScriptMainWindow &window = mainWindowFor(s, "GenerateSuggestions", true);
        if (window.lotteryText() == GlobalModule::LotteryPlaceholder())
            return Value();
        // The suggestion run works on a connection of its own, which the run's pending changes
        // would lock out: what the script changed before it asked is saved first, and the run
        // sees it.
        const QString unsaved = ScriptDatabase::SaveRunChanges(GlobalModule::db(), s);
        if (!unsaved.isEmpty())
            throw script::NativeFailure{script::ErrBuiltinFailed,
                                        ScriptDatabase::UnsavedChangesMessage(unsaved)};
        // A refused run is no run: the script hears it, as the user heard Start's message.
        if (!window.pressStart())
            throw script::NativeFailure{script::ErrBuiltinFailed,
                                        QStringLiteral("The suggestion run did not start: the main window "
                                                       "refused it and said why.")};
        return Value();
    });
}

void addLotteryBuiltins(Group &group)
{
    addLotteryDatabaseBuiltins(group);
    addLotteryWindowBuiltins(group);
    addEngineSettingBuiltins(group);
}

} // namespace scripting::builtins
