// What the user types or pastes into the playslip measuring tools: line 1 a fraction, lines 2
// and 3 two measurements, lines 4 and 5 the unit names, read under the C locale and a
// decimal-comma locale.

#include "FuzzInput.h"

#include "playslips/MeasuringTools.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList parts = FuzzInput::parts(data, size, 5);
    static const QLocale c = QLocale::c();
    static const QLocale german(QLocale::German, QLocale::Germany);

    for (const QLocale &locale : {c, german}) {
        // A fraction the converter accepts is a finite number that it writes with three decimals.
        const auto value = MeasuringTools::FractionValue(parts.at(0), locale);
        const auto decimal = MeasuringTools::FractionToDecimal(parts.at(0), locale);
        if (value.has_value() != decimal.has_value() || (value && !std::isfinite(*value)))
            __builtin_trap();
        if (decimal && decimal->size() < 4)
            __builtin_trap();
        if (MeasuringTools::Delta(parts.at(1), parts.at(2), locale).startsWith(locale.negativeSign()))
            __builtin_trap();
        MeasuringTools::ConvertUnit(parts.at(1), parts.at(3), parts.at(4), locale);
    }
    return 0;
}
