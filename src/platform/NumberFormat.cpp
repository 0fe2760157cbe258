#include "platform/NumberFormat.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

struct Picture
{
    QString prefix;       // literal text before the digits, sign place removed
    QString suffix;       // literal text after the digits
    qsizetype signAt = 0; // where in prefix the minus sign goes
    int minIntDigits = 0;
    bool grouped = false;
    bool hasPoint = false;
    int decimals = 0;    // decimal digits rounded to
    int minDecimals = 0; // decimal digits always written
    bool percent = false;
};

Picture parse(QStringView text)
{
    Picture p;
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'#' || text[i] == u'0' || text[i] == u'.') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0) {
        first = text.size();
        last = text.size() - 1;
    }
    bool signPlaced = false;
    for (qsizetype i = 0; i < first; ++i) {
        if (text[i] == u'-' && !signPlaced) {
            p.signAt = p.prefix.size();
            signPlaced = true;
        } else {
            p.prefix += text[i];
        }
    }
    p.suffix = text.mid(last + 1).toString();
    p.percent = p.prefix.contains(u'%') || p.suffix.contains(u'%');

    bool inDecimals = false;
    bool zeroSeen = false;
    for (qsizetype i = first; i <= last; ++i) {
        const QChar c = text[i];
        if (c == u'.') {
            inDecimals = true;
            p.hasPoint = true;
        } else if (c == u',') {
            if (!inDecimals)
                p.grouped = true;
        } else if (inDecimals) {
            ++p.decimals;
            if (c == u'0')
                p.minDecimals = p.decimals;
        } else {
            zeroSeen = zeroSeen || c == u'0';
            if (zeroSeen)
                ++p.minIntDigits;
        }
    }
    return p;
}

// The decimal digits of round(value × 10^decimals), rounded half away from zero, for a
// value of at least 0. The value is taken as its shortest exact decimal form, so 2.675
// rounds to 2.68 as it reads, not as the nearest binary fraction lies below it.
std::string scaledDigits(double value, int decimals)
{
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string text(buf, result.ptr);
    const std::size_t e = text.find('e');
    std::string mantissa;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.')
            mantissa += text[i];
    }
    const int exponent = std::stoi(text.substr(e + 1));
    const long keep = long(exponent) + 1 + decimals; // mantissa digits before the rounding place
    if (keep < 0)
        return {};
    std::string digits = mantissa.substr(0, std::size_t(std::min<long>(keep, long(mantissa.size()))));
    digits.resize(std::size_t(keep), '0');
    if (std::size_t(keep) < mantissa.size() && mantissa[std::size_t(keep)] >= '5') {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    return digits;
}

QString grouped(const QString &digits, const QString &separator)
{
    QString result;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            result += separator;
        result += digits[i];
    }
    return result;
}

} // namespace

QString Format(double value, QStringView pictureText, const QLocale &locale)
{
    // A value that is not a number has no picture; an empty text is what a statistic over
    // too few values shows.
    if (!std::isfinite(value))
        return {};
    const Picture picture = parse(pictureText);
    if (picture.percent)
        value *= 100.0;
    if (!std::isfinite(value)) // a huge value under "%"
        return {};
    const bool negative = std::signbit(value);
    std::string digits = scaledDigits(std::fabs(value), picture.decimals);
    if (digits.size() < std::size_t(picture.decimals))
        digits.insert(0, std::size_t(picture.decimals) - digits.size(), '0');

    const std::size_t intLength = digits.size() - std::size_t(picture.decimals);
    QString intPart = QString::fromLatin1(digits.data(), qsizetype(intLength));
    QString decimals = QString::fromLatin1(digits.data() + intLength, picture.decimals);
    const bool zero = digits.find_first_not_of('0') == std::string::npos;

    qsizetype leading = 0;
    while (leading < intPart.size() && intPart[leading] == u'0')
        ++leading;
    intPart.remove(0, leading);
    if (intPart.size() < picture.minIntDigits)
        intPart.prepend(QString(picture.minIntDigits - intPart.size(), u'0'));
    if (picture.grouped)
        intPart = grouped(intPart, locale.groupSeparator());
    while (decimals.size() > picture.minDecimals && decimals.endsWith(u'0'))
        decimals.chop(1);

    QString number = intPart;
    if (picture.hasPoint && !decimals.isEmpty())
        number += locale.decimalPoint() + decimals;
    QString prefix = picture.prefix;
    if (negative && !zero)
        prefix.insert(picture.signAt, locale.negativeSign());
    return prefix + number + picture.suffix;
}

