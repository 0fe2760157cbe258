#include "scripting/engine/Intrinsics.h"

#include "scripting/engine/TextWork.h"

#include "platform/NumberFormat.h"

#include <QHash>

#include <array>
#include <cctype>
#include <cmath>
#include <optional>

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
// Where the characters from `from` that pass `test` end, the run charged a slice at a time.
template <class Test> qsizetype skipSliced(Rt &rt, QStringView text, qsizetype from, Test test)
{
    qsizetype k = from;
    while (k < text.size() && test(text.at(k))) {
        if (++k % kTextSlice == 0)
            rt.charge(kTextSlice);
    }
    rt.charge(k % kTextSlice);
    return k;
}

// The start of `text` that Val reads (blanks, then a number in decimal or "&h" hexadecimal);
// what follows it cannot change the value, so a long text is not worked through whole.
QStringView valPart(Rt &rt, QStringView text)
{
    const auto latin1 = [](QChar c) { return c.unicode() < 256 ? char(c.unicode()) : '?'; };
    const auto isDigit = [&](QChar c) { return latin1(c) >= '0' && latin1(c) <= '9'; };
    const auto at = [&](qsizetype k) { return k < text.size() ? latin1(text.at(k)) : '\0'; };
    qsizetype k = skipSliced(rt, text, 0, [&](QChar c) { return std::isspace(uchar(latin1(c))) != 0; });
    if (at(k) == '&' && (at(k + 1) == 'h' || at(k + 1) == 'H'))
        return text.left(
            skipSliced(rt, text, k + 2, [&](QChar c) { return std::isxdigit(uchar(latin1(c))) != 0; }));
    if (at(k) == '+' || at(k) == '-')
        ++k;
    k = skipSliced(rt, text, k, isDigit);
    if (at(k) == '.')
        k = skipSliced(rt, text, k + 1, isDigit);
    if (at(k) == 'e' || at(k) == 'E')
        k = skipSliced(rt, text, k + (at(k + 1) == '+' || at(k + 1) == '-' ? 2 : 1), isDigit);
    return text.left(k);
}

// More significant digits than this tell no two doubles apart: the halfway point between
// two neighbours has at most 767, so these and one digit standing for all that follow
// (nonzero when any of them is) round exactly as the whole number does.
constexpr qsizetype kTellingDigits = 800;

// The decimal number `part` (as valPart gives it) written with at most kTellingDigits
// significant digits and the same value once read; the rest of a long number is looked
// through a slice at a time. A text within that length, or a hexadecimal one, comes back as
// it is.
QString tellingDigits(Rt &rt, QStringView part)
{
    qsizetype k = 0;
    while (k < part.size() && part.at(k).isSpace())
        ++k;
    QString sign;
    if (k < part.size() && (part.at(k) == u'+' || part.at(k) == u'-'))
        sign = part.at(k++);
    qsizetype mantissaEnd = k;
    while (mantissaEnd < part.size() && part.at(mantissaEnd) != u'e' && part.at(mantissaEnd) != u'E')
        ++mantissaEnd;
    const qsizetype point = part.mid(k, mantissaEnd - k).indexOf(u'.');
    const qsizetype intDigits = point < 0 ? mantissaEnd - k : point;
    const qsizetype fracStart = k + intDigits + (point < 0 ? 0 : 1);
    const qsizetype digits = intDigits + (mantissaEnd - fracStart);
    if (digits <= kTellingDigits || (k < part.size() && part.at(k) == u'&'))
        return part.toString();
    // The n-th digit of the number, the point standing after intDigits of them.
    const auto digitAt = [&](qsizetype n) { return n < intDigits ? part.at(k + n) : part.at(fracStart + n - intDigits); };
    const auto charged = [&](qsizetype n) {
        if (n % kTextSlice == 0)
            rt.charge(kTextSlice);
    };
    qsizetype first = 0;
    for (; first < digits && digitAt(first) == u'0'; ++first)
        charged(first + 1);
    if (first == digits)
        return QStringLiteral("0");
    QString kept = sign + QStringLiteral("0.");
    for (qsizetype n = first; n < digits && n < first + kTellingDigits; ++n)
        kept += digitAt(n);
    bool more = false;
    for (qsizetype n = first + kTellingDigits; n < digits && !more; ++n) {
        more = digitAt(n) != u'0';
        charged(n - first);
    }
    if (more)
        kept += u'1';
    // 0.kept times ten to the power of the digits before the point less the leading zeros,
    // plus the exponent written. Past any double's range the number reads as 0, as Val
    // reads such a number.
    qint64 exponent = qint64(intDigits) - qint64(first);
    if (mantissaEnd + 1 < part.size()) {
        QStringView written = part.mid(mantissaEnd + 1);
        const bool negative = written.startsWith(u'-');
        if (negative || written.startsWith(u'+'))
            written = written.mid(1);
        while (written.startsWith(u'0'))
            written = written.mid(1);
        if (written.size() > 15)
            return QStringLiteral("0");
        const qint64 e = written.isEmpty() ? 0 : written.toLongLong();
        exponent += negative ? -e : e;
    }
    if (exponent > 100000 || exponent < -100000)
        return QStringLiteral("0");
    return kept + u'e' + QString::number(exponent);
}

