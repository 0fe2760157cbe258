/*
 * Turns a syntax tree into a Program of nodes that can be run, resolving names to numbered slots
 * and checking types on the way. Signatures of the routines are collected first, then the main
 * program is compiled, then the routine bodies, which can therefore call each other and see the
 * main program's outermost variables. Statements go through statement(), which appends nodes to a
 * Block; expressions come back from expr() as owned nodes whose type, isArray and isConst steer
 * the next step. The scope stack, the slot counters and the loop stack describe the place being
 * compiled and are shared by these methods. The first mistake found throws a CompileError and ends
 * the compilation.
 */
#include "scripting/engine/Compiler.h"

#include "scripting/engine/Intrinsics.h"

#include <QHash>

#include <algorithm>

namespace script {

namespace {

// The noreturn mark lets callers end a branch, or a function with a result, in this call without a
// return after it. The last member, the name, stays empty here; undefinedName is the way to fill
// it.
[[noreturn]] void compileError(int line, int number, const QString &message = {})
{
    throw CompileError{line, number, message, {}};
}

// Error 11, naming the name (the engine writes it as the source spells it).
[[noreturn]] void undefinedName(int line, const QString &name)
{
    throw UndefinedName(line, name);
}

// The word a script writes for a kind of block.
QString blockWord(LoopKind kind)
{
    // Any has no word of its own and gives an empty text, so callers build a message only for a
    // definite kind.
    switch (kind) {
    case LoopKind::For:
        return QStringLiteral("For");
    case LoopKind::While:
        return QStringLiteral("While");
    case LoopKind::Do:
        return QStringLiteral("Do");
    case LoopKind::Sub:
        return QStringLiteral("Sub");
    case LoopKind::Function:
        return QStringLiteral("Function");
    case LoopKind::Any:
        break;
    }
    return {};
}

// Error 104 for an Exit of a block that does not enclose it.
[[noreturn]] void exitOutside(int line, LoopKind kind)
{
    // QString::arg fills both places of %1 with the same word: for a For loop the text begins
    // "Exit For needs an enclosing For block".
    compileError(line, 104,
                 QStringLiteral("Exit %1 needs an enclosing %1 block, and there is none here.").arg(blockWord(kind)));
}

// Boolean is not a number here although its variables share the numeric slots, so True + 1 is
// refused rather than computed.
bool isNumeric(Type t)
{
    return t == Type::Integer || t == Type::Double;
}

// What a name stands for in a scope. A Var has a type, a place and a slot; for an array, type is
// the element type. A Const takes no slot and carries its value in constant. An Exc, the name
// after Catch, uses two slots: idx for the error number and idx2 for the message.
struct Symbol
{
    enum Kind : std::uint8_t { Var, Const, Exc } kind = Var;
    Type type = Type::Void;
    bool isArray = false;
    Where where = Where::Local;
    int idx = 0;
    int idx2 = 0; // an exception's message slot
    Value constant;
};
using Scope = QHash<QString, Symbol>;

// One parameter as a call needs it: the slot is an index in the called routine's frame, in the
// group of slots that collectSignatures picks.
struct Param
{
    Type type;
    bool isArray, byRef;
    int slot;
};

// What a call must know about a routine before its body is compiled. Both pointers are borrowed:
// the Program owns the routine and the syntax tree owns the node, so the tree has to live until
// compiling ends. The params stand in the order of node->kids, and routineBody relies on the two
// having equal indexes.
struct Signature
{
    Routine *routine = nullptr;
    const Node *node = nullptr;
    bool isFunction = false;
    std::vector<Param> params;
};

// A node of the Select's subject, Ubound and the array editing Subs.
struct Ubound final : Expr
{
    ExprPtr arr;
    explicit Ubound(ExprPtr a) : arr(std::move(a)) { type = Type::Integer; }
    std::int32_t evalInt(Rt &rt) override
    {
        // A null reference counts as an empty array: both give -1, while an array of 5 elements
        // gives 4.
        const ArrayRef a = arr->evalArr(rt);
        return a ? std::int32_t(a->size() - 1) : -1;
    }
};

// Append, Insert and Remove as one node. Its type is Void, so callExpr refuses it where a value is
// needed, and running it through evalInt is for the effect; the 0 it returns carries nothing.
struct ArrayEdit final : Expr
{
    enum Kind : std::uint8_t { Append, Insert, Remove } kind;
    ExprPtr arr, index, value;
    explicit ArrayEdit(Kind k) : kind(k) { type = Type::Void; }
    std::int32_t evalInt(Rt &rt) override
    {
        // Append has no index expression; the 0 put here is not used, since its position is taken
        // from the size further down.
        const std::int64_t at = index ? index->evalInt(rt) : 0;
        Value v;
        if (value) {
            // The element type decides which evaluation is asked of the value, so an Integer
            // expression appended to a Double array is read through evalDbl without a conversion
            // node.
            switch (arr->type) {
            case Type::Integer:
                v.i = value->evalInt(rt);
                break;
            case Type::Double:
                v.d = value->evalDbl(rt);
                break;
            case Type::String:
                v.s = value->evalStr(rt);
                break;
            default:
                v.b = value->evalBool(rt);
                break;
            }
        }
        // The array is fetched after the index and the value are evaluated, because either may
        // call a routine that edits the same array. Taking it, or its size, earlier could leave
        // the bounds test working on an outdated length.
        ArrayObject &a = arrayBehind(rt, *arr);
        const std::int64_t size = a.size();
        // Insert may also stand just behind the last element, Remove may not. With 3 elements,
        // Insert accepts 0 to 3 and Remove accepts 0 to 2; on an empty array Insert at 0 works and
        // any Remove is out of bounds.
        if (kind == Remove ? (at < 0 || at >= size) : (kind == Insert && (at < 0 || at > size)))
            raiseBounds(rt, at, size);
        // The limit is tested before anything is accounted or moved, so an array at its full
        // length is left as it was.
        if (kind != Remove && size >= kMaxArrayLength)
            rt.raise(ErrOutOfMemory, QStringLiteral("The array cannot grow any further."));
        const std::int64_t pos = kind == Append ? size : at;
        rt.charge(1);
        // One slot's bytes are added for a new element or taken off for a removed one. This covers
        // the slot itself; the contents of a text are accounted separately below.
        a.account(kind == Remove ? -a.slotBytes() : a.slotBytes());
        // The text must be accounted before edit runs: a Remove overwrites strings[pos] with its
        // neighbour, and for the other two v.s is moved away into the array, so afterwards the
        // right text could no longer be measured.
        if (arr->type == Type::String) {
            if (kind == Remove)
                a.dropElement(a.strings[pos]);
            else
                a.holdElement(v.s);
        }
        switch (arr->type) {
        case Type::Integer:
            edit(rt, a.ints, pos, v.i);
            break;
        case Type::Double:
            edit(rt, a.doubles, pos, v.d);
            break;
        case Type::String:
            edit(rt, a.strings, pos, std::move(v.s));
            break;
        default:
            edit(rt, a.bools, pos, std::uint8_t(v.b));
            break;
        }
        return 0;
    }
    // The elements after `pos` move by one a slice at a time, the run charged for each: near
    // the start of a big array that is millions of moves.
    template <class T> void edit(Rt &rt, std::vector<T> &vec, std::int64_t pos, T v)
    {
        constexpr std::int64_t kSlice = 1 << 18;
        const auto at = [&vec](std::int64_t k) { return vec.begin() + std::ptrdiff_t(k); };
        if (kind == Remove) {
            const auto size = std::int64_t(vec.size());
            // Each slice is copied one place down, starting with the element after pos. Removing
            // element 0 of 600000 takes slices of 262144, 262144 and 75711 moves, together 599999.
            // Removing the last element makes no turn at all.
            for (std::int64_t k = pos + 1; k < size; k += kSlice) {
                const std::int64_t end = std::min(size, k + kSlice);
                std::move(at(k), at(end), at(k - 1));
                rt.charge(end - k);
            }
            // After the shift the last place holds a leftover, which is dropped here; the vector's
            // size changes at this point and not during the moves.
            vec.pop_back();
            return;
        }
        // The new element is put at the end, which settles any reallocation at once, and is then
        // rotated down to pos. For [a, b, c] and x at 1 the vector is first [a, b, c, x]; rotating
        // places 1 to 3 gives [a, x, b, c]. For Append, pos is already the last place and the loop
        // does not run.
        vec.push_back(std::move(v));
        for (std::int64_t k = std::int64_t(vec.size()) - 1; k > pos;) {
            const std::int64_t begin = std::max(pos, k - kSlice);
            std::rotate(at(begin), at(k), at(k + 1)); // the new element moves down one slice
            rt.charge(k - begin);
            k = begin;
        }
    }
};

// Where a variable lives is known while compiling, but the node classes take it as a template
// argument, so this switch picks the class once and the node need not test it at each access. The
// arguments are passed on as copies, which suits slots and types but not an ExprPtr; makeSet
// handles that case.
template <template <Where> class V, class... Args> ExprPtr makeAt(Where w, Args... args)
{
    switch (w) {
    case Where::Local:
        return std::make_unique<V<Where::Local>>(args...);
    case Where::Global:
        return std::make_unique<V<Where::Global>>(args...);
    case Where::Ref:
        break;
    }
    return std::make_unique<V<Where::Ref>>(args...);
}
// The same choice as makeAt for nodes that store a value: the expression is owned by one node, so
// it is moved in instead of copied.
template <template <Where> class S> StmtPtr makeSet(Where w, int idx, ExprPtr v)
{
    switch (w) {
    case Where::Local:
        return std::make_unique<S<Where::Local>>(idx, std::move(v));
    case Where::Global:
        return std::make_unique<S<Where::Global>>(idx, std::move(v));
    case Where::Ref:
        break;
    }
    return std::make_unique<S<Where::Ref>>(idx, std::move(v));
}

// A compiled statement or expression as the memory budget counts it (the node, its
// allocation's header and its share of the lists that hold it), and the work of making one.
constexpr std::int64_t kCompiledNodeBytes = 64;
constexpr std::int64_t kCompiledNodeWork = 32;

// Compiles one tree and is then done with: the table of signatures and the loop numbers are not
// reset for a second one. The methods expect m_scopes to hold at least one scope, which build and
// routineBody set up before they enter a block.
class Compiler
{
public:
    // Both are borrowed. The table may be null, in which case names are looked for among the
    // script's own and the intrinsics.
    Compiler(const BuiltinTable *builtins, Rt &rt) : m_builtins(builtins), m_rt(rt) {}

