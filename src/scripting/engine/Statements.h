#pragma once

// Statement nodes and calls of the compiled program.

#include "scripting/engine/Nodes.h"

namespace script {

// ---- assignments

template <Where W> struct SetInt final : Stmt
{
    int idx;
    ExprPtr v;
    SetInt(int idx, ExprPtr v) : idx(idx), v(std::move(v)) {}
    Flow exec(Rt &rt) override
    {
        numAt<W>(rt, idx).i = v->evalInt(rt);
        return Flow::Normal;
    }
};
template <Where W> struct SetDbl final : Stmt
{
    int idx;
    ExprPtr v;
    SetDbl(int idx, ExprPtr v) : idx(idx), v(std::move(v)) {}
    Flow exec(Rt &rt) override
    {
        numAt<W>(rt, idx).d = v->evalDbl(rt);
        return Flow::Normal;
    }
};
template <Where W> struct SetBool final : Stmt
{
    int idx;
    ExprPtr v;
    SetBool(int idx, ExprPtr v) : idx(idx), v(std::move(v)) {}
    Flow exec(Rt &rt) override
    {
        numAt<W>(rt, idx).b = v->evalBool(rt);
        return Flow::Normal;
    }
};
template <Where W> struct SetStr final : Stmt
{
    int idx;
    ExprPtr v;
    SetStr(int idx, ExprPtr v) : idx(idx), v(std::move(v)) {}
    Flow exec(Rt &rt) override
    {
        rt.store(strAt<W>(rt, idx), v->evalStr(rt));
        return Flow::Normal;
    }
};
// Whether s still holds the text `read` (a copy taken before the rest of the statement was
// worked out): a Function that sets s on the way makes it hold another. While the copy is
// held, s's text cannot change where it stands, so the same text means the same value.
inline bool stillHolds(const QString &s, const QString &read)
{
    return s.constData() == read.constData() && s.size() == read.size();
}
// s = s + x (or s & x): the text grows in place instead of being copied. Left to right, s is
// read before x is worked out, so when x changes s (a Function that sets it), the value read
// first is joined, as the plain join would.
template <Where W> struct AppendStr final : Stmt
{
    int idx;
    ExprPtr v;
    AppendStr(int idx, ExprPtr v) : idx(idx), v(std::move(v)) {}
    Flow exec(Rt &rt) override
    {
        QString head = strAt<W>(rt, idx);
        QString tail = v->evalStr(rt);
        QString &s = strAt<W>(rt, idx);
        if (!stillHolds(s, head)) {
            rt.checkText(std::int64_t(head.size()) + tail.size());
            rt.store(s, joinTexts(rt, std::move(head), tail));
            return Flow::Normal;
        }
        head = QString(); // s alone holds its text again, so that it grows where it stands
        const qsizetype before = s.size();
        const std::int64_t length = std::int64_t(before) + tail.size();
        rt.checkText(length);
        // The longer text is charged before it is made; s is counted anew once it is.
        rt.memory->charge(textBytes(length));
        rt.memory->dropText(s);
        // In s = s + s the tail is s itself: letting it go leaves s its own, so it grows
        // where it stands and only the new half is written.
        const bool itself = before > 0 && tail.constData() == s.constData() && tail.size() == before;
        if (itself)
            tail = QString();
        if (!s.isDetached()) {
            // Shared with another variable: appending would copy s whole in one step before
            // growing it, so it moves to a text of its own slice by slice.
            QString own;
            own.reserve(qsizetype(length));
            appendText(rt, own, s);
            s = std::move(own);
        } else if (itself) {
            s.reserve(qsizetype(length)); // so the half appended stays where it is read from
        }
        appendText(rt, s, itself ? QStringView(s).first(before) : QStringView(tail));
        rt.memory->release(textBytes(length));
        rt.memory->holdText(s);
        return Flow::Normal;
    }
};
// s = Left(s, n): a text held by s alone is cut where it stands (its room given back to the
// system, which moves nothing), as the appends grow it there. s is read before n is worked
// out, so a count that changes s cuts the value read first.
template <Where W> struct KeepLeft final : Stmt
{
    int idx;
    ExprPtr count;
    KeepLeft(int idx, ExprPtr count) : idx(idx), count(std::move(count)) {}
    Flow exec(Rt &rt) override
    {
        QString head = strAt<W>(rt, idx);
        const std::int32_t n = count->evalInt(rt);
        QString &s = strAt<W>(rt, idx);
        if (!stillHolds(s, head)) {
            const qsizetype kept = std::clamp<qsizetype>(n, 0, head.size());
            rt.store(s, copyText(rt, head, QStringView(head).first(kept)));
            return Flow::Normal;
        }
        head = QString();
        if (n >= s.size())
            return Flow::Normal;
        rt.memory->dropText(s);
        if (n <= 0) {
            s = QString();
        } else if (s.isDetached()) {
            s.truncate(n);
            s.squeeze();
            rt.charge(n);
        } else {
            s = copyText(rt, s, QStringView(s).first(n));
        }
        rt.memory->holdText(s);
        return Flow::Normal;
    }
};
template <Where W> struct SetArr final : Stmt
{
    int idx;
    ExprPtr v;
    SetArr(int idx, ExprPtr v) : idx(idx), v(std::move(v)) {}
    Flow exec(Rt &rt) override
    {
        arrAt<W>(rt, idx) = v->evalArr(rt);
        return Flow::Normal;
    }
};

struct SetElem final : Stmt
{
    ExprPtr arr, index, v;
    SetElem(ExprPtr a, ExprPtr i, ExprPtr v) : arr(std::move(a)), index(std::move(i)), v(std::move(v)) {}
    Flow exec(Rt &rt) override
    {
        const std::int32_t i = index->evalInt(rt);
        switch (arr->type) {
        case Type::Integer: {
            const std::int32_t x = v->evalInt(rt);
            auto &vec = arrayBehind(rt, *arr).ints;
            vec[checkedIndex(rt, vec, i)] = x;
            break;
        }
        case Type::Double: {
            const double x = v->evalDbl(rt);
            auto &vec = arrayBehind(rt, *arr).doubles;
            vec[checkedIndex(rt, vec, i)] = x;
            break;
        }
        case Type::String: {
            QString x = v->evalStr(rt);
            ArrayObject &a = arrayBehind(rt, *arr);
            QString &element = a.strings[checkedIndex(rt, a.strings, i)];
            a.holdElement(x);
            a.dropElement(element);
            element = std::move(x);
            break;
        }
        default: {
            const bool x = v->evalBool(rt);
            auto &vec = arrayBehind(rt, *arr).bools;
            vec[checkedIndex(rt, vec, i)] = x;
            break;
        }
        }
        return Flow::Normal;
    }
};

// Dim a(n), Redim a(n): the array gets n + 1 elements (n = -1: none). Dim makes a new array;
// Redim keeps the elements that stay.
struct SizeArray final : Stmt
{
    ExprPtr arr, upper;
    bool fresh;
    SizeArray(ExprPtr a, ExprPtr u, bool fresh) : arr(std::move(a)), upper(std::move(u)), fresh(fresh) {}
    Flow exec(Rt &rt) override;
};

// Dim of a scalar without a value: the variable starts again from its empty value.
struct ClearVar final : Stmt
{
    ExprPtr var;
    explicit ClearVar(ExprPtr v) : var(std::move(v)) {}
    Flow exec(Rt &rt) override;
};

struct ExprStmt final : Stmt
{
    ExprPtr e;
    explicit ExprStmt(ExprPtr e) : e(std::move(e)) {}
    Flow exec(Rt &rt) override
    {
        e->evalVoid(rt);
        return Flow::Normal;
    }
};

struct PrintStmt final : Stmt
{
    std::vector<ExprPtr> parts; // all of type String
    Flow exec(Rt &rt) override;
};

// ---- control flow

struct IfStmt final : Stmt
{
    std::vector<std::pair<ExprPtr, Block>> arms;
    Block otherwise;
    Flow exec(Rt &rt) override
    {
        for (auto &[cond, block] : arms)
            if (cond->evalBool(rt))
                return block.run(rt);
        return otherwise.run(rt);
    }
};

// What a loop does with the flow its body ended with: true to leave the loop with `out`.
inline bool leaveLoop(Rt &rt, Flow f, int id, Flow &out)
{
    if (f == Flow::Normal)
        return false;
    if ((f == Flow::Exit || f == Flow::Continue) && rt.flowTarget == id) {
        out = Flow::Normal;
        return f == Flow::Exit;
    }
    out = f;
    return true;
}

inline void loopStep(Rt &rt)
{
    if (--rt.countdown <= 0)
        rt.poll();
}

template <Where W> struct ForInt final : Stmt
{
    int idx, id;
    ExprPtr from, to, step;
    Block body;
    Flow exec(Rt &rt) override
    {
        std::int64_t cur = from->evalInt(rt);
        const std::int64_t end = to->evalInt(rt);
        const std::int64_t by = step ? step->evalInt(rt) : 1;
        Flow out = Flow::Normal;
        while (by >= 0 ? cur <= end : cur >= end) {
            numAt<W>(rt, idx).i = std::int32_t(cur);
            if (leaveLoop(rt, body.run(rt), id, out))
                return out;
            loopStep(rt);
            cur = std::int64_t(numAt<W>(rt, idx).i) + by;
        }
        numAt<W>(rt, idx).i = std::int32_t(std::uint32_t(std::uint64_t(cur)));
        return Flow::Normal;
    }
};
template <Where W> struct ForDbl final : Stmt
{
    int idx, id;
    ExprPtr from, to, step;
    Block body;
    Flow exec(Rt &rt) override
    {
        double cur = from->evalDbl(rt);
        const double end = to->evalDbl(rt);
        const double by = step ? step->evalDbl(rt) : 1;
        Flow out = Flow::Normal;
        while (by >= 0 ? cur <= end : cur >= end) {
            numAt<W>(rt, idx).d = cur;
            if (leaveLoop(rt, body.run(rt), id, out))
                return out;
            loopStep(rt);
            cur = numAt<W>(rt, idx).d + by;
        }
        numAt<W>(rt, idx).d = cur;
        return Flow::Normal;
    }
};

// While and every form of Do: a test before the body, after it, both or none.
struct LoopStmt final : Stmt
{
    int id = 0;
    ExprPtr pre, post;
    bool preUntil = false, postUntil = false;
    Block body;
    Flow exec(Rt &rt) override
    {
        Flow out = Flow::Normal;
        for (;;) {
            if (pre && pre->evalBool(rt) == preUntil)
                return Flow::Normal;
            if (leaveLoop(rt, body.run(rt), id, out))
                return out;
            loopStep(rt);
            if (post && post->evalBool(rt) == postUntil)
                return Flow::Normal;
        }
    }
};

struct JumpStmt final : Stmt
{
    Flow flow;
    int id;
    JumpStmt(Flow f, int id) : flow(f), id(id) {}
    Flow exec(Rt &rt) override
    {
        rt.flowTarget = id;
        return flow;
    }
};

struct ReturnStmt final : Stmt
{
    ExprPtr v;                // null in a Sub
    Type result = Type::Void; // the Function's type, which v converts to
    Flow exec(Rt &rt) override
    {
        if (v) {
            switch (v->isArray ? Type::Void : result) {
            case Type::Integer:
                rt.ret.i = v->evalInt(rt);
                break;
            case Type::Double:
                rt.ret.d = v->evalDbl(rt);
                break;
            case Type::Boolean:
                rt.ret.b = v->evalBool(rt);
                break;
            case Type::String:
                rt.retStr = v->evalStr(rt);
                break;
            default:
                rt.retArr = v->evalArr(rt);
                break;
            }
        }
        return Flow::Return;
    }
};

struct TryStmt final : Stmt
{
    Block body, handler, finally;
    bool hasCatch = false;
    ExprPtr number, message; // the Catch variable's parts, or null
    Flow exec(Rt &rt) override;
};

struct RaiseStmt final : Stmt
{
    ExprPtr number, message; // Integer and String (message may be null)
    Flow exec(Rt &rt) override;
};

// ---- calls

struct ArgBind
{
    enum Kind : std::uint8_t { Int, Dbl, Bool, Str, Arr, Ref };
    ExprPtr e;
    Kind kind;
    int slot; // in the callee's frame: a number slot (Int, Dbl, Bool, Ref), a text or an array slot
};

struct UserCall final : Expr
{
    Routine *routine = nullptr;
    std::vector<ArgBind> args;
    void invoke(Rt &rt);
    std::int32_t evalInt(Rt &rt) override { return invoke(rt), rt.ret.i; }
    double evalDbl(Rt &rt) override
    {
        invoke(rt);
        return type == Type::Integer ? double(rt.ret.i) : rt.ret.d;
    }
    bool evalBool(Rt &rt) override { return invoke(rt), rt.ret.b; }
    QString evalStr(Rt &rt) override { return invoke(rt), std::move(rt.retStr); }
    ArrayRef evalArr(Rt &rt) override { return invoke(rt), std::move(rt.retArr); }
};

using NativeFn = void (*)(Rt &, Value *argv, int argc, Value &out);
constexpr int kMaxNativeArgs = 16; // of a built-in

// An intrinsic function, or a built-in of the context (`builtin` set).
struct NativeCall final : Expr
{
    NativeFn fn = nullptr;
    const Builtin *builtin = nullptr;
    std::vector<ExprPtr> args;
    std::vector<Type> wants; // how each argument is passed
    void call(Rt &rt, Value &out);
    void callWith(Rt &rt, Value *argv, Value &out);
    std::int32_t evalInt(Rt &rt) override;
    double evalDbl(Rt &rt) override;
    bool evalBool(Rt &rt) override;
    QString evalStr(Rt &rt) override;
    ArrayRef evalArr(Rt &rt) override;
};

} // namespace script
