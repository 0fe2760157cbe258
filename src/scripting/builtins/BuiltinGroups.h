#pragma once

#include "scripting/Scripter.h"

#include <QHash>

#include <functional>
#include <initializer_list>

// Each group of built-ins registers its functions by name; Scripter puts them into the table
// in slot order. A group file holds the functions of one kind (dialogs and files, text and
// dates, lottery data, grid and graphics).
namespace scripting::builtins {

using Args = std::span<const script::Value>;
using Body = std::function<script::Value(Scripter &, Args)>;
using Group = QHash<QString, script::Builtin>;

// A built-in that handles its own failures: a runtime failure inside `body` goes with `code`
// to the program's error report, and the call returns the empty value of its result type, so
// the script goes on. A script::NativeFailure (a limit of the run) still reaches the script as
// its run-time exception.
void addCoded(Group &group, const char *name, std::initializer_list<script::Type> params, script::Type result,
              const char *code, Body body);
// A failure that a coded built-in explains in plain words (a refused file name, no voice to
// speak with): instead of the report of an unexpected error, the user is told `message` with
// the built-in's code, and the script goes on as after any coded failure.
struct Refusal
{
    QString message;
};
[[noreturn]] void Refuse(const QString &message);
// A name or address a built-in hands to the system (a file or folder name, a path, a web
// address) is a C string there, which ends at its first Chr(0): the rest would be dropped and
// the call reach another file or host than the script named. Such a text is refused before
// anything is done, with run-time error 4 (script::NativeFailure) naming `what` ("The file
// name", "The address").
void RequireNoNul(QStringView text, const QString &what);

// A built-in without a code: a failure inside it reaches the script as a run-time exception.
void addPlain(Group &group, const char *name, std::initializer_list<script::Type> params, script::Type result,
              Body body);

// The empty value a failed coded built-in returns: "", 0 or False.
script::Value EmptyResult(script::Type type);

void addDialogAndFileBuiltins(Group &group);
void addDateAndTextBuiltins(Group &group);
void addLotteryBuiltins(Group &group);
void addGridAndGraphicsBuiltins(Group &group);

} // namespace scripting::builtins