    std::unique_ptr<Program> run(const SyntaxTree &tree)
    {
        // The pointer is set before build starts, because collectSignatures already adds routines
        // to the program through it.
        auto program = std::make_unique<Program>();
        m_program = program.get();
        try {
            build(tree, *program);
        } catch (...) {
            // A half-built program can hold a large tree of nodes, so it is handed to freeAside on
            // failure too; the bare throw then passes the same exception on, whether it is a
            // CompileError or one from charging the run.
            freeAside(std::move(program));
            throw;
        }
        return program;
    }

private:
    void build(const SyntaxTree &tree, Program &program)
    {
        // This comes before any block, so that a call compiles even when the routine stands later
        // in the source or calls itself.
        collectSignatures(tree);

        // The main program: its variables are the globals.
        m_inMain = true;
        // From here to the end of the main block, declared names get global slots, counted in the
        // program and not in a routine.
        m_where = Where::Global;
        m_scopes.assign(1, Scope());
        m_counts = {&program.nNum, &program.nStr, &program.nArr};
        // The block opens no scope of its own: it uses the one placed above, which has to survive
        // the block so that it can be copied on the next line.
        block(*tree.main, program.main, false);
        // Just the outermost scope is kept. A variable declared inside an If or a loop of the main
        // program went with that block's scope and stays unknown to routines, although its slot is
        // a global one.
        m_globals = m_scopes.front();

        m_inMain = false;
        m_where = Where::Local;
        // Each key is present since collectSignatures, so operator[] adds nothing. That matters,
        // as an insertion could move the entries while routineBody holds a reference to one.
        for (const auto &node : tree.routines)
            routineBody(m_signatures[node->text]);
    }

    // Null when the host gives no table; callExpr tests for that.
    const BuiltinTable *m_builtins;
    Rt &m_rt; // what compiling charges its work and memory to; also folds constants
    // Borrowed from run, which owns the program until it returns it.
    Program *m_program = nullptr;
    // The routines by name, filled once before the first block and only read afterwards.
    QHash<QString, Signature> m_signatures;
    // The open scopes of the place being compiled, the innermost at the back.
    std::vector<Scope> m_scopes;
    // The main program's outermost names, copied when its block is done; lookup turns to them for
    // routine bodies.
    Scope m_globals;
    // Tells whether the main program is being compiled, which decides about the use of m_globals,
    // some error numbers and whether Exit Sub fits.
    bool m_inMain = true;
    // False in the main program as well as in a Sub, so Return with a value is refused in both.
    bool m_isFunction = false;
    Type m_result = Type::Void;
    // The place given to newly declared variables: Global in the main program, Local in a routine.
    // Ref comes from by-reference parameters alone.
    Where m_where = Where::Global;
    // Points at the slot counters of the routine, or the program, being compiled. The num counter
    // serves Integer, Double and Boolean variables, error numbers and by-reference parameters.
    struct Counts
    {
        int *num, *str, *arr;
    } m_counts{};
    // The loops around the current statement with their numbers, innermost at the back; If, Select
    // and Try do not appear here, so a jump passes through them.
    std::vector<std::pair<LoopKind, int>> m_loops;
    // Loop numbers run on through the whole program and are not used twice. They start at 1, while
    // a jump out of a routine carries 0.
    int m_nextLoopId = 1;

    // ---- names

    void collectSignatures(const SyntaxTree &tree)
    {
        for (const auto &node : tree.routines) {
            if (m_signatures.contains(node->text))
                compileError(node->line, 93);
            Signature sig;
            sig.node = node.get();
            sig.isFunction = node->flag;
            auto routine = std::make_unique<Routine>();
            routine->name = node->text;
            routine->result = node->type;
            QSet<QString> names;
            for (const auto &p : node->kids) {
                if (names.contains(p->text))
                    compileError(p->line, 22);
                names.insert(p->text);
                Param param{p->type, p->isArray, p->flag, 0};
                // A by-reference parameter takes a numeric slot whatever its type. For (ByRef a()
                // As Integer, s As String, b() As Double, n As Integer) the slots are number 0,
                // text 0, array 0 and number 1.
                if (param.byRef || (!param.isArray && param.type != Type::String))
                    param.slot = routine->nNum++;
                else if (param.isArray)
                    param.slot = routine->nArr++;
                else
                    param.slot = routine->nStr++;
                sig.params.push_back(param);
            }
            // The raw pointer is taken before ownership moves to the program. The routine stays at
            // its address on the heap when the vector of owners grows, so calls can keep this
            // pointer.
            sig.routine = routine.get();
            m_program->routines.push_back(std::move(routine));
            m_signatures.insert(node->text, sig);
        }
    }

    void routineBody(Signature &sig)
    {
        const Node &node = *sig.node;
        Routine &r = *sig.routine;
        // A body starts with one fresh scope; the names of the routine compiled before are gone
        // and globals are reached through lookup.
        m_scopes.assign(1, Scope());
        // The counters already stand behind the parameters, which got their slots in
        // collectSignatures, so local variables continue from there.
        m_counts = {&r.nNum, &r.nStr, &r.nArr};
        m_isFunction = sig.isFunction;
        m_result = r.result;
        m_loops.clear();
        for (std::size_t k = 0; k < sig.params.size(); ++k) {
            const Param &p = sig.params[k];
            const Node &pn = *node.kids[k];
            // A parameter may hide a global variable but not a global constant.
            if (m_globals.contains(pn.text) && m_globals[pn.text].kind == Symbol::Const)
                compileError(pn.line, 61);
            Symbol s;
            s.type = p.type;
            s.isArray = p.isArray;
            // A by-reference parameter is marked Ref, so reads and writes in the body go through
            // its slot to the caller's variable; the others are ordinary locals that the call
            // fills.
            s.where = p.byRef ? Where::Ref : Where::Local;
            s.idx = p.slot;
            m_scopes.back().insert(pn.text, s);
        }
        // The body shares the scope of the parameters, so declaring a variable with a parameter's
        // name in its outermost block is error 22 and does not hide the parameter.
        block(*node.d, r.body, false);
    }

    const Symbol *lookup(const QString &name) const
    {
        // The search goes from the innermost scope outward, so a name in a block hides the same
        // name around it. Names are compared as they stand in the tree. The pointer leads into a
        // hash and holds until something is inserted in that scope, so a caller that declares
        // names while using the symbol must copy it.
        for (auto it = m_scopes.rbegin(); it != m_scopes.rend(); ++it) {
            const auto found = it->constFind(name);
            if (found != it->constEnd())
                return &*found;
        }
        // While the main program is compiled its globals are still in m_scopes and m_globals is
        // empty.
        if (!m_inMain) {
            const auto found = m_globals.constFind(name);
            if (found != m_globals.constEnd())
                return &*found;
        }
        return nullptr;
    }

    int newSlot(int *count, int line)
    {
        // Slots are given out from 0, so the last one allowed is kChunk - 1. A slot is not given
        // back when its block ends: two blocks in a row with one Integer each use two.
        if (*count >= int(SlotStack<Slot>::kChunk)) {
            // Which counter was passed tells the kind of variable, so the message can name it
            // without a further parameter.
            const char *kind = count == m_counts.arr   ? "array"
                               : count == m_counts.str ? "String"
                                                       : "Integer, Double and Boolean";
            compileError(line, 23,
                         QStringLiteral("Too many variables: a routine, or the main program, holds at most %1 %2 "
                                        "variables.")
                             .arg(SlotStack<Slot>::kChunk)
                             .arg(QLatin1String(kind)));
        }
        return (*count)++;
    }