void fnVal(Rt &rt, Value *a, int, Value &out)
{
    const QStringView part = valPart(rt, a[0].s);
    rt.charge(part.size());
    out.d = Val(tellingDigits(rt, part));
}
// CDbl(text): the plain form that Str, Print and & write first, so a number turned into text
// and back is the same in every language; then the user's form (as Format writes it and as
// people type it). A text that is neither is an error, never a silent 0.
void fnCDbl(Rt &rt, Value *a, int, Value &out)
{
    if (a[0].type != Type::String) {
        out.d = num(a[0]);
        return;
    }
    rt.charge(a[0].s.size());
    if (const std::optional<double> plain = doubleFromText(a[0].s)) {
        out.d = *plain;
        return;
    }
    bool read = false;
    out.d = CDbl(a[0].s, &read);
    if (!read) {
        constexpr qsizetype shown = 40;
        const QString text = a[0].s.size() > shown ? a[0].s.left(shown) + QStringLiteral("...") : a[0].s;
        rt.raise(ErrInvalidArgument, QStringLiteral("CDbl cannot read \"%1\" as a number.").arg(text));
    }
}
void fnCInt(Rt &, Value *a, int, Value &out)
{
    out.i = a[0].type == Type::Integer ? a[0].i : toInt32(std::round(a[0].d));
}
void fnLen(Rt &, Value *a, int, Value &out)
{
    out.i = std::int32_t(a[0].s.size());
}
void fnLeft(Rt &rt, Value *a, int, Value &out)
{
    if (a[1].i > 0)
        out.s = copyText(rt, a[0].s, QStringView(a[0].s).left(a[1].i));
}
void fnRight(Rt &rt, Value *a, int, Value &out)
{
    if (a[1].i > 0)
        out.s = copyText(rt, a[0].s, QStringView(a[0].s).right(a[1].i));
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
    out.s = copyText(rt, a[0].s, QStringView(a[0].s).sliced(qsizetype(start), qsizetype(length)));
}
// InStr([start,] text, find): the position of find (from 1), 0 when absent; case is ignored.
void fnInStr(Rt &rt, Value *a, int argc, Value &out)
{
    const Value *v = argc == 3 ? a + 1 : a;
    const qsizetype from = argc == 3 ? std::max(a[0].i, 1) - 1 : 0;
    out.i = std::int32_t(findText(rt, v[0].s, v[1].s, from) + 1);
}
void fnReplace(Rt &rt, Value *a, int, Value &out)
{
    const QString &s = a[0].s;
    const qsizetype at = a[1].s.isEmpty() ? -1 : findText(rt, s, a[1].s, 0);
    if (at < 0) {
        out.s = s;
        return;
    }
    const qsizetype rest = at + a[1].s.size();
    rt.checkText(std::int64_t(s.size()) - a[1].s.size() + a[2].s.size());
    out.s.reserve(s.size() - a[1].s.size() + a[2].s.size());
    appendText(rt, out.s, QStringView(s).first(at));
    appendText(rt, out.s, a[2].s);
    appendText(rt, out.s, QStringView(s).sliced(rest));
}
void fnReplaceAll(Rt &rt, Value *a, int, Value &out)
{
    out.s = a[1].s.isEmpty() ? a[0].s : replaceAllText(rt, a[0].s, a[1].s, a[2].s);
}
// Trim, LTrim and RTrim: the text without white space at the start, the end or both.
void trimText(Rt &rt, const QString &s, bool start, bool end, Value &out)
{
    qsizetype from = 0, to = s.size();
    while (start && from < to && s.at(from).isSpace())
        ++from;
    while (end && to > from && s.at(to - 1).isSpace())
        --to;
    rt.charge(from + (s.size() - to));
    out.s = copyText(rt, s, QStringView(s).sliced(from, to - from));
}
void fnTrim(Rt &rt, Value *a, int, Value &out)
{
    trimText(rt, a[0].s, true, true, out);
}
void fnLTrim(Rt &rt, Value *a, int, Value &out)
{
    trimText(rt, a[0].s, true, false, out);
}
void fnRTrim(Rt &rt, Value *a, int, Value &out)
{
    trimText(rt, a[0].s, false, true, out);
}
void fnUpper(Rt &rt, Value *a, int, Value &out)
{
    out.s = upperText(rt, a[0].s);
}
void fnLower(Rt &rt, Value *a, int, Value &out)
{
    out.s = lowerText(rt, a[0].s);
}
void fnChr(Rt &rt, Value *a, int, Value &out)
{
    const std::int32_t code = a[0].i;
    if (code >= 0xD800 && code <= 0xDFFF)
        rt.raise(ErrInvalidArgument, QStringLiteral("Chr(%1): codes 55296 to 57343 are halves of surrogate pairs, "
                                                    "not characters.")
                                         .arg(code));
    if (code < 0 || code > 0x10FFFF)
        rt.raise(ErrInvalidArgument,
                 QStringLiteral("Chr(%1): a character code goes from 0 to 1114111.").arg(code));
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
// The longest picture Format takes: far more than any number's picture needs, and short
// enough that the result stays small and is made at once (a picture of 60 Mi characters took
// 1.6 s and gave a text past the length a text may have).
constexpr qsizetype kMaxPictureLength = kTextSlice;

void fnFormat(Rt &rt, Value *a, int, Value &out)
{
    if (a[1].s.size() > kMaxPictureLength)
        rt.raise(ErrInvalidArgument, QStringLiteral("Format takes a picture of at most %1 characters; this one has %2.")
                                         .arg(Format(double(kMaxPictureLength), u"#,##0"),
                                              Format(double(a[1].s.size()), u"#,##0")));
    rt.charge(a[1].s.size());
    out.s = Format(num(a[0]), a[1].s);
}
// Fields of a text separated by a separator (any case); field numbers count from 1.
void fnNthField(Rt &rt, Value *a, int, Value &out)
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
        const qsizetype at = findText(rt, s, sep, from);
        if (at < 0)
            return;
        from = at + sep.size();
    }
    const qsizetype end = findText(rt, s, sep, from);
    out.s = copyText(rt, s, QStringView(s).sliced(from, (end < 0 ? s.size() : end) - from));
}
void fnCountFields(Rt &rt, Value *a, int, Value &out)
{
    if (a[0].s.isEmpty()) {
        out.i = 0;
        return;
    }
    std::int32_t fields = 1;
    TextMatches matches(rt, a[0].s, a[1].s);
    while (matches.next() >= 0)
        ++fields;
    out.i = fields;
}
// The elements are counted before any is made, so an array past the cap is never built, and
// each is counted against the budget as it is made, so the budget ends a split that would not
// fit while it works rather than once the whole array stands.
void fnSplit(Rt &rt, Value *a, int argc, Value &out)
{
    const QString &s = a[0].s;
    const QString sep = argc > 1 ? a[1].s : QStringLiteral(" ");
    ArrayRef array = rt.newArray(Type::String);
    if (s.isEmpty()) {
        out.a = std::move(array);
        return;
    }
    std::optional<TextMatches> matches;
    std::int64_t count = s.size(); // without a separator, each character is an element
    if (!sep.isEmpty()) {
        matches.emplace(rt, s, sep);
        count = 1;
        while (matches->next() >= 0 && count <= kMaxArrayLength)
            ++count;
        matches->restart();
    }
    if (count > kMaxArrayLength)
        rt.raise(ErrOutOfMemory, QStringLiteral("Split would make more elements than an array can hold (%1).")
                                     .arg(kMaxArrayLength));
    array->account(count * array->slotBytes());
    array->reserve(count);
    std::vector<QString> &elements = array->strings;
    const auto add = [&](QString element) {
        array->holdElement(element);
        elements.push_back(std::move(element));
        rt.charge(kElementWork);
    };
    if (!matches) {
        for (const QChar c : s)
            add(QString(c));
    } else {
        qsizetype from = 0;
        for (qsizetype at = matches->next(); at >= 0; at = matches->next()) {
            add(copyText(rt, s, QStringView(s).sliced(from, at - from)));
            from = at + sep.size();
        }
        add(copyText(rt, s, QStringView(s).sliced(from)));
    }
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
    QString joined;
    joined.reserve(qsizetype(total));
    bool first = true;
    for (const QString &part : a[0].a->strings) {
        if (!first)
            appendText(rt, joined, sep);
        appendText(rt, joined, part);
        rt.charge(kElementWork);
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
