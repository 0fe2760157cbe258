// The nudge text a lottery keeps in its NUDGE column, as text of any bytes.

#include "FuzzInput.h"

#include "playslips/PrintNudge.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto setting = NudgeSetting::fromText(FuzzInput::text(data, size));
    if (!setting)
        return 0;
    for (const SlipUnit unit : {SlipUnit::Inches, SlipUnit::Millimeters}) {
        const QPointF shift = setting->adjustment(unit);
        if (!std::isfinite(shift.x()) || !std::isfinite(shift.y()))
            __builtin_trap();
        // What the window writes back reads back to the same text.
        const QString written = setting->text(unit);
        const auto again = NudgeSetting::fromText(written);
        if (!again || again->text(unit) != written)
            __builtin_trap();
    }
    return 0;
}