    void checkNewName(const QString &name, int line)
    {
        // Just the innermost scope is searched: a block may declare a name that exists around it,
        // but not the same name twice.
        if (m_scopes.back().contains(name))
            compileError(line, 22);
        // The name of a routine cannot be reused by a variable at any depth. At the outermost
        // level of the main program that is a clash of two global names, error 56; elsewhere it is
        // error 22.
        if (m_signatures.contains(name))
            compileError(line, m_inMain && m_scopes.size() == 1 ? 56 : 22);
        // Inside a routine a global variable may be hidden by a local one, a global constant may
        // not.
        if (!m_inMain && m_globals.contains(name) && m_globals[name].kind == Symbol::Const)
            compileError(line, 61);
    }

    Symbol &declare(const QString &name, int line, Type type, bool isArray)
    {
        checkNewName(name, line);
        Symbol s;
        s.type = type;
        s.isArray = isArray;
        s.where = m_where;
        // The array test comes first, because a String array has type String too but needs an
        // array slot. The type alone would send it to the text slots.
        if (isArray)
            s.idx = newSlot(m_counts.arr, line);
        else if (type == Type::String)
            s.idx = newSlot(m_counts.str, line);
        else
            s.idx = newSlot(m_counts.num, line);
        // The reference leads into the scope's hash and is good until the next insertion there.
        return *m_scopes.back().insert(name, s);
    }

    ExprPtr varExpr(const Symbol &s)
    {
        // For an array, type tells what its elements are, so it must not reach the switch below,
        // which would build a node for a single value.
        if (s.isArray)
            return makeAt<VarArr>(s.where, s.idx, s.type);
        switch (s.type) {
        case Type::Integer:
            return makeAt<VarInt>(s.where, s.idx);
        case Type::Double:
            return makeAt<VarDbl>(s.where, s.idx);
        case Type::Boolean:
            return makeAt<VarBool>(s.where, s.idx);
        default:
            return makeAt<VarStr>(s.where, s.idx);
        }
    }

    static ExprPtr constExpr(const Value &v)
    {
        // Each use of a constant gets a node of its own, since a node belongs to one parent. The
        // node is a literal, so expressions with named constants can be folded like those with
        // written numbers.
        switch (v.type) {
        case Type::Integer:
            return std::make_unique<ConstInt>(v.i);
        case Type::Double:
            return std::make_unique<ConstDbl>(v.d);
        case Type::Boolean:
            return std::make_unique<ConstBool>(v.b);
        default:
            return std::make_unique<ConstStr>(v.s);
        }
    }

    // ---- types

    // `e` as a value of type `t` (an Integer widens, a Double is truncated), else error `err`.
    static ExprPtr coerce(ExprPtr e, Type t, int err, int line)
    {
        // An array fits no single value. Callers that assign pass error 10, and for them the more
        // exact 20 is reported; others keep their own number.
        if (e->isArray)
            compileError(line, err == 10 ? 20 : err);
        if (e->type == t)
            return e;
        // Widening needs no node: the expression stays as it is, still typed Integer, and whoever
        // wants a Double calls evalDbl on it. Code that gets the result back must therefore not
        // assume its type equals t.
        if (t == Type::Double && e->type == Type::Integer)
            return e;
        if (t == Type::Integer && e->type == Type::Double) {
            // This is read before e is moved into the new node, after which e is null.
            const bool folded = e->isConst;
            ExprPtr r = std::make_unique<DblToInt>(std::move(e));
            // A constant is converted at once, so the result is a constant again: 2.7 becomes the
            // literal 2. Left as a conversion node, it would not be folded further by the
            // expressions around it.
            if (folded) {
                Rt rt;
                return std::make_unique<ConstInt>(r->evalInt(rt));
            }
            return r;
        }
        // A call without a result gets its own error whatever the caller asked for, as the cause
        // is the missing value and not its type.
        if (e->type == Type::Void)
            compileError(line, 67);
        compileError(line, err);
    }

    ExprPtr fold(ExprPtr e)
    {
        if (e->isArray)
            return e;
        // The node is run once here and replaced by a literal of its value. The work is charged to
        // the run. Just a script error is caught: evaluating leaves the node intact, so it can be
        // returned, while other exceptions, such as those that end the run, pass through.
        try {
            switch (e->type) {
            case Type::Integer:
                return std::make_unique<ConstInt>(e->evalInt(m_rt));
            case Type::Double:
                return std::make_unique<ConstDbl>(e->evalDbl(m_rt));
            case Type::Boolean:
                return std::make_unique<ConstBool>(e->evalBool(m_rt));
            case Type::String:
                return std::make_unique<ConstStr>(e->evalStr(m_rt));
            default:
                return e;
            }
        } catch (const ScriptThrow &) {
            return e; // fails when it runs, on its own line
        }
    }

    static ExprPtr asText(ExprPtr e)
    {
        if (e->type == Type::String)
            return e;
        return std::make_unique<ToText>(std::move(e));
    }

    ExprPtr scalar(const Node &n)
    {
        // The common entry for a place that needs one plain value. An array is error 20, an
        // exception object error 2 and a call without a result error 67, so callers may count on
        // Integer, Double, Boolean or String.
        ExprPtr e = expr(n);
        if (e->isArray)
            compileError(n.line, 20);
        if (e->type == Type::Exception)
            compileError(n.line, 2);
        if (e->type == Type::Void)
            compileError(n.line, 67);
        return e;
    }

    ExprPtr condition(const Node &n)
    {
        ExprPtr e = scalar(n);
        // Numbers are not taken as truth values: If 1 Then is error 2.
        if (e->type != Type::Boolean)
            compileError(n.line, 2);
        return e;
    }

    // ---- expressions

    // What compiling one node of the tree is charged: the compiled node's memory and the work.
    void chargeNode(int line)
    {
        // The line is set first, so that if one of the charges ends the run, the error points at
        // the source being compiled. With 64 bytes and 32 units a node, 1000 nodes cost 64000
        // bytes and 32000 units.
        m_rt.line = line;
        m_rt.memory->charge(kCompiledNodeBytes);
        m_rt.charge(kCompiledNodeWork);
    }

    ExprPtr expr(const Node &n)
    {
        // The charge comes before the node is built and before its operands are visited, so a huge
        // expression meets the budget while it grows and not when it is finished.
        chargeNode(n.line);
        switch (n.kind) {
        case NodeKind::IntLit:
            return std::make_unique<ConstInt>(std::int32_t(n.integer));
        case NodeKind::RealLit:
            return std::make_unique<ConstDbl>(n.real);
        case NodeKind::TextLit:
            return std::make_unique<ConstStr>(n.text);
        case NodeKind::BoolLit:
            return std::make_unique<ConstBool>(n.flag);
        case NodeKind::Name:
            return nameExpr(n, false);
        case NodeKind::Call:
            return callExpr(n, false, false);
        case NodeKind::Member:
            return member(n);
        case NodeKind::Unary: {
            ExprPtr a = scalar(*n.a);
            // Read before the operand is moved into its new parent below.
            const bool c = a->isConst;
            ExprPtr r;
            if (UnaryOp(n.op) == UnaryOp::Not) {
                if (a->type != Type::Boolean)
                    compileError(n.line, 13);
                r = std::make_unique<NotBool>(std::move(a));
            } else if (a->type == Type::Integer) {
                r = std::make_unique<NegInt>(std::move(a));
            } else if (a->type == Type::Double) {
                r = std::make_unique<NegDbl>(std::move(a));
            } else {
                compileError(n.line, 12);
            }
            // An operator on a constant is computed now: a minus before the literal 5 becomes the
            // literal -5, which can then serve as an array bound or a Const.
            return c ? fold(std::move(r)) : std::move(r);
        }
        case NodeKind::Binary:
            return binaryOp(BinaryOp(n.op), scalar(*n.a), scalar(*n.b), n.line);
        default:
            compileError(n.line, 1);
        }
    }

