#pragma once

#include "scripting/engine/Statements.h"

namespace script {

// How an intrinsic takes an argument.
enum class ArgKind : std::uint8_t {
    Int, // Integer (a Double is truncated)
    Dbl, // Double (an Integer widens)
    Num, // Integer or Double, as given
    Str,
    Bool,
    Scalar,  // any of the four
    StrArray // an array of String
};

// The type of an intrinsic's result; SameNum: Integer when every argument is, else Double.
enum class ResultKind : std::uint8_t { Int, Dbl, Str, Bool, StrArray, SameNum };

// A function of the language itself (Len, Mid, Sqrt, ...). When fewer than maxArgs are given
// and `leadingOptional` is set, the missing ones are the first (InStr's start).
struct Intrinsic
{
    const char *name;
    int minArgs, maxArgs;
    ArgKind args[4];
    ResultKind result;
    NativeFn fn;
    bool leadingOptional = false;
};

// The intrinsic of a lower-case name, or null.
const Intrinsic *findIntrinsic(const QString &name);

} // namespace script
