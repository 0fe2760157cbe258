#pragma once

#include "scripting/engine/Runtime.h"
#include "scripting/engine/Syntax.h"

namespace script {

// Turns a syntax tree into the compiled program: names resolved to slots, types checked,
// constants folded. Names the script does not define are looked up in `builtins` (may be
// null). The work and memory are charged to `rt`. Throws CompileError.
std::unique_ptr<Program> compile(const SyntaxTree &tree, const BuiltinTable *builtins, Rt &rt);

} // namespace script