    template <template <Cmp> class T> static ExprPtr makeCmp(BinaryOp op, ExprPtr a, ExprPtr b)
    {
        // The comparison is chosen once, as a template argument of the node. The default stands
        // for Ge, so the caller must pass a comparison operator; another one would silently
        // compile as Ge.
        switch (op) {
        case BinaryOp::Eq:
            return std::make_unique<T<Cmp::Eq>>(std::move(a), std::move(b));
        case BinaryOp::Ne:
            return std::make_unique<T<Cmp::Ne>>(std::move(a), std::move(b));
        case BinaryOp::Lt:
            return std::make_unique<T<Cmp::Lt>>(std::move(a), std::move(b));
        case BinaryOp::Gt:
            return std::make_unique<T<Cmp::Gt>>(std::move(a), std::move(b));
        case BinaryOp::Le:
            return std::make_unique<T<Cmp::Le>>(std::move(a), std::move(b));
        default:
            return std::make_unique<T<Cmp::Ge>>(std::move(a), std::move(b));
        }
    }
    template <template <Cmp> class T> static ExprPtr makeCmpK(BinaryOp op, ExprPtr a, std::int32_t k)
    {
        // As makeCmp, with the right side held as a number inside the node instead of an
        // expression to evaluate each time.
        switch (op) {
        case BinaryOp::Eq:
            return std::make_unique<T<Cmp::Eq>>(std::move(a), k);
        case BinaryOp::Ne:
            return std::make_unique<T<Cmp::Ne>>(std::move(a), k);
        case BinaryOp::Lt:
            return std::make_unique<T<Cmp::Lt>>(std::move(a), k);
        case BinaryOp::Gt:
            return std::make_unique<T<Cmp::Gt>>(std::move(a), k);
        case BinaryOp::Le:
            return std::make_unique<T<Cmp::Le>>(std::move(a), k);
        default:
            return std::make_unique<T<Cmp::Ge>>(std::move(a), k);
        }
    }

    static ExprPtr intArith(int kind, ExprPtr a, ExprPtr b)
    {
        // A constant on the right is stored in the node as a number. In x + 1 the 1 is evaluated
        // here, once; in 1 + x the general form is used, because the left side is not examined.
        if (b->isConst) {
            Rt rt;
            const std::int32_t k = b->evalInt(rt);
            if (k != 0 || kind < IntOp::IDiv) {
                switch (kind) {
                case IntOp::Add:
                    return std::make_unique<IntBinK<IntOp::Add>>(std::move(a), k);
                case IntOp::Sub:
                    return std::make_unique<IntBinK<IntOp::Sub>>(std::move(a), k);
                case IntOp::Mul:
                    return std::make_unique<IntBinK<IntOp::Mul>>(std::move(a), k);
                case IntOp::IDiv:
                    return std::make_unique<IntBinK<IntOp::IDiv>>(std::move(a), k);
                default:
                    return std::make_unique<IntBinK<IntOp::Mod>>(std::move(a), k);
                }
            }
        }
        switch (kind) {
        case IntOp::Add:
            return std::make_unique<IntBin<IntOp::Add>>(std::move(a), std::move(b));
        case IntOp::Sub:
            return std::make_unique<IntBin<IntOp::Sub>>(std::move(a), std::move(b));
        case IntOp::Mul:
            return std::make_unique<IntBin<IntOp::Mul>>(std::move(a), std::move(b));
        case IntOp::IDiv:
            return std::make_unique<IntBin<IntOp::IDiv>>(std::move(a), std::move(b));
        default:
            return std::make_unique<IntBin<IntOp::Mod>>(std::move(a), std::move(b));
        }
    }

    ExprPtr binaryOp(BinaryOp op, ExprPtr a, ExprPtr b, int line)
    {
        // Constness and types are noted first, because the branches below move both operands away
        // and the fold at the end still needs to know.
        const bool constant = a->isConst && b->isConst;
        const Type ta = a->type, tb = b->type;
        const bool nums = isNumeric(ta) && isNumeric(tb);
        const bool ints = ta == Type::Integer && tb == Type::Integer;
        // Operands of one type that the operator does not take, or of types that do not mix.
        auto refuse = [&]() -> ExprPtr {
            // Picks the number for operands that do not fit: True + False, of one type, is error
            // 12, and so is a mix of Integer and Double; "a" + 1 mixes kinds and is error 2. The
            // call throws, so the code after refuse() may rely on the operand types.
            compileError(line, ta == tb || (isNumeric(ta) && isNumeric(tb)) ? 12 : 2);
        };
        ExprPtr r;
        switch (op) {
        case BinaryOp::Add:
            // Plus joins two texts but converts nothing; a text and a number need the & operator.
            if (ta == Type::String && tb == Type::String)
                r = std::make_unique<Concat>(std::move(a), std::move(b));
            else if (ints)
                r = intArith(IntOp::Add, std::move(a), std::move(b));
            else if (nums)
                r = std::make_unique<DblBin<DblOp::Add>>(std::move(a), std::move(b));
            else
                refuse();
            break;
        case BinaryOp::Sub:
        case BinaryOp::Mul:
            if (!nums)
                refuse();
            if (ints)
                r = intArith(op == BinaryOp::Sub ? IntOp::Sub : IntOp::Mul, std::move(a), std::move(b));
            else if (op == BinaryOp::Sub)
                r = std::make_unique<DblBin<DblOp::Sub>>(std::move(a), std::move(b));
            else
                r = std::make_unique<DblBin<DblOp::Mul>>(std::move(a), std::move(b));
            break;
        case BinaryOp::Div:
            if (!nums)
                refuse();
            // Division works on Double even for two Integers: 7 / 2 is 3.5. The Integer operands
            // are read through evalDbl.
            r = std::make_unique<DblBin<DblOp::Div>>(std::move(a), std::move(b));
            break;
        case BinaryOp::Pow:
            if (!nums)
                refuse();
            r = std::make_unique<DblBin<DblOp::Pow>>(std::move(a), std::move(b));
            break;
        case BinaryOp::IDiv:
            if (!nums)
                refuse();
            // Integer operands stay in 32-bit integer arithmetic; when either side is a Double, a
            // node of its own does the work.
            if (ints)
                r = intArith(IntOp::IDiv, std::move(a), std::move(b));
            else
                r = std::make_unique<DblIDiv>(std::move(a), std::move(b));
            break;
        case BinaryOp::Mod:
            if (!nums)
                refuse();
            if (ints)
                r = intArith(IntOp::Mod, std::move(a), std::move(b));
            else
                r = std::make_unique<DblBin<DblOp::Mod>>(std::move(a), std::move(b));
            break;
        case BinaryOp::Concat:
            // Each side is turned into text if it is not one already, so 1 & 2 gives "12". Type
            // checks are not needed, since the operands come from scalar and have a text form.
            r = std::make_unique<Concat>(asText(std::move(a)), asText(std::move(b)));
            break;
        case BinaryOp::And:
        case BinaryOp::Or:
        case BinaryOp::Xor:
            // The logical operators do not work on the bits of numbers: 6 And 3 is error 13.
            if (ta != Type::Boolean || tb != Type::Boolean)
                compileError(line, 13);
            if (op == BinaryOp::And)
                r = std::make_unique<Logic<LogicOp::And>>(std::move(a), std::move(b));
            else if (op == BinaryOp::Or)
                r = std::make_unique<Logic<LogicOp::Or>>(std::move(a), std::move(b));
            else
                r = std::make_unique<Logic<LogicOp::Xor>>(std::move(a), std::move(b));
            break;
        default: // comparisons
            // Two Integers are compared as integers; a mix is compared as Double. A constant is
            // built into the node just when it stands on the right: x < 5 uses the short form, 5 <
            // x the general one.
            if (ints) {
                if (b->isConst) {
                    Rt rt;
                    const std::int32_t k = b->evalInt(rt);
                    r = makeCmpK<CmpIntK>(op, std::move(a), k);
                } else {
                    r = makeCmp<CmpInt>(op, std::move(a), std::move(b));
                }
            } else if (nums) {
                r = makeCmp<CmpDbl>(op, std::move(a), std::move(b));
            } else if (ta == Type::String && tb == Type::String) {
                r = makeCmp<CmpStr>(op, std::move(a), std::move(b));
            } else if (ta == Type::Boolean && tb == Type::Boolean) {
                // Booleans can be equal or different but have no order.
                if (op != BinaryOp::Eq && op != BinaryOp::Ne)
                    compileError(line, 12);
                r = makeCmp<CmpBool>(op, std::move(a), std::move(b));
            } else {
                compileError(line, 2);
            }
            break;
        }
        // When both sides are constants the new node is run now: 2 + 3 * 4 arrives as 2 + 12, its
        // product already folded, and leaves as 14.
        return constant ? fold(std::move(r)) : std::move(r);
    }

    ExprPtr member(const Node &n)
    {
        const Symbol *s = lookup(n.a->text);
        if (!s)
            undefinedName(n.line, n.a->text);
        // An exception is the one thing with members here, so a dot after a variable or constant
        // is a syntax error.
        if (s->kind != Symbol::Exc)
            compileError(n.line, 1);
        // Both members are read from the two slots that Try reserved, so they compile to plain
        // variable reads. Another member name is reported as undefined, with the member and not
        // the exception named.
        if (n.text == u"message")
            return makeAt<VarStr>(s->where, s->idx2);
        if (n.text == u"errornumber")
            return makeAt<VarInt>(s->where, s->idx);
        undefinedName(n.line, n.text);
    }

