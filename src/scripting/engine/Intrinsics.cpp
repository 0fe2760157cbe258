#include "scripting/engine/Intrinsics.h"

#include "platform/NumberFormat.h"

#include <QHash>

#include <array>
#include <cmath>

namespace script {

namespace {

[[noreturn]] void badArgument(Rt &rt, const char *what)
{
    rt.raise(ErrInvalidArgument, QString::fromLatin1(what));
}

double num(const Value &v)
{
    return v.type == Type::Integer ? double(v.i) : v.d;
}

void fnStr(Rt &, Value *a, int, Value &out)
{
    switch (a[0].type) {
    case Type::Integer:
        out.s = QString::number(a[0].i);
        break;
    case Type::Double:
        out.s = doubleText(a[0].d);
        break;
    case Type::Boolean:
        out.s = a[0].b ? QStringLiteral("True") : QStringLiteral("False");
        break;
    default:
        out.s = a[0].s;
        break;
    }
}
void fnVal(Rt &, Value *a, int, Value &out)
{
    out.d = Val(a[0].s);
}
void fnCDbl(Rt &, Value *a, int, Value &out)
{
    out.d = a[0].type == Type::String ? CDbl(a[0].s) : num(a[0]);
}
void fnCInt(Rt &, Value *a, int, Value &out)
{
    out.i = a[0].type == Type::Integer ? a[0].i : toInt32(std::round(a[0].d));
}
void fnLen(Rt &, Value *a, int, Value &out)
{
    out.i = std::int32_t(a[0].s.size());
}
void fnLeft(Rt &, Value *a, int, Value &out)
{
    out.s = a[1].i <= 0 ? QString() : a[0].s.left(a[1].i);
}
void fnRight(Rt &, Value *a, int, Value &out)
{
    out.s = a[1].i <= 0 ? QString() : a[0].s.right(a[1].i);
}
// Mid(text, start[, length]): characters count from 1.
void fnMid(Rt &rt, Value *a, int argc, Value &out)
{
    const std::int64_t start = std::max<std::int64_t>(a[1].i, 1) - 1;
    const std::int64_t size = a[0].s.size();
    if (start >= size)
        return;
    std::int64_t length = argc > 2 ? a[2].i : size - start;
    if (length < 0)
        badArgument(rt, "Mid cannot take a negative length.");
    length = std::min(length, size - start);
    out.s = a[0].s.mid(qsizetype(start), qsizetype(length));
}
// InStr([start,] text, find): the position of find (from 1), 0 when absent; case is ignored.
void fnInStr(Rt &, Value *a, int argc, Value &out)
{
    const Value *v = argc == 3 ? a + 1 : a;
    const qsizetype from = argc == 3 ? std::max(a[0].i, 1) - 1 : 0;
    if (from > v[0].s.size()) {
        out.i = 0;
        return;
    }
    out.i = std::int32_t(v[0].s.indexOf(v[1].s, from, Qt::CaseInsensitive) + 1);
}
void replaceIn(Rt &rt, Value *a, Value &out, bool all)
{
    out.s = a[0].s;
    if (a[1].s.isEmpty())
        return;
    if (all) {
        const qsizetype hits = a[0].s.count(a[1].s, Qt::CaseInsensitive);
        rt.checkText(std::int64_t(a[0].s.size()) + std::int64_t(hits) * (a[2].s.size() - a[1].s.size()));
        out.s.replace(a[1].s, a[2].s, Qt::CaseInsensitive);
        rt.charge(out.s.size());
        return;
    }
    const qsizetype at = out.s.indexOf(a[1].s, 0, Qt::CaseInsensitive);
    if (at >= 0)
        out.s.replace(at, a[1].s.size(), a[2].s);
}
void fnReplace(Rt &rt, Value *a, int, Value &out)
{
    replaceIn(rt, a, out, false);
}
void fnReplaceAll(Rt &rt, Value *a, int, Value &out)
{
    replaceIn(rt, a, out, true);
}
void fnTrim(Rt &, Value *a, int, Value &out)
{
    out.s = a[0].s.trimmed();
}
void fnLTrim(Rt &, Value *a, int, Value &out)
{
    qsizetype k = 0;
    while (k < a[0].s.size() && a[0].s.at(k).isSpace())
        ++k;
    out.s = a[0].s.mid(k);
}
void fnRTrim(Rt &, Value *a, int, Value &out)
{
    qsizetype k = a[0].s.size();
    while (k > 0 && a[0].s.at(k - 1).isSpace())
        --k;
    out.s = a[0].s.left(k);
}
void fnUpper(Rt &, Value *a, int, Value &out)
{
    out.s = a[0].s.toUpper();
}
void fnLower(Rt &, Value *a, int, Value &out)
{
    out.s = a[0].s.toLower();
}
void fnChr(Rt &rt, Value *a, int, Value &out)
{
    const std::int32_t code = a[0].i;
    if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        badArgument(rt, "Chr needs a character code from 0 to 1114111.");
    // The first 256 characters are made once and shared, as a loop of Chr calls wants them.
    static const std::array<QString, 256> latin1 = [] {
        std::array<QString, 256> all;
        for (int k = 0; k < 256; ++k)
            all[std::size_t(k)] = QString(QChar(k));
        return all;
    }();
    if (code < 256) {
        out.s = latin1[std::size_t(code)];
        return;
    }
    const char32_t c = char32_t(code);
    out.s = QString::fromUcs4(&c, 1);
}
void fnAsc(Rt &, Value *a, int, Value &out)
{
    if (a[0].s.isEmpty()) {
        out.i = 0;
        return;
    }
    const QChar first = a[0].s.at(0);
    if (first.isHighSurrogate() && a[0].s.size() > 1 && a[0].s.at(1).isLowSurrogate())
        out.i = std::int32_t(QChar::surrogateToUcs4(first, a[0].s.at(1)));
    else
        out.i = first.unicode();
}
void fnAbs(Rt &, Value *a, int, Value &out)
{
    if (out.type == Type::Integer)
        out.i = a[0].i < 0 ? wrapSub(0, a[0].i) : a[0].i;
    else
        out.d = std::fabs(num(a[0]));
}
void fnMin(Rt &, Value *a, int argc, Value &out)
{
    if (out.type == Type::Integer) {
        out.i = a[0].i;
        for (int k = 1; k < argc; ++k)
            out.i = std::min(out.i, a[k].i);
        return;
    }
    out.d = num(a[0]);
    for (int k = 1; k < argc; ++k)
        out.d = std::fmin(out.d, num(a[k]));
}
void fnMax(Rt &, Value *a, int argc, Value &out)
{
    if (out.type == Type::Integer) {
        out.i = a[0].i;
        for (int k = 1; k < argc; ++k)
            out.i = std::max(out.i, a[k].i);
        return;
    }
    out.d = num(a[0]);
    for (int k = 1; k < argc; ++k)
        out.d = std::fmax(out.d, num(a[k]));
}
void fnSqrt(Rt &, Value *a, int, Value &out)
{
    out.d = std::sqrt(a[0].d);
}
void fnInt(Rt &, Value *a, int, Value &out)
{
    out.i = toInt32(std::floor(a[0].d));
}
void fnFloor(Rt &, Value *a, int, Value &out)
{
    out.d = std::floor(a[0].d);
}
void fnCeil(Rt &, Value *a, int, Value &out)
{
    out.d = std::ceil(a[0].d);
}
void fnRound(Rt &, Value *a, int, Value &out)
{
    out.d = std::round(a[0].d);
}
void fnSin(Rt &, Value *a, int, Value &out)
{
    out.d = std::sin(a[0].d);
}
void fnCos(Rt &, Value *a, int, Value &out)
{
    out.d = std::cos(a[0].d);
}
void fnTan(Rt &, Value *a, int, Value &out)
{
    out.d = std::tan(a[0].d);
}
void fnAtan(Rt &, Value *a, int, Value &out)
{
    out.d = std::atan(a[0].d);
}
void fnExp(Rt &, Value *a, int, Value &out)
{
    out.d = std::exp(a[0].d);
}
void fnLog(Rt &, Value *a, int, Value &out)
{
    out.d = std::log(a[0].d);
}
void fnRnd(Rt &rt, Value *, int, Value &out)
{
    out.d = std::uniform_real_distribution<double>(0.0, 1.0)(rt.random);
}
void fnFormat(Rt &, Value *a, int, Value &out)
{
    out.s = Format(num(a[0]), a[1].s);
}
// Fields of a text separated by a separator (any case); field numbers count from 1.
void fnNthField(Rt &, Value *a, int, Value &out)
{
    const QString &s = a[0].s;
    const QString &sep = a[1].s;
    const std::int32_t n = a[2].i;
    if (n < 1)
        return;
    if (sep.isEmpty()) {
        if (n == 1)
            out.s = s;
        return;
    }
    qsizetype from = 0;
    for (std::int32_t k = 1; k < n; ++k) {
        const qsizetype at = s.indexOf(sep, from, Qt::CaseInsensitive);
        if (at < 0)
            return;
        from = at + sep.size();
    }
    const qsizetype end = s.indexOf(sep, from, Qt::CaseInsensitive);
    out.s = s.mid(from, end < 0 ? -1 : end - from);
}
void fnCountFields(Rt &, Value *a, int, Value &out)
{
    if (a[0].s.isEmpty()) {
        out.i = 0;
        return;
    }
    out.i = a[1].s.isEmpty() ? 1 : std::int32_t(a[0].s.count(a[1].s, Qt::CaseInsensitive) + 1);
}
void fnSplit(Rt &rt, Value *a, int argc, Value &out)
{
    auto array = std::make_shared<ArrayObject>(Type::String); // counted once it is whole
    const QString sep = argc > 1 ? a[1].s : QStringLiteral(" ");
    const qsizetype parts = sep.isEmpty() ? a[0].s.size() : a[0].s.count(sep, Qt::CaseInsensitive) + 1;
    if (parts > kMaxArrayLength)
        rt.raise(ErrOutOfMemory, QStringLiteral("Split would make more elements than an array can hold."));
    if (!a[0].s.isEmpty()) {
        if (sep.isEmpty()) {
            for (const QChar c : a[0].s)
                array->strings.emplace_back(c);
        } else {
            const QStringList parts = a[0].s.split(sep, Qt::KeepEmptyParts, Qt::CaseInsensitive);
            array->strings.assign(parts.begin(), parts.end());
        }
    }
    rt.charge(a[0].s.size());
    array->adopt(rt.memory);
    out.a = std::move(array);
}
void fnJoin(Rt &rt, Value *a, int argc, Value &out)
{
    const QString sep = argc > 1 ? a[1].s : QStringLiteral(" ");
    if (!a[0].a)
        return;
    std::int64_t total = 0;
    for (const QString &part : a[0].a->strings)
        total += part.size() + sep.size();
    rt.checkText(total);
    rt.charge(total);
    QString joined;
    joined.reserve(qsizetype(total));
    bool first = true;
    for (const QString &part : a[0].a->strings) {
        if (!first)
            joined += sep;
        joined += part;
        first = false;
    }
    out.s = std::move(joined);
}

using A = ArgKind;
using R = ResultKind;
const Intrinsic kIntrinsics[] = {
    {"str", 1, 1, {A::Scalar}, R::Str, fnStr},
    {"cstr", 1, 1, {A::Scalar}, R::Str, fnStr},
    {"val", 1, 1, {A::Str}, R::Dbl, fnVal},
    {"cdbl", 1, 1, {A::Scalar}, R::Dbl, fnCDbl},
    {"cint", 1, 1, {A::Num}, R::Int, fnCInt},
    {"len", 1, 1, {A::Str}, R::Int, fnLen},
    {"left", 2, 2, {A::Str, A::Int}, R::Str, fnLeft},
    {"right", 2, 2, {A::Str, A::Int}, R::Str, fnRight},
    {"mid", 2, 3, {A::Str, A::Int, A::Int}, R::Str, fnMid},
    {"instr", 2, 3, {A::Int, A::Str, A::Str}, R::Int, fnInStr, true},
    {"replace", 3, 3, {A::Str, A::Str, A::Str}, R::Str, fnReplace},
    {"replaceall", 3, 3, {A::Str, A::Str, A::Str}, R::Str, fnReplaceAll},
    {"trim", 1, 1, {A::Str}, R::Str, fnTrim},
    {"ltrim", 1, 1, {A::Str}, R::Str, fnLTrim},
    {"rtrim", 1, 1, {A::Str}, R::Str, fnRTrim},
    {"uppercase", 1, 1, {A::Str}, R::Str, fnUpper},
    {"lowercase", 1, 1, {A::Str}, R::Str, fnLower},
    {"chr", 1, 1, {A::Int}, R::Str, fnChr},
    {"asc", 1, 1, {A::Str}, R::Int, fnAsc},
    {"abs", 1, 1, {A::Num}, R::SameNum, fnAbs},
    {"min", 2, 4, {A::Num, A::Num, A::Num, A::Num}, R::SameNum, fnMin},
    {"max", 2, 4, {A::Num, A::Num, A::Num, A::Num}, R::SameNum, fnMax},
    {"sqrt", 1, 1, {A::Dbl}, R::Dbl, fnSqrt},
    {"int", 1, 1, {A::Dbl}, R::Int, fnInt},
    {"floor", 1, 1, {A::Dbl}, R::Dbl, fnFloor},
    {"ceil", 1, 1, {A::Dbl}, R::Dbl, fnCeil},
    {"round", 1, 1, {A::Dbl}, R::Dbl, fnRound},
    {"sin", 1, 1, {A::Dbl}, R::Dbl, fnSin},
    {"cos", 1, 1, {A::Dbl}, R::Dbl, fnCos},
    {"tan", 1, 1, {A::Dbl}, R::Dbl, fnTan},
    {"atan", 1, 1, {A::Dbl}, R::Dbl, fnAtan},
    {"exp", 1, 1, {A::Dbl}, R::Dbl, fnExp},
    {"log", 1, 1, {A::Dbl}, R::Dbl, fnLog},
    {"rnd", 0, 0, {}, R::Dbl, fnRnd},
    {"format", 2, 2, {A::Num, A::Str}, R::Str, fnFormat},
    {"nthfield", 3, 3, {A::Str, A::Str, A::Int}, R::Str, fnNthField},
    {"countfields", 2, 2, {A::Str, A::Str}, R::Int, fnCountFields},
    {"split", 1, 2, {A::Str, A::Str}, R::StrArray, fnSplit},
    {"join", 1, 2, {A::StrArray, A::Str}, R::Str, fnJoin},
};

} // namespace

const Intrinsic *findIntrinsic(const QString &name)
{
    static const QHash<QString, const Intrinsic *> byName = [] {
        QHash<QString, const Intrinsic *> h;
        for (const Intrinsic &i : kIntrinsics)
            h.insert(QString::fromLatin1(i.name), &i);
        return h;
    }();
    return byName.value(name);
}

} // namespace script
