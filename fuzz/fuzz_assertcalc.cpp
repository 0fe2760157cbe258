// The ASSERTCALC text of a lottery row (line 1), as the parameter sheet and the assertion
// filter window read and write it back, and as the engine's calculation filter reads it to
// test a suggestion made of the numbers of line 2.

#include "FuzzEngine.h"
#include "FuzzInput.h"

#include "main/AssertionRanges.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList parts = FuzzInput::parts(data, size, 2);
    const QString &text = parts.at(0);

    const AssertionRanges::Ranges ranges = AssertionRanges::Parse(text);
    const QString stored = AssertionRanges::Compose(ranges);
    // What was composed reads back to the same ranges.
    const AssertionRanges::Ranges again = AssertionRanges::Parse(stored);
    if (again.mask != ranges.mask || AssertionRanges::Compose(again) != stored)
        __builtin_trap();
    for (const QString &field : text.split(QLatin1Char(',')))
        AssertionRanges::Fix(field);

    SuggestionEngine &engine = FuzzEngine::engine();
    engine.ASSERTCALC = text;
    engine.PopulateASSERTCALC();
    engine.CountAssertionCalc(FuzzEngine::candidate(parts.at(1)));
    return 0;
}