    ExprPtr nameExpr(const Node &n, bool statement)
    {
        if (const Symbol *s = lookup(n.text)) {
            // A variable or constant standing alone as a statement is not something that can be
            // called.
            if (statement)
                compileError(n.line, 15);
            // The value is put in place of the name, so a constant costs no read of a slot when
            // the script runs.
            if (s->kind == Symbol::Const)
                return constExpr(s->constant);
            if (s->kind == Symbol::Exc) {
                ExprPtr e = std::make_unique<ConstInt>(0);
                e->type = Type::Exception;
                return e;
            }
            return varExpr(*s);
        }
        // A name that is no variable is taken as a call without arguments, so a function may be
        // written without parentheses.
        return callExpr(n, statement, false);
    }

    // name(args): an array element, or a call of a routine, an intrinsic or a built-in.
    ExprPtr callExpr(const Node &n, bool statement, bool explicitCall)
    {
        const QString &name = n.text;
        const int line = n.line;
        // Variables are looked up before functions, so a variable named like an intrinsic or a
        // built-in hides it, and name(1) then means an element.
        if (const Symbol *s = lookup(name)) {
            if (explicitCall)
                compileError(line, 89);
            if (statement)
                compileError(line, 15);
            if (!s->isArray)
                compileError(line, 16);
            // Arrays have one dimension: a() gives too few indexes and a(1, 2) too many.
            if (n.kids.empty())
                compileError(line, 17);
            if (n.kids.size() > 1)
                compileError(line, 18);
            // A Double index is truncated, so a(2.9) reads element 2. Whether the element exists
            // is a matter for the run.
            ExprPtr index = coerce(scalar(*n.kids[0]), Type::Integer, 2, line);
            switch (s->type) {
            case Type::Integer:
                return std::make_unique<ElemInt>(varExpr(*s), std::move(index));
            case Type::Double:
                return std::make_unique<ElemDbl>(varExpr(*s), std::move(index));
            case Type::String:
                return std::make_unique<ElemStr>(varExpr(*s), std::move(index));
            default:
                return std::make_unique<ElemBool>(varExpr(*s), std::move(index));
            }
        }
        ExprPtr call;
        // The order sets who wins a name: the script's own routine first, then the array
        // operations, the intrinsics and last the host's built-ins. A script can so replace an
        // intrinsic by defining a routine of that name.
        if (m_signatures.contains(name))
            call = routineCall(m_signatures[name], n);
        else if (ExprPtr special = arrayIntrinsic(n))
            call = std::move(special);
        else if (const Intrinsic *in = findIntrinsic(name))
            call = intrinsicCall(*in, n);
        else if (const Builtin *b = m_builtins ? m_builtins->find(name) : nullptr)
            call = builtinCall(*b, n);
        else
            undefinedName(line, name);
        // The type is known after the call is compiled, so use and result are compared here for
        // the four kinds of call alike.
        if (!statement && call->type == Type::Void)
            compileError(line, 67);
        // A result may be dropped just when the script says so with Call; f(1) alone on a line is
        // error 31, Call f(1) is accepted.
        if (statement && !explicitCall && call->type != Type::Void)
            compileError(line, 31);
        return call;
    }

    void checkCount(std::size_t given, std::size_t least, std::size_t most, int line)
    {
        // A function with a fixed count gets the exact errors, 6 for too many and 7 for too few.
        // If it takes 1 to 2 arguments, both 0 and 3 are the general error 8.
        if (given > most)
            compileError(line, least == most ? 6 : 8);
        if (given < least)
            compileError(line, least == most ? 7 : 8);
    }

    ExprPtr routineCall(const Signature &sig, const Node &n)
    {
        checkCount(n.kids.size(), sig.params.size(), sig.params.size(), n.line);
        auto call = std::make_unique<UserCall>();
        // The call points at the routine, whose body may still be empty at this moment; it is
        // filled before the program is run. Recursion needs nothing more.
        call->routine = sig.routine;
        call->type = sig.routine->result;
        for (std::size_t k = 0; k < n.kids.size(); ++k) {
            const Param &p = sig.params[k];
            const Node &arg = *n.kids[k];
            ArgBind bind;
            bind.slot = p.slot;
            if (p.byRef) {
                // Only a bare name can be passed by reference. An element such as a(0) is a Call
                // node in the tree, so it counts as a computed value and gives error 21, as a
                // constant does.
                const Symbol *s = arg.kind == NodeKind::Name ? lookup(arg.text) : nullptr;
                if (!s || s->kind != Symbol::Var)
                    compileError(arg.line, 21);
                // Type and array form must match exactly, without widening, because the routine
                // writes through the reference into the caller's own slot.
                if (s->type != p.type || s->isArray != p.isArray)
                    compileError(arg.line, 9);
                bind.kind = ArgBind::Ref;
                bind.e = varExpr(*s);
            } else if (p.isArray) {
                // An array by value may come from an expression, such as a function that returns
                // one, but its element type has to match: Integers are not widened to a Double
                // array.
                bind.e = expr(arg);
                if (!bind.e->isArray || bind.e->type != p.type)
                    compileError(arg.line, 9);
                bind.kind = ArgBind::Arr;
            } else {
                bind.e = coerce(expr(arg), p.type, 9, arg.line);
                // The kind tells the call how to evaluate the argument and which group of slots
                // receives it. It follows the parameter's type, so an Integer passed for a Double
                // is read as a Double.
                bind.kind = p.type == Type::Integer  ? ArgBind::Int
                            : p.type == Type::Double ? ArgBind::Dbl
                            : p.type == Type::String ? ArgBind::Str
                                                     : ArgBind::Bool;
            }
            call->args.push_back(std::move(bind));
        }
        return call;
    }

    ExprPtr arrayIntrinsic(const Node &n)
    {
        const QString &name = n.text;
        // Ubound just reads, so it takes an array expression, while the three edits below need a
        // variable.
        if (name == u"ubound") {
            checkCount(n.kids.size(), 1, 1, n.line);
            ExprPtr a = expr(*n.kids[0]);
            if (!a->isArray)
                compileError(n.line, 9);
            return std::make_unique<Ubound>(std::move(a));
        }
        // Set in each branch that goes on; the last branch leaves with null, which tells callExpr
        // to try the intrinsics next.
        ArrayEdit::Kind kind;
        std::size_t count;
        if (name == u"append")
            kind = ArrayEdit::Append, count = 2;
        else if (name == u"insert")
            kind = ArrayEdit::Insert, count = 3;
        else if (name == u"remove")
            kind = ArrayEdit::Remove, count = 2;
        else
            return nullptr;
        checkCount(n.kids.size(), count, count, n.line);
        const Node &target = *n.kids[0];
        const Symbol *s = target.kind == NodeKind::Name ? lookup(target.text) : nullptr;
        // The edit changes the array in place, so its target must be the name of an array
        // variable.
        if (!s || !s->isArray || s->kind != Symbol::Var)
            compileError(target.line, 9);
        auto edit = std::make_unique<ArrayEdit>(kind);
        edit->arr = varExpr(*s);
        if (kind != ArrayEdit::Append)
            edit->index = coerce(scalar(*n.kids[1]), Type::Integer, 9, n.line);
        // The value is the last argument: kids[1] for Append(a, v), kids[2] for Insert(a, i, v).
        // It is converted to the element type, so 2.7 goes into an Integer array as 2.
        if (kind != ArrayEdit::Remove)
            edit->value = coerce(scalar(*n.kids[count - 1]), s->type, 9, n.line);
        return edit;
    }

