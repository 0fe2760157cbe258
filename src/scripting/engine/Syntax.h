#pragma once

#include "scripting/engine/ScriptValue.h"

#include <QString>

#include <memory>
#include <vector>

namespace script {

// The syntax tree the parser builds and the compiler reads. One node shape serves every kind;
// the comment of each kind says which fields it uses.
enum class NodeKind : std::uint8_t {
    IntLit,  // integer
    RealLit, // real
    TextLit, // text
    BoolLit, // flag
    Name,    // text
    Call,    // text: the name; kids: arguments; flag: written with parentheses
    Member,  // a: the object (a Name); text: the member
    Unary,   // op (UnaryOp); a
    Binary,  // op (BinaryOp); a, b

    Block,     // kids: statements
    Dim,       // text, type, isArray; a: array size or null; b: initial value or null
    Const,     // text, type (Void: taken from the value); a: value
    Redim,     // a: the array (a Name); b: new upper bound
    Assign,    // a: target (Name or Call); b: value
    CallStmt,  // a: the call (Name or Call); flag: written with the Call keyword
    Print,     // kids: the values
    If,        // kids: arms (IfArm); c: Else block or null
    IfArm,     // a: condition; b: block
    Select,    // a: subject; kids: Case nodes; c: Case Else block or null
    Case,      // kids: tests (CaseValue, CaseRange, CaseIs); b: block
    CaseValue, // a
    CaseRange, // a To b
    CaseIs,    // op (BinaryOp, a comparison); a
    For,   // text: counter; type: its type when declared here (else Void); a start, b end, c step or null; d
           // body
    While, // a: condition; d: body
    Do,    // op: 0 none, 1 While, 2 Until before the body, with a; op2 likewise after it, with b; d: body
    Exit,  // op: LoopKind (Any for a plain Exit)
    Continue, // op: LoopKind
    Return,   // a: value or null
    Try,      // d: body; flag: has Catch; text: the Catch variable or empty; b: Catch block; c: Finally block
    Raise,    // a: number or exception; b: message or null
    Routine,  // text: name; kids: Param nodes; type: result (Void for a Sub); flag: a Function; d: body
    Param,    // text, type, isArray; flag: ByRef
};

enum class UnaryOp : std::uint8_t { Neg, Not };
enum class BinaryOp : std::uint8_t {
    Add,
    Sub,
    Mul,
    Div,
    IDiv,
    Mod,
    Pow,
    Concat,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    And,
    Or,
    Xor
};
enum class LoopKind : std::uint8_t { Any, For, While, Do, Sub, Function };

struct Node
{
    NodeKind kind;
    int line = 0;
    int op = 0;
    int op2 = 0;
    bool flag = false;
    bool isArray = false;
    Type type = Type::Void;
    int height = 1; // of the expression tree below, so that no chain grows too deep to walk
    QString text;
    std::int64_t integer = 0;
    double real = 0;
    std::unique_ptr<Node> a, b, c, d;
    std::vector<std::unique_ptr<Node>> kids;
};
using NodePtr = std::unique_ptr<Node>;

// The parsed script: its top-level statements and its Subs and Functions.
struct SyntaxTree
{
    NodePtr main; // a Block
    std::vector<NodePtr> routines;
};

// A compile error: the zero-based line and the error number of the language's table.
struct CompileError
{
    int line = 0;
    int number = 1;
    QString message; // what the case at hand calls for; empty: the number's text
    // The name the message's "%1" stands for, as the compiler keeps it (lower case); the
    // engine writes it as the source spells it.
    QString name;
};

// Error 11 for `name` (as the compiler keeps it), which the script uses but never defines.
CompileError UndefinedName(int line, const QString &name);

struct Rt;
// Builds the tree, charging its work and memory to `rt` (so a long source yields, hears Stop
// and ends past the memory budget); throws CompileError.
SyntaxTree parse(const QString &source, Rt &rt);

} // namespace script
