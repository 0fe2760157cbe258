#pragma once

#include "scripting/ScriptMainWindow.h"
#include "scripting/builtins/BuiltinGroups.h"

// The lottery group in three files: the database, the main window's lists, lottery and run,
// and the suggestion engine's settings and filters.
namespace scripting::builtins {

// The run's main window. A run without one fails the built-in: `coded` built-ins first tell
// the user why (their failure code follows); the others raise the reason to the script.
ScriptMainWindow &mainWindowFor(Scripter &scripter, const char *builtin, bool coded);

void addLotteryDatabaseBuiltins(Group &group);
void addLotteryWindowBuiltins(Group &group);
void addEngineSettingBuiltins(Group &group);

} // namespace scripting::builtins