    ExprPtr intrinsicCall(const Intrinsic &in, const Node &n)
    {
        const std::size_t given = n.kids.size();
        checkCount(given, std::size_t(in.minArgs), std::size_t(in.maxArgs), n.line);
        auto call = std::make_unique<NativeCall>();
        call->fn = in.fn;
        // When the optional parameters stand in front, a short call is matched from the right.
        // With at most 3 arguments and 2 given, skip is 1, and the first argument is checked
        // against the second parameter.
        const std::size_t skip = in.leadingOptional ? std::size_t(in.maxArgs) - given : 0;
        // Only arguments of kind Num can clear this; it decides the result type for intrinsics
        // that answer in the type of their numbers.
        bool allInt = true;
        bool allConst = true;
        for (std::size_t k = 0; k < given; ++k) {
            const ArgKind kind = in.args[k + skip];
            const Node &arg = *n.kids[k];
            ExprPtr e;
            Type want;
            if (kind == ArgKind::StrArray) {
                e = expr(arg);
                if (!e->isArray || e->type != Type::String)
                    compileError(arg.line, 9);
                want = Type::String;
                // An array is no constant, so a call that takes one is left for the run.
                allConst = false;
            } else {
                e = expr(arg);
                if (e->isArray || e->type == Type::Exception)
                    compileError(arg.line, 9);
                if (e->type == Type::Void)
                    compileError(arg.line, 67);
                switch (kind) {
                case ArgKind::Int:
                    e = coerce(std::move(e), Type::Integer, 9, arg.line);
                    want = Type::Integer;
                    break;
                case ArgKind::Dbl:
                    e = coerce(std::move(e), Type::Double, 9, arg.line);
                    want = Type::Double;
                    break;
                case ArgKind::Num:
                    // The number keeps its own type here instead of being converted, so the
                    // intrinsic can tell Integer from Double.
                    if (!isNumeric(e->type))
                        compileError(arg.line, 9);
                    want = e->type;
                    allInt = allInt && want == Type::Integer;
                    break;
                case ArgKind::Str:
                    e = coerce(std::move(e), Type::String, 9, arg.line);
                    want = Type::String;
                    break;
                case ArgKind::Bool:
                    e = coerce(std::move(e), Type::Boolean, 9, arg.line);
                    want = Type::Boolean;
                    break;
                default:
                    // The remaining kind takes a plain value of whatever type it has.
                    want = e->type;
                    break;
                }
                allConst = allConst && e->isConst;
            }
            call->args.push_back(std::move(e));
            // The wanted type is kept beside the argument because it can differ from the node's
            // own: for Dbl an Integer literal 3 stays an Integer node and is to be read as Double.
            call->wants.push_back(want);
        }
        switch (in.result) {
        case ResultKind::Int:
            call->type = Type::Integer;
            break;
        case ResultKind::Dbl:
            call->type = Type::Double;
            break;
        case ResultKind::Str:
            call->type = Type::String;
            break;
        case ResultKind::Bool:
            call->type = Type::Boolean;
            break;
        case ResultKind::StrArray:
            call->type = Type::String;
            call->isArray = true;
            break;
        case ResultKind::SameNum:
            // With arguments 3 and 4 the result is an Integer; with 3 and 4.5 one Double is enough
            // to make it a Double.
            call->type = allInt ? Type::Integer : Type::Double;
            break;
        }
        // Intrinsics of constants are constants, except the random numbers.
        if (allConst && given > 0 && !call->isArray)
            return fold(std::move(call));
        return call;
    }

    ExprPtr builtinCall(const Builtin &b, const Node &n)
    {
        checkCount(n.kids.size(), b.params.size(), b.params.size(), n.line);
        // The count of arguments given equals the count declared at this point, so this also
        // bounds what the call passes at run time.
        if (b.params.size() > std::size_t(kMaxNativeArgs))
            compileError(n.line, 6);
        auto call = std::make_unique<NativeCall>();
        // The call keeps a pointer into the table's vector. The table must therefore outlive the
        // program and get no new entries while the program is in use, as growing could move them.
        call->builtin = &b;
        call->type = b.result;
        for (std::size_t k = 0; k < n.kids.size(); ++k) {
            // The conversion happens on the script's side, and wants repeats the declared type,
            // which is how the built-in gets values of exactly the types it declares. The call is
            // not folded, since a built-in acts on the host.
            call->args.push_back(coerce(expr(*n.kids[k]), b.params[k], 9, n.kids[k]->line));
            call->wants.push_back(b.params[k]);
        }
        return call;
    }

    // ---- statements

    void block(const Node &n, Block &out, bool scoped = true)
    {
        // Callers pass false when they have already opened the scope and put names in it, as for
        // parameters and the exception of a Catch; the names then share one scope with the block's
        // own.
        if (scoped)
            m_scopes.emplace_back();
        for (const auto &s : n.kids)
            statement(*s, out);
        if (scoped)
            m_scopes.pop_back();
    }

    void add(Block &out, StmtPtr s, int line)
    {
        // The line is put on the statement before it moves into the block, as a run-time error
        // needs it to name the place.
        s->line = line;
        out.list.push_back(std::move(s));
    }

    StmtPtr assignTo(const Symbol &s, ExprPtr value, int line)
    {
        if (s.isArray) {
            // Arrays are assigned whole and with equal element types: an Integer array does not
            // fit a Double array, although a single Integer would fit a Double.
            if (!value->isArray)
                compileError(line, 19);
            if (value->type != s.type)
                compileError(line, 10);
            return makeSet<SetArr>(s.where, s.idx, std::move(value));
        }
        // After this the value can be evaluated as the target's type, so the switch needs to look
        // at the target alone.
        value = coerce(std::move(value), s.type, 10, line);
        switch (s.type) {
        case Type::Integer:
            return makeSet<SetInt>(s.where, s.idx, std::move(value));
        case Type::Double:
            return makeSet<SetDbl>(s.where, s.idx, std::move(value));
        case Type::Boolean:
            return makeSet<SetBool>(s.where, s.idx, std::move(value));
        default:
            return makeSet<SetStr>(s.where, s.idx, std::move(value));
        }
    }

    void statement(const Node &n, Block &out)
    {
        const int line = n.line;
        // Statements are charged like expressions, so a long list of empty ones also counts
        // against the budget.
        chargeNode(line);
        switch (n.kind) {
        case NodeKind::Dim:
            dim(n, out);
            return;
        case NodeKind::Const: {
            // The value is compiled before the name is entered, so in an inner block Const a = a +
            // 1 refers to the outer a.
            ExprPtr v = scalar(*n.a);
            if (!v->isConst)
                compileError(line, 88);
            // The conversion is followed by a fold, so that the result can be evaluated below as a
            // plain literal.
            if (n.type != Type::Void)
                v = fold(coerce(std::move(v), n.type, 10, line));
            checkNewName(n.text, line);
            Symbol s;
            s.kind = Symbol::Const;
            s.type = v->type;
            // A constant leaves no statement in the program: its value is worked out here, kept in
            // the symbol and copied into each use. A throwaway Rt is enough, since a constant
            // reads no variables.
            Rt rt;
            switch (v->type) {
            case Type::Integer:
                s.constant = Value::integer(v->evalInt(rt));
                break;
            case Type::Double:
                s.constant = Value::real(v->evalDbl(rt));
                break;
            case Type::Boolean:
                s.constant = Value::boolean(v->evalBool(rt));
                break;
            default:
                s.constant = Value::text(v->evalStr(rt));
                break;
            }
            m_scopes.back().insert(n.text, s);
            return;
        }
        case NodeKind::Redim: {
            const Symbol *s = lookup(n.a->text);
            if (!s)
                undefinedName(line, n.a->text);
            if (!s->isArray || s->kind != Symbol::Var)
                compileError(line, 16);
            ExprPtr size = scalar(*n.b);
            // A Double is accepted and truncated, unlike in Dim, which takes an Integer constant;
            // text and Boolean are error 14.
            if (!isNumeric(size->type))
                compileError(line, 14);
            add(out,
                std::make_unique<SizeArray>(varExpr(*s), coerce(std::move(size), Type::Integer, 14, line),
                                            false),
                line);
            return;
        }
        case NodeKind::Assign:
            assign(n, out);
            return;
        case NodeKind::CallStmt: {
            ExprPtr call;
            // The flag marks the keyword Call. With it a bare name goes straight to callExpr,
            // where a variable is error 89; without it nameExpr reports the variable as error 15.
            if (n.a->kind == NodeKind::Name)
                call = n.flag ? callExpr(*n.a, true, true) : nameExpr(*n.a, true);
            else if (n.a->kind == NodeKind::Call)
                call = callExpr(*n.a, true, n.flag);
            else
                compileError(line, n.flag ? 89 : 1);
            // ExprStmt runs the call for its effect and has no place for a result.
            add(out, std::make_unique<ExprStmt>(std::move(call)), line);
            return;
        }
        case NodeKind::Print: {
            auto p = std::make_unique<PrintStmt>();
            // The conversion to text is built in here, so printing handles text alone; an array or
            // an exception is refused by scalar.
            for (const auto &k : n.kids)
                p->parts.push_back(asText(scalar(*k)));
            add(out, std::move(p), line);
            return;
        }
        case NodeKind::If: {
            auto s = std::make_unique<IfStmt>();
            for (const auto &arm : n.kids) {
                Block b;
                // The condition is compiled outside the arm's scope, so names declared in the arm
                // are not visible in it.
                ExprPtr c = condition(*arm->a);
                block(*arm->b, b);
                s->arms.emplace_back(std::move(c), std::move(b));
            }
            if (n.c)
                block(*n.c, s->otherwise);
            add(out, std::move(s), line);
            return;
        }
        case NodeKind::Select:
            select(n, out);
            return;
        case NodeKind::For:
            forLoop(n, out);
            return;
        case NodeKind::While:
        case NodeKind::Do: {
            auto s = std::make_unique<LoopStmt>();
            if (n.kind == NodeKind::While) {
                s->pre = condition(*n.a);
            } else {
                // Zero in op or op2 means there is no condition at that end, and 2 means Until,
                // which reverses the test. A Do may have either, both or none.
                if (n.op)
                    s->pre = condition(*n.a), s->preUntil = n.op == 2;
                // The condition after Loop is compiled before the body and outside its scope, so
                // it cannot use a variable declared inside the loop.
                if (n.op2)
                    s->post = condition(*n.b), s->postUntil = n.op2 == 2;
            }
            // The loop is on the stack while its body is compiled, which is how Exit and Continue
            // inside find its number, and off it again before the next statement.
            s->id = m_nextLoopId++;
            m_loops.emplace_back(n.kind == NodeKind::While ? LoopKind::While : LoopKind::Do, s->id);
            block(*n.d, s->body);
            m_loops.pop_back();
            add(out, std::move(s), line);
            return;
        }
        case NodeKind::Exit:
        case NodeKind::Continue:
            jump(n, out);
            return;
        case NodeKind::Return: {
            auto r = std::make_unique<ReturnStmt>();
            if (n.a) {
                // This also covers the main program, where Return without a value is allowed and
                // one with a value is error 34.
                if (!m_isFunction)
                    compileError(line, 34);
                r->v = coerce(expr(*n.a), m_result, 10, line);
                r->result = m_result;
            } else if (m_isFunction) {
                compileError(line, 73);
            }
            add(out, std::move(r), line);
            return;
        }
        case NodeKind::Try:
            tryStatement(n, out);
            return;
        case NodeKind::Raise: {
            auto r = std::make_unique<RaiseStmt>();
            const Symbol *s = n.a->kind == NodeKind::Name ? lookup(n.a->text) : nullptr;
            // Raising a caught exception again copies its number and message from their slots. It
            // already has a message, so a second operand is refused.
            if (s && s->kind == Symbol::Exc) {
                if (n.b)
                    compileError(line, 1);
                r->number = makeAt<VarInt>(s->where, s->idx);
                r->message = makeAt<VarStr>(s->where, s->idx2);
            } else {
                ExprPtr number = expr(*n.a);
                // Tested before coerce so that arrays, texts and exception objects all give error
                // 35; a Double number is then truncated.
                if (number->isArray || !isNumeric(number->type))
                    compileError(line, 35);
                r->number = coerce(std::move(number), Type::Integer, 35, line);
                // Without a message operand r->message stays null.
                if (n.b)
                    r->message = coerce(expr(*n.b), Type::String, 10, line);
            }
            add(out, std::move(r), line);
            return;
        }
        default:
            compileError(line, 1);
        }
    }

