/*
 * Evaluates a script's expressions by walking a tree: a parent calls the eval method that fits its
 * operand's static type, and the operand does the same further down. Variable nodes find their
 * storage through numAt, strAt and arrAt, element nodes go through arrayBehind and checkedIndex,
 * and operator nodes combine what their operands return. Integer arithmetic wraps at 32 bits,
 * while Double arithmetic follows floating-point rules. Kinds of variable, operator and comparison
 * are template parameters, so that choice is settled when the node is built and not at each
 * evaluation.
 */
#pragma once

// The node classes of the compiled program. Every variable is a resolved slot; every node
// knows its static type, so no value is tested for its type while a script runs.

#include "scripting/engine/TextWork.h"

#include <cmath>
#include <limits>
#include <optional>

namespace script {

// Where a variable's storage is: in the current frame, among the globals, or, for Ref, behind a
// pointer kept in a number slot of the current frame.
enum class Where : std::uint8_t { Local, Global, Ref };

template <Where W> inline Slot &numAt(Rt &rt, int i)
{
    if constexpr (W == Where::Local)
        return rt.cur.num[i];
    else if constexpr (W == Where::Global)
        return rt.globals.num[i];
    else
        return *static_cast<Slot *>(rt.cur.num[i].p);
}
// For Ref the index counts number slots, not string slots, since the pointer to the string sits in
// num. arrAt follows the same rule.
template <Where W> inline QString &strAt(Rt &rt, int i)
{
    if constexpr (W == Where::Local)
        return rt.cur.str[i];
    else if constexpr (W == Where::Global)
        return rt.globals.str[i];
    else
        return *static_cast<QString *>(rt.cur.num[i].p);
}
template <Where W> inline ArrayRef &arrAt(Rt &rt, int i)
{
    if constexpr (W == Where::Local)
        return rt.cur.arr[i];
    else if constexpr (W == Where::Global)
        return rt.globals.arr[i];
    else
        return *static_cast<ArrayRef *>(rt.cur.num[i].p);
}

// Signed overflow is undefined in C++, so these three helpers calculate in unsigned and convert
// back: 2147483647 + 1 gives -2147483648, and 65536 * 65536 gives 0.
inline std::int32_t wrapAdd(std::int32_t a, std::int32_t b)
{
    return std::int32_t(std::uint32_t(a) + std::uint32_t(b));
}
inline std::int32_t wrapSub(std::int32_t a, std::int32_t b)
{
    return std::int32_t(std::uint32_t(a) - std::uint32_t(b));
}
inline std::int32_t wrapMul(std::int32_t a, std::int32_t b)
{
    return std::int32_t(std::uint32_t(a) * std::uint32_t(b));
}
// A Double held to the Integer range, its fraction dropped; NaN gives 0.
inline std::int32_t toInt32(double v)
{
    // Only NaN differs from itself. It needs its own exit because it would fail both range tests
    // below and reach the cast, which is undefined for it.
    if (!(v == v))
        return 0;
    // The range is tested before the cast, as casting a value outside it is undefined. 3e9 gives
    // 2147483647, and -3.7 passes both tests and becomes -3.
    if (v >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(v);
}

// A Double as Print, Str and & write it: the plain form, the same in every language.
QString doubleText(double v);
// A text of that form read back (blanks around it ignored, "inf", "-inf" and "nan" too);
// nothing for any other text.
std::optional<double> doubleFromText(const QString &text);

// ---- constants

struct ConstInt final : Expr
{
    std::int32_t v;
    explicit ConstInt(std::int32_t v) : v(v) { type = Type::Integer, isConst = true; }
    std::int32_t evalInt(Rt &) override { return v; }
    // Lets an Integer constant stand where a Double is wanted, with no conversion node between.
    double evalDbl(Rt &) override { return v; }
};
struct ConstDbl final : Expr
{
    double v;
    explicit ConstDbl(double v) : v(v) { type = Type::Double, isConst = true; }
    double evalDbl(Rt &) override { return v; }
};
struct ConstStr final : Expr
{
    QString v;
    explicit ConstStr(QString v) : v(std::move(v)) { type = Type::String, isConst = true; }
    QString evalStr(Rt &) override { return v; }
};
struct ConstBool final : Expr
{
    bool v;
    explicit ConstBool(bool v) : v(v) { type = Type::Boolean, isConst = true; }
    bool evalBool(Rt &) override { return v; }
};

// ---- variables

template <Where W> struct VarInt final : Expr
{
    int idx;
    explicit VarInt(int idx) : idx(idx) { type = Type::Integer; }
    std::int32_t evalInt(Rt &rt) override { return numAt<W>(rt, idx).i; }
    double evalDbl(Rt &rt) override { return numAt<W>(rt, idx).i; }
    // With Ref this is the address of the variable referred to, not of the slot holding the
    // pointer, so passing a reference on does not add a level of indirection.
    void *address(Rt &rt) override { return &numAt<W>(rt, idx); }
};
template <Where W> struct VarDbl final : Expr
{
    int idx;
    explicit VarDbl(int idx) : idx(idx) { type = Type::Double; }
    double evalDbl(Rt &rt) override { return numAt<W>(rt, idx).d; }
    void *address(Rt &rt) override { return &numAt<W>(rt, idx); }
};
template <Where W> struct VarBool final : Expr
{
    int idx;
    explicit VarBool(int idx) : idx(idx) { type = Type::Boolean; }
    bool evalBool(Rt &rt) override { return numAt<W>(rt, idx).b; }
    void *address(Rt &rt) override { return &numAt<W>(rt, idx); }
};
template <Where W> struct VarStr final : Expr
{
    int idx;
    explicit VarStr(int idx) : idx(idx) { type = Type::String; }
    QString evalStr(Rt &rt) override { return strAt<W>(rt, idx); }
    void *address(Rt &rt) override { return &strAt<W>(rt, idx); }
};
template <Where W> struct VarArr final : Expr
{
    int idx;
    // type holds the element type and isArray marks the node as a whole array; arrayBehind uses
    // that type when it has to create the array.
    VarArr(int idx, Type element) : idx(idx) { type = element, isArray = true; }
    ArrayRef evalArr(Rt &rt) override { return arrAt<W>(rt, idx); }
    void *address(Rt &rt) override { return &arrAt<W>(rt, idx); }
};

// ---- array elements

[[noreturn]] void raiseBounds(Rt &rt, std::int64_t index, std::int64_t size);

// The array a variable refers to. A variable without one gets a new array of its element type,
// stored in the variable itself, so even reading an element can create it. The expression must
// have an address that points to an ArrayRef.
inline ArrayObject &arrayBehind(Rt &rt, Expr &var)
{
    ArrayRef &ref = *static_cast<ArrayRef *>(var.address(rt));
    if (!ref)
        ref = rt.newArray(var.type);
    return *ref;
}

// Turns a script index, counted from 0, into a vector index. With three elements 0 to 2 pass,
// while -1 and 3 go to raiseBounds, which does not return.
template <class V> inline std::size_t checkedIndex(Rt &rt, const std::vector<V> &v, std::int32_t i)
{
    if (i < 0 || std::size_t(i) >= v.size())
        raiseBounds(rt, i, std::int64_t(v.size()));
    return std::size_t(i);
}

struct ElemInt final : Expr
{
    ExprPtr arr, index;
    ElemInt(ExprPtr a, ExprPtr i) : arr(std::move(a)), index(std::move(i)) { type = Type::Integer; }
    std::int32_t evalInt(Rt &rt) override
    {
        // The index is evaluated before the array is looked up. Evaluating it may run other nodes,
        // and a reference into the vector taken earlier could be stale if they changed the array.
        // The other element nodes keep this order.
        const std::int32_t i = index->evalInt(rt);
        auto &v = arrayBehind(rt, *arr).ints;
        return v[checkedIndex(rt, v, i)];
    }
    double evalDbl(Rt &rt) override { return evalInt(rt); }
};
struct ElemDbl final : Expr
{
    ExprPtr arr, index;
    ElemDbl(ExprPtr a, ExprPtr i) : arr(std::move(a)), index(std::move(i)) { type = Type::Double; }
    double evalDbl(Rt &rt) override
    {
        const std::int32_t i = index->evalInt(rt);
        auto &v = arrayBehind(rt, *arr).doubles;
        return v[checkedIndex(rt, v, i)];
    }
};
struct ElemStr final : Expr
{
    ExprPtr arr, index;
    ElemStr(ExprPtr a, ExprPtr i) : arr(std::move(a)), index(std::move(i)) { type = Type::String; }
    QString evalStr(Rt &rt) override
    {
        const std::int32_t i = index->evalInt(rt);
        auto &v = arrayBehind(rt, *arr).strings;
        // Returned by value, so the caller's text stays as it is if the element is changed later.
        return v[checkedIndex(rt, v, i)];
    }
};
struct ElemBool final : Expr
{
    ExprPtr arr, index;
    ElemBool(ExprPtr a, ExprPtr i) : arr(std::move(a)), index(std::move(i)) { type = Type::Boolean; }
    bool evalBool(Rt &rt) override
    {
        const std::int32_t i = index->evalInt(rt);
        auto &v = arrayBehind(rt, *arr).bools;
        // The stored value is compared with 0 to get a real bool, so a nonzero element counts as
        // True.
        return v[checkedIndex(rt, v, i)] != 0;
    }
};

// ---- conversions

struct DblToInt final : Expr
{
    ExprPtr a;
    explicit DblToInt(ExprPtr a) : a(std::move(a)) { type = Type::Integer; }
    // Follows the limits of toInt32: 2.9 gives 2, -2.9 gives -2, 1e10 gives 2147483647.
    std::int32_t evalInt(Rt &rt) override { return toInt32(a->evalDbl(rt)); }
};
// Any scalar as text, as Str writes it.
struct ToText final : Expr
{
    ExprPtr a;
    explicit ToText(ExprPtr a) : a(std::move(a)) { type = Type::String; }
    QString evalStr(Rt &rt) override;
};

// ---- operators

struct IntOp
{
    enum Kind : std::uint8_t { Add, Sub, Mul, IDiv, Mod };
};
template <int K> struct IntBin final : Expr
{
    ExprPtr a, b;
    IntBin(ExprPtr a, ExprPtr b) : a(std::move(a)), b(std::move(b)) { type = Type::Integer; }
    std::int32_t evalInt(Rt &rt) override
    {
        // The operands are read in separate statements to fix the order left to right, which C++
        // does not promise for the two arguments of one call.
        const std::int32_t x = a->evalInt(rt);
        const std::int32_t y = b->evalInt(rt);
        if constexpr (K == IntOp::Add)
            return wrapAdd(x, y);
        else if constexpr (K == IntOp::Sub)
            return wrapSub(x, y);
        else if constexpr (K == IntOp::Mul)
            return wrapMul(x, y);
        else {
            // Dividing an int by zero is undefined in C++, so raise() must not return here.
            if (y == 0)
                rt.raise(ErrDivisionByZero, QStringLiteral("Division by zero."));
            // -2147483648 / -1 does not fit in 32 bits and is undefined, for the remainder too.
            // Negating with wrapSub gives -2147483648 again, and a remainder by -1 is 0 for each
            // x.
            if (y == -1)
                return K == IntOp::IDiv ? wrapSub(0, x) : 0;
            // C++ division drops the fraction toward zero and the remainder takes the sign of x:
            // for -7 and 2 the results are -3 and -1.
            return K == IntOp::IDiv ? x / y : x % y;
        }
    }
    // The operation is done in 32 bits and only its result is widened, so 2147483647 + 1 is
    // -2147483648.0 even where a Double is wanted.
    double evalDbl(Rt &rt) override { return evalInt(rt); }
};
// An Integer operation with a constant right side, the commonest shape in loops.
template <int K> struct IntBinK final : Expr
{
    ExprPtr a;
    // The operand fixed when the node is built. There is no test for zero when it is used, so a
    // constant zero divisor has to go to IntBin, which raises the script's error.
    std::int32_t k;
    IntBinK(ExprPtr a, std::int32_t k) : a(std::move(a)), k(k) { type = Type::Integer; }
    std::int32_t evalInt(Rt &rt) override
    {
        const std::int32_t x = a->evalInt(rt);
        if constexpr (K == IntOp::Add)
            return wrapAdd(x, k);
        else if constexpr (K == IntOp::Sub)
            return wrapSub(x, k);
        else if constexpr (K == IntOp::Mul)
            return wrapMul(x, k);
        else if constexpr (K == IntOp::IDiv)
            return k == -1 ? wrapSub(0, x) : x / k; // k is never 0 here
        else
            return k == -1 ? 0 : x % k;
    }
    double evalDbl(Rt &rt) override { return evalInt(rt); }
};
struct NegInt final : Expr
{
    ExprPtr a;
    explicit NegInt(ExprPtr a) : a(std::move(a)) { type = Type::Integer; }
    // Negating -2147483648 wraps to the same value.
    std::int32_t evalInt(Rt &rt) override { return wrapSub(0, a->evalInt(rt)); }
    double evalDbl(Rt &rt) override { return evalInt(rt); }
};

struct DblOp
{
    enum Kind : std::uint8_t { Add, Sub, Mul, Div, Mod, Pow };
};
// Unlike the Integer division, nothing here raises an error. With IEEE doubles 1 / 0 is infinity,
// 0 / 0 and a Mod by 0 are NaN, and so is a negative base with a fractional exponent. fmod keeps
// the sign of x: -7.5 Mod 2 is -1.5.
template <int K> struct DblBin final : Expr
{
    ExprPtr a, b;
    DblBin(ExprPtr a, ExprPtr b) : a(std::move(a)), b(std::move(b)) { type = Type::Double; }
    double evalDbl(Rt &rt) override
    {
        const double x = a->evalDbl(rt);
        const double y = b->evalDbl(rt);
        if constexpr (K == DblOp::Add)
            return x + y;
        else if constexpr (K == DblOp::Sub)
            return x - y;
        else if constexpr (K == DblOp::Mul)
            return x * y;
        else if constexpr (K == DblOp::Div)
            return x / y;
        else if constexpr (K == DblOp::Mod)
            return std::fmod(x, y);
        else
            return std::pow(x, y);
    }
};
// Whole-number division where one side is a Double: both lose their fractions first.
struct DblIDiv final : Expr
{
    ExprPtr a, b;
    DblIDiv(ExprPtr a, ExprPtr b) : a(std::move(a)), b(std::move(b)) { type = Type::Integer; }
    std::int32_t evalInt(Rt &rt) override
    {
        // Truncating first can change the quotient: 7.9 and 2.9 become 7 and 2, which gives 3,
        // where dividing the Doubles gives about 2.7.
        const std::int32_t x = toInt32(a->evalDbl(rt));
        const std::int32_t y = toInt32(b->evalDbl(rt));
        // Tested after truncation, so a divisor such as 0.5, or NaN, counts as zero and raises the
        // error.
        if (y == 0)
            rt.raise(ErrDivisionByZero, QStringLiteral("Division by zero."));
        return y == -1 ? wrapSub(0, x) : x / y;
    }
};
struct NegDbl final : Expr
{
    ExprPtr a;
    explicit NegDbl(ExprPtr a) : a(std::move(a)) { type = Type::Double; }
    double evalDbl(Rt &rt) override { return -a->evalDbl(rt); }
};

struct Concat final : Expr
{
    ExprPtr a, b;
    Concat(ExprPtr a, ExprPtr b) : a(std::move(a)), b(std::move(b)) { type = Type::String; }
    QString evalStr(Rt &rt) override
    {
        QString x = a->evalStr(rt);
        HeldTexts held(rt);
        // x stays alive while the right side is evaluated, and that side may build long texts of
        // its own, so x is registered before b runs and not after.
        held.add(x);
        const QString y = b->evalStr(rt);
        // The combined length is checked before the joined text is built. The sum is taken in 64
        // bits.
        rt.checkText(std::int64_t(x.size()) + y.size());
        return joinTexts(rt, std::move(x), y);
    }
};

enum class Cmp : std::uint8_t { Eq, Ne, Lt, Gt, Le, Ge };
// Both operands must have the same type T. CmpStr uses this too, by comparing the result of
// compareTexts with 0.
template <Cmp C, class T> inline bool compareValues(const T &x, const T &y)
{
    if constexpr (C == Cmp::Eq)
        return x == y;
    else if constexpr (C == Cmp::Ne)
        return x != y;
    else if constexpr (C == Cmp::Lt)
        return x < y;
    else if constexpr (C == Cmp::Gt)
        return x > y;
    else if constexpr (C == Cmp::Le)
        return x <= y;
    else
        return x >= y;
}
template <Cmp C> struct CmpInt final : Expr
{
    ExprPtr a, b;
    CmpInt(ExprPtr a, ExprPtr b) : a(std::move(a)), b(std::move(b)) { type = Type::Boolean; }
    bool evalBool(Rt &rt) override
    {
        const std::int32_t x = a->evalInt(rt);
        return compareValues<C>(x, b->evalInt(rt));
    }
};
// The right side is a constant held in the node, which saves a virtual call for each comparison.
template <Cmp C> struct CmpIntK final : Expr
{
    ExprPtr a;
    std::int32_t k;
    CmpIntK(ExprPtr a, std::int32_t k) : a(std::move(a)), k(k) { type = Type::Boolean; }
    bool evalBool(Rt &rt) override { return compareValues<C>(a->evalInt(rt), k); }
};
template <Cmp C> struct CmpDbl final : Expr
{
    ExprPtr a, b;
    CmpDbl(ExprPtr a, ExprPtr b) : a(std::move(a)), b(std::move(b)) { type = Type::Boolean; }
    bool evalBool(Rt &rt) override
    {
        const double x = a->evalDbl(rt);
        // NaN makes each comparison False except Ne, so negating x < y is not the same as x >= y,
        // and one must not be rewritten as the other.
        return compareValues<C>(x, b->evalDbl(rt));
    }
};
template <Cmp C> struct CmpStr final : Expr
{
    ExprPtr a, b;
    CmpStr(ExprPtr a, ExprPtr b) : a(std::move(a)), b(std::move(b)) { type = Type::Boolean; }
    bool evalBool(Rt &rt) override
    {
        QString x = a->evalStr(rt);
        HeldTexts held(rt);
        held.add(x);
        const QString y = b->evalStr(rt);
        // Only equality can be settled by length: "ab" and "abc" differ without a look at their
        // characters, but which comes first still needs compareTexts. The test follows the
        // evaluation of both sides, so their effects take place either way.
        if constexpr (C == Cmp::Eq || C == Cmp::Ne) {
            // Texts of different lengths never match, case or not.
            if (x.size() != y.size())
                return C == Cmp::Ne;
        }
        // The sign of the result carries the order: below 0 means x comes first, 0 means the texts
        // match.
        return compareValues<C>(compareTexts(rt, x, y), 0);
    }
};
template <Cmp C> struct CmpBool final : Expr
{
    ExprPtr a, b;
    CmpBool(ExprPtr a, ExprPtr b) : a(std::move(a)), b(std::move(b)) { type = Type::Boolean; }
    bool evalBool(Rt &rt) override
    {
        const bool x = a->evalBool(rt);
        // False sorts below True, as C++ orders bool.
        return compareValues<C>(x, b->evalBool(rt));
    }
};

struct LogicOp
{
    enum Kind : std::uint8_t { And, Or, Xor };
};
// And and Or stop at the left side when it decides the result, so the right side's calls and
// errors do not happen then: with i = -1, a test i >= 0 on the left of And keeps an element read
// on the right from raising a bounds error. Xor needs both sides.
template <int K> struct Logic final : Expr
{
    ExprPtr a, b;
    Logic(ExprPtr a, ExprPtr b) : a(std::move(a)), b(std::move(b)) { type = Type::Boolean; }
    bool evalBool(Rt &rt) override
    {
        if constexpr (K == LogicOp::And)
            return a->evalBool(rt) && b->evalBool(rt);
        else if constexpr (K == LogicOp::Or)
            return a->evalBool(rt) || b->evalBool(rt);
        else
            return a->evalBool(rt) != b->evalBool(rt);
    }
};
struct NotBool final : Expr
{
    ExprPtr a;
    explicit NotBool(ExprPtr a) : a(std::move(a)) { type = Type::Boolean; }
    bool evalBool(Rt &rt) override { return !a->evalBool(rt); }
};

} // namespace script
