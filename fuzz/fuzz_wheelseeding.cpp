// Filling a wheel with seeds as the user types them: the first line of the input is the seed
// text, the rest the Wheel page's rows (which the user may edit freely).

#include "FuzzInput.h"

#include "wheels/WheelSeeding.h"

#include <QSet>

using namespace WheelSeeding;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList parts = FuzzInput::parts(data, size, 2);
    const QString seeds = parts.at(0);
    const QStringList rows = parts.at(1).split(QLatin1Char('\n'));
    const int v = SeedCount(seeds);
    for (const int k : {1, 3, 6}) {
        const FillResult result = FillWheel(rows, seeds, k, v);
        // Either every row is filled with k places, or nothing is.
        if (result.ok() ? result.rows.size() != rows.size() : !result.rows.isEmpty())
            __builtin_trap();
        // A filled ticket holds k whole numbers, no two of one value: it can be played.
        for (const QString &row : result.rows) {
            const QStringList places = row.split(QLatin1Char('-'));
            if (places.size() != k)
                __builtin_trap();
            QSet<int> values;
            for (const QString &place : places) {
                bool whole = !place.isEmpty();
                for (const QChar c : place)
                    whole = whole && c.isDigit();
                const int value = whole ? place.toInt() : -1;
                if (!whole || values.contains(value))
                    __builtin_trap();
                values.insert(value);
            }
        }
    }
    WheelRows(WheelFileLines(rows));
    GetWheelFileName(seeds);
    FixWheelName(seeds);
    FilterSize(seeds);
    return 0;
}