    void dim(const Node &n, Block &out)
    {
        const int line = n.line;
        if (n.isArray) {
            // Without a bound the upper index is -1, the value Ubound gives for an empty array.
            std::int32_t upper = -1;
            if (n.a) {
                // A bound and an initial value exclude each other, since the assigned array brings
                // its own size.
                if (n.b)
                    compileError(line, 1);
                ExprPtr size = scalar(*n.a);
                if (!size->isConst)
                    compileError(line, 48);
                // A constant such as 2.0 is refused here, not truncated.
                if (size->type != Type::Integer)
                    compileError(line, 14);
                Rt rt;
                upper = size->evalInt(rt);
            }
            ExprPtr init;
            if (n.b) {
                // The initial value is compiled before the name is declared, so a same-named array
                // of an outer block can still be read in it.
                init = expr(*n.b);
                if (!init->isArray)
                    compileError(line, 19);
                if (init->type != n.type)
                    compileError(line, 10);
            }
            // The reference is used up before anything else is inserted in the scope, so no copy
            // is needed.
            const Symbol &s = declare(n.text, line, n.type, true);
            // A statement is added in both cases. A Dim inside a loop runs on each turn with the
            // same slot, and without the SizeArray it would still hold the elements of the turn
            // before.
            if (init)
                add(out, makeSet<SetArr>(s.where, s.idx, std::move(init)), line);
            else
                add(out, std::make_unique<SizeArray>(varExpr(s), std::make_unique<ConstInt>(upper), true),
                    line);
            return;
        }
        ExprPtr init;
        if (n.b) {
            init = expr(*n.b);
            if (init->isArray)
                compileError(line, 20);
            init = coerce(std::move(init), n.type, 10, line);
        }
        // Declared after the initial value is compiled: in an inner block, Dim x As Integer = x +
        // 1 reads the outer x.
        const Symbol s = declare(n.text, line, n.type, false);
        if (init)
            add(out, assignTo(s, std::move(init), line), line);
        else
            add(out, std::make_unique<ClearVar>(varExpr(s)), line);
    }

    // For s = Left(s, n), the intrinsic's own: the count, so that s is cut where it stands
    // instead of copied. Null when `v` is no such call.
    ExprPtr keptOfItself(const QString &name, const Node &v)
    {
        const QString left = QStringLiteral("left");
        // The shortcut holds just for the intrinsic: a variable or a routine named left would give
        // the call another meaning, so both are ruled out. The first argument must be the very
        // name assigned to; s = Left(t, 3) is compiled the usual way.
        if (v.kind != NodeKind::Call || v.text != left || v.kids.size() != 2 || lookup(left) ||
            m_signatures.contains(left) || !findIntrinsic(left) || v.kids[0]->kind != NodeKind::Name ||
            v.kids[0]->text != name)
            return nullptr;
        expr(v); // the call is checked as usual
        // The count is compiled a second time, as the node from the check above is thrown away.
        // For s = Left(s, 3) the result is the literal 3.
        return coerce(scalar(*v.kids[1]), Type::Integer, 9, v.line);
    }

    // For s = s + a, s = s & a and chains of them (s = s & a & b, parsed (s & a) & b): what
    // is appended to s, joined into one text, so that s grows in place instead of being
    // copied whole for each operand. Null when `v` is not such a chain.
    ExprPtr appendedToItself(const QString &name, const Node &v)
    {
        const auto joins = [](const Node &x) {
            return x.kind == NodeKind::Binary &&
                   (BinaryOp(x.op) == BinaryOp::Add || BinaryOp(x.op) == BinaryOp::Concat);
        };
        std::vector<const Node *> appended; // from the last operand to the first
        const Node *head = &v;
        // The walk goes down the left side only. For s & a & b it collects b, then a, and stops at
        // s. For a & s it stops at a, which is another name, and the usual assignment is used. A
        // plain s = s collects nothing and is refused as well.
        for (; joins(*head); head = head->a.get())
            appended.push_back(head->b.get());
        if (appended.empty() || head->kind != NodeKind::Name || head->text != name)
            return nullptr;
        // The whole expression's types are checked as usual: every join on the chain then
        // has a text on its left, so each + is a join of two texts and regrouping the
        // operands keeps the value.
        expr(v);
        ExprPtr tail;
        // The list runs from last to first, so it is read backwards to restore the source order:
        // first a, then a & b. Adjacent constants are folded on the way, so s & "x" & "y" appends
        // the one literal "xy".
        for (auto part = appended.rbegin(); part != appended.rend(); ++part) {
            ExprPtr e = asText(scalar(**part));
            tail = tail ? binaryOp(BinaryOp::Concat, std::move(tail), std::move(e), (*part)->line) : std::move(e);
        }
        return tail;
    }

    void assign(const Node &n, Block &out)
    {
        const int line = n.line;
        const Node &target = *n.a;
        if (target.kind == NodeKind::Name) {
            const Symbol *s = lookup(target.text);
            // Assigning to the name of a routine is not a way to set its result; it is reported as
            // error 15 and not as an unknown name.
            if (!s && m_signatures.contains(target.text))
                compileError(line, 15);
            if (!s)
                undefinedName(line, target.text);
            // What is left here is a constant, error 115, or a caught exception, error 10.
            if (s->kind != Symbol::Var)
                compileError(line, s->kind == Symbol::Const ? 115 : 10);
            const Node &v = *n.b;
            // The two in-place forms are tried for single texts before the general assignment.
            // Each gives null when it does not apply and has then compiled nothing, so the value
            // is compiled once below.
            if (!s->isArray && s->type == Type::String) {
                if (ExprPtr tail = appendedToItself(target.text, v)) {
                    add(out, makeSet<AppendStr>(s->where, s->idx, std::move(tail)), line);
                    return;
                }
                if (ExprPtr count = keptOfItself(target.text, v)) {
                    add(out, makeSet<KeepLeft>(s->where, s->idx, std::move(count)), line);
                    return;
                }
            }
            add(out, assignTo(*s, expr(v), line), line);
            return;
        }
        if (target.kind != NodeKind::Call)
            compileError(line, 1);
        const Symbol *s = lookup(target.text);
        if (!s && m_signatures.contains(target.text))
            compileError(line, 15);
        if (!s)
            undefinedName(line, target.text);
        // Tested before the array check, so assigning to c(0) for a constant c says that it cannot
        // change and not that it is no array.
        if (s->kind == Symbol::Const)
            compileError(line, 115);
        if (!s->isArray || s->kind != Symbol::Var)
            compileError(line, 16);
        if (target.kids.empty())
            compileError(line, 17);
        if (target.kids.size() > 1)
            compileError(line, 18);
        // The index follows the same rule as in reading an element: a Double is truncated, another
        // type is error 2.
        ExprPtr index = coerce(scalar(*target.kids[0]), Type::Integer, 2, line);
        ExprPtr value = expr(*n.b);
        if (value->isArray)
            compileError(line, 20);
        value = coerce(std::move(value), s->type, 10, line);
        add(out, std::make_unique<SetElem>(varExpr(*s), std::move(index), std::move(value)), line);
    }