template <typename Int> Int Saturated(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double low = double(std::numeric_limits<Int>::min());
    // The largest double below 2^63 is not max() itself: compare against the power of two.
    constexpr double high = -low;
    if (value <= low)
        return std::numeric_limits<Int>::min();
    if (value >= high)
        return std::numeric_limits<Int>::max();
    return Int(value);
}

int SaturatedInt(double value)
{
    return Saturated<int>(value);
}

qint64 SaturatedInt64(double value)
{
    return Saturated<qint64>(value);
}

double Val(QStringView text)
{
    const QByteArray s = text.toLatin1();
    const auto isDigit = [&s](qsizetype j) { return j < s.size() && s[j] >= '0' && s[j] <= '9'; };
    qsizetype i = 0;
    while (i < s.size() && std::isspace(uchar(s[i])))
        ++i;

    if (s.mid(i, 2).toLower() == "&h") {
        double value = 0;
        for (i += 2; i < s.size() && std::isxdigit(uchar(s[i])); ++i)
            value =
                value * 16 + (std::isdigit(uchar(s[i])) ? s[i] - '0' : std::tolower(uchar(s[i])) - 'a' + 10);
        return value;
    }

    qsizetype start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '+')
            start = i + 1; // the reader below takes no plus sign
        ++i;
    }
    qsizetype digits = 0;
    for (; isDigit(i); ++i)
        ++digits;
    if (i < s.size() && s[i] == '.') {
        for (++i; isDigit(i); ++i)
            ++digits;
    }
    if (digits == 0)
        return 0;
    qsizetype end = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (isDigit(j)) {
            while (isDigit(j))
                ++j;
            end = j;
        }
    }
    double value = 0;
    const auto result = std::from_chars(s.constData() + start, s.constData() + end, value);
    return result.ec == std::errc() ? value : 0;
}

namespace {

// QLocale reads a number in time that grows with the square of its length (seconds for a
// few million digits); a text longer than this is read in one pass instead.
constexpr qsizetype kLongNumberText = 1000;

// `text` read as `locale` writes numbers, in one pass: its sign, digits with the group
// separator in the integer part, the decimal point and an exponent turned into the form
// std::from_chars reads. False for anything else.
bool readLongNumber(QStringView text, const QLocale &locale, double &value)
{
    const QString minus = locale.negativeSign(), plus = locale.positiveSign();
    const QString point = locale.decimalPoint();
    const QString group =
        locale.numberOptions().testFlag(QLocale::RejectGroupSeparator) ? QString() : locale.groupSeparator();
    const QString exponent = locale.exponential();
    std::string plain;
    plain.reserve(std::size_t(text.size()));
    qsizetype i = 0;
    const auto take = [&](const QString &part, Qt::CaseSensitivity cs = Qt::CaseSensitive) {
        if (part.isEmpty() || !text.sliced(i).startsWith(part, cs))
            return false;
        i += part.size();
        return true;
    };
    const auto sign = [&] {
        if (take(minus))
            plain += '-';
        else
            take(plus);
    };
    sign();
    bool inFraction = false, inExponent = false;
    // Group separators stand between groups of three digits, the first group one to three.
    qsizetype groupDigits = 0;
    bool grouped = false;
    const auto groupsEnd = [&] { return !grouped || groupDigits == 3; };
    while (i < text.size()) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            plain += char(c);
            ++groupDigits;
            ++i;
        } else if (!inFraction && !inExponent && take(group)) {
            if (groupDigits == 0 || groupDigits > 3 || !groupsEnd())
                return false;
            grouped = true;
            groupDigits = 0;
        } else if (!inFraction && !inExponent && groupsEnd() && take(point)) {
            plain += '.';
            inFraction = true;
        } else if (!inExponent && (inFraction || groupsEnd()) && take(exponent, Qt::CaseInsensitive)) {
            plain += 'e';
            inExponent = true;
            sign();
        } else {
            return false;
        }
    }
    if (!inFraction && !inExponent && !groupsEnd())
        return false;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    return result.ec == std::errc() && result.ptr == plain.data() + plain.size();
}

} // namespace

