// The number reader and the number pictures: line 1 is a number as a file or a box holds it,
// line 2 a picture. The number is read by Val and CDbl and written through the picture under
// the C locale and a decimal-comma locale; the picture also writes the values at the ends of
// the double range. The number also passes between the plain form and the screen forms of a
// German and an Arabic locale, which must give a plain number back as it was.

#include "FuzzInput.h"

#include "platform/NumberFormat.h"

#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList parts = FuzzInput::parts(data, size, 2);
    const QString &number = parts.at(0);
    const QString &picture = parts.at(1);
    static const QLocale c = QLocale::c();
    static const QLocale german(QLocale::German, QLocale::Germany);

    const double value = Val(number);
    bool ok = false;
    const double typed = CDbl(number, &ok, german);
    CDbl(number, &ok, c);

    static const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
    const bool plain = PlainNumber(number).has_value();
    for (const QLocale &locale : {german, arabic}) {
        const QString shown = UserNumberText(number, locale);
        const QString kept = PlainFromUserText(shown, locale);
        PlainFromUserText(number, locale);
        if (plain && PlainNumber(kept) != PlainNumber(number))
            __builtin_trap();
    }

    using limits = std::numeric_limits<double>;
    for (const QLocale &locale : {c, german}) {
        Format(value, picture, locale);
        Format(typed, picture, locale);
        for (const double edge : {limits::max(), limits::lowest(), limits::denorm_min(), limits::infinity(),
                                  -limits::infinity(), limits::quiet_NaN(), 1e307, -1e15, 0.5})
            Format(edge, picture, locale);
    }
    return 0;
}