    void select(const Node &n, Block &out)
    {
        const int line = n.line;
        ExprPtr subject = expr(*n.a);
        if (subject->isArray)
            compileError(line, 20);
        if (subject->type == Type::Void)
            compileError(line, 67);
        // A Boolean has two values and no order, and an exception has no comparable value; both
        // are error 3.
        if (subject->type == Type::Boolean || subject->type == Type::Exception)
            compileError(line, 3);
        // The subject is computed once, into a variable no name reaches.
        Symbol temp;
        // Built by hand and not entered in a scope, so a script cannot reach it and two nested
        // Selects do not clash. Each Select takes a slot of its own.
        temp.type = subject->type;
        temp.where = m_where;
        temp.idx = subject->type == Type::String ? newSlot(m_counts.str, line) : newSlot(m_counts.num, line);
        add(out, assignTo(temp, std::move(subject), line), line);
        // A Select becomes an If with one arm for each Case. The arms keep the source order, and
        // the block after Case Else becomes the otherwise part.
        auto s = std::make_unique<IfStmt>();
        for (const auto &c : n.kids) {
            ExprPtr test;
            for (const auto &t : c->kids) {
                ExprPtr one;
                if (t->kind == NodeKind::CaseRange) {
                    // A range tests both ends inclusively. For Case 1 To 5, 9 the finished test is
                    // (t >= 1 And t <= 5) Or t = 9, with t the hidden variable.
                    ExprPtr low = binaryOp(BinaryOp::Ge, varExpr(temp), scalar(*t->a), t->line);
                    ExprPtr high = binaryOp(BinaryOp::Le, varExpr(temp), scalar(*t->b), t->line);
                    one = binaryOp(BinaryOp::And, std::move(low), std::move(high), t->line);
                } else {
                    // Case Is brings its own operator, a plain value is compared for equality.
                    // binaryOp checks the types, so a number among the cases of a text is error 2;
                    // the values need not be constants.
                    const BinaryOp op = t->kind == NodeKind::CaseIs ? BinaryOp(t->op) : BinaryOp::Eq;
                    one = binaryOp(op, varExpr(temp), scalar(*t->a), t->line);
                }
                test =
                    test ? binaryOp(BinaryOp::Or, std::move(test), std::move(one), t->line) : std::move(one);
            }
            Block b;
            block(*c->b, b);
            s->arms.emplace_back(std::move(test), std::move(b));
        }
        if (n.c)
            block(*n.c, s->otherwise);
        add(out, std::move(s), line);
    }

    void forLoop(const Node &n, Block &out)
    {
        const int line = n.line;
        // This scope holds a counter declared in the For line itself. It lies around the scope of
        // the body and ends with the loop, so the counter's name is free again afterwards.
        m_scopes.emplace_back();
        Symbol counter;
        // The limits are compiled before the counter is declared, so a name in them that equals
        // the counter's means the outer variable.
        ExprPtr from = scalar(*n.a);
        ExprPtr to = scalar(*n.b);
        ExprPtr step = n.c ? scalar(*n.c) : nullptr;
        // A type in the node means the counter is declared here, as in For i As Integer; otherwise
        // an existing variable is used and keeps its name after the loop.
        if (n.type != Type::Void) {
            if (!isNumeric(n.type))
                compileError(line, 2);
            counter = declare(n.text, line, n.type, false);
        } else {
            const Symbol *s = lookup(n.text);
            if (!s)
                undefinedName(line, n.text);
            if (s->kind == Symbol::Const)
                compileError(line, 115);
            if (s->kind != Symbol::Var || s->isArray || !isNumeric(s->type))
                compileError(line, 2);
            // The symbol is copied because the body is compiled before the counter is used again,
            // and declarations in it may move the entries of the hash.
            counter = *s;
        }
        const Type t = counter.type;
        // Start, end and step follow the counter's type: with an Integer counter a start of 1.9
        // becomes 1. Without a step the pointer stays null.
        from = coerce(std::move(from), t, 10, line);
        to = coerce(std::move(to), t, 10, line);
        if (step)
            step = coerce(std::move(step), t, 10, line);
        const int id = m_nextLoopId++;
        m_loops.emplace_back(LoopKind::For, id);
        Block body;
        block(*n.d, body);
        m_loops.pop_back();
        m_scopes.pop_back();
        // Completes whichever loop class is chosen below. It moves the captured parts out, so it
        // may run once only; the switch sees to that, as one branch of one case is taken.
        auto fill = [&](auto loop) {
            loop->idx = counter.idx;
            loop->id = id;
            loop->from = std::move(from);
            loop->to = std::move(to);
            loop->step = std::move(step);
            loop->body = std::move(body);
            add(out, std::move(loop), line);
        };
        switch (counter.where) {
        case Where::Local:
            t == Type::Integer ? fill(std::make_unique<ForInt<Where::Local>>())
                               : fill(std::make_unique<ForDbl<Where::Local>>());
            break;
        case Where::Global:
            t == Type::Integer ? fill(std::make_unique<ForInt<Where::Global>>())
                               : fill(std::make_unique<ForDbl<Where::Global>>());
            break;
        // A by-reference parameter can be the counter, and the loop then counts in the caller's
        // variable.
        case Where::Ref:
            t == Type::Integer ? fill(std::make_unique<ForInt<Where::Ref>>())
                               : fill(std::make_unique<ForDbl<Where::Ref>>());
            break;
        }
    }

    void jump(const Node &n, Block &out)
    {
        const int line = n.line;
        const LoopKind kind = LoopKind(n.op);
        const bool exit = n.kind == NodeKind::Exit;
        if (exit && (kind == LoopKind::Sub || kind == LoopKind::Function)) {
            // Exit Sub fits a Sub, Exit Function a Function, and neither fits the main program.
            // Loops in between do not matter, as the jump leaves the routine itself.
            const bool fits = !m_inMain && (kind == LoopKind::Function) == m_isFunction;
            if (!fits)
                exitOutside(line, kind);
            add(out, std::make_unique<JumpStmt>(Flow::Return, 0), line);
            return;
        }
        // The search starts at the innermost loop and takes the first that fits. In a While inside
        // a For, Exit For skips the While and carries the For's number, while a plain Exit takes
        // the While.
        for (auto it = m_loops.rbegin(); it != m_loops.rend(); ++it) {
            if (kind == LoopKind::Any || it->first == kind) {
                add(out, std::make_unique<JumpStmt>(exit ? Flow::Exit : Flow::Continue, it->second), line);
                return;
            }
        }
        if (!exit)
            compileError(line, 103);
        // Naming a kind of loop that does not enclose the statement is an error; the bare Exit is
        // treated below.
        if (kind != LoopKind::Any)
            exitOutside(line, kind);
        add(out, std::make_unique<JumpStmt>(Flow::Return, 0), line); // a plain Exit leaves the routine
    }

    void tryStatement(const Node &n, Block &out)
    {
        auto t = std::make_unique<TryStmt>();
        // The body is compiled first and in its own scope, so its variables are not visible in the
        // handler.
        block(*n.d, t->body);
        t->hasCatch = n.flag;
        if (n.flag) {
            m_scopes.emplace_back();
            // A Catch without a name still catches, but number and message stay null, as there is
            // nowhere to store them.
            if (!n.text.isEmpty()) {
                checkNewName(n.text, n.line);
                Symbol e;
                e.kind = Symbol::Exc;
                e.type = Type::Exception;
                // Two slots are taken, a numeric one for the error number and a text one for the
                // message, in the frame of the place being compiled.
                e.where = m_where;
                e.idx = newSlot(m_counts.num, n.line);
                e.idx2 = newSlot(m_counts.str, n.line);
                m_scopes.back().insert(n.text, e);
                // These nodes name the slots that receive the caught error; member and Raise build
                // their own nodes for the same slots.
                t->number = makeAt<VarInt>(e.where, e.idx);
                t->message = makeAt<VarStr>(e.where, e.idx2);
            }
            // The handler shares the scope opened above, so it sees the exception's name and
            // cannot declare a variable of that name in its outermost block.
            block(*n.b, t->handler, false);
            m_scopes.pop_back();
        }
        // Compiled after the handler's scope is closed, so the exception's name is unknown here.
        if (n.c)
            block(*n.c, t->finally);
        add(out, std::move(t), n.line);
    }
};

} // namespace

// The one entry point: a temporary Compiler does the work and the caller gets ownership of the
// program. The table may be null, but if given it must outlive the program, which points into it.
// Besides a CompileError for a mistake in the script, what the charges to rt throw also comes out
// of here.
std::unique_ptr<Program> compile(const SyntaxTree &tree, const BuiltinTable *builtins, Rt &rt)
{
    return Compiler(builtins, rt).run(tree);
}

} // namespace script