double CDbl(const QString &text, bool *ok, const QLocale &locale)
{
    bool read = false;
    const QString trimmed = text.trimmed();
    double value = 0;
    if (trimmed.size() > kLongNumberText)
        read = readLongNumber(trimmed, locale, value);
    else
        value = locale.toDouble(trimmed, &read);
    // A number too large for a double (or "inf") is no number read: 0, and *ok false.
    read = read && std::isfinite(value);
    if (!read)
        value = 0;
    if (ok)
        *ok = read;
    return value;
}

std::optional<double> PlainNumber(const QString &text)
{
    static const QLocale plain = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    bool ok = false;
    const double value = CDbl(text, &ok, plain);
    if (!ok)
        return std::nullopt;
    return value;
}

namespace {

// The plain digit of a character the locale writes as a digit (its own or an ASCII one).
int localeDigit(QStringView text, qsizetype at, const QString &zero, qsizetype &size)
{
    const QChar c = text[at];
    if (c >= u'0' && c <= u'9') {
        size = 1;
        return c.unicode() - u'0';
    }
    if (zero.size() == 1 && c.unicode() >= zero[0].unicode() && c.unicode() <= zero[0].unicode() + 9) {
        size = 1;
        return c.unicode() - zero[0].unicode();
    }
    return -1;
}

} // namespace

QString UserNumberText(const QString &plain, const QLocale &locale)
{
    const QString zero = locale.zeroDigit();
    bool point = false, digit = false;
    QString shown;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const QChar c = plain[i];
        if (c == u'-' && i == 0) {
            shown += locale.negativeSign();
        } else if (c == u'.' && !point) {
            point = true;
            shown += locale.decimalPoint();
        } else if (c >= u'0' && c <= u'9') {
            digit = true;
            if (zero.size() == 1)
                shown += QChar(char16_t(zero[0].unicode() + (c.unicode() - u'0')));
            else
                shown += c;
        } else {
            // Another plain number ("1.5e3", " +2"): the same value as the locale writes it
            // without an exponent (which not every locale reads back),
            // so that reading the shown text back never gives another number.
            const std::optional<double> value = PlainNumber(plain);
            if (!value)
                return plain;
            const QString written = locale.toString(*value, 'f', QLocale::FloatingPointShortest);
            bool read = false;
            return CDbl(written, &read, locale) == *value && read ? written : plain;
        }
    }
    return digit ? shown : plain;
}

QString PlainFromUserText(const QString &shown, const QLocale &locale)
{
    const QString zero = locale.zeroDigit();
    const QString minus = locale.negativeSign(), point = locale.decimalPoint();
    const QStringView text = QStringView(shown).trimmed();
    QString plain;
    bool pointSeen = false, digit = false, mapped = true;
    qsizetype i = 0;
    if (text.startsWith(minus)) {
        plain += u'-';
        i = minus.size();
    } else if (text.startsWith(u'-')) {
        plain += u'-';
        i = 1;
    }
    while (i < text.size() && mapped) {
        qsizetype size = 0;
        if (const int d = localeDigit(text, i, zero, size); d >= 0) {
            plain += QChar(char16_t(u'0' + d));
            digit = true;
            i += size;
        } else if (!pointSeen && text.sliced(i).startsWith(point)) {
            plain += u'.';
            pointSeen = true;
            i += point.size();
        } else {
            mapped = false;
        }
    }
    if (mapped && digit)
        return plain;
    bool read = false;
    const double value = CDbl(shown, &read, locale);
    return read ? QString::number(value, 'g', QLocale::FloatingPointShortest) : shown;
}
