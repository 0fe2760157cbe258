// The seeded list shuffler's input, as typed or pasted: any text. Whatever it holds, the
// values come back each as often as they were given, and nothing else.

#include "FuzzInput.h"

#include "tools/ListShuffler.h"
#include "tools/SeededShuffle.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = FuzzInput::text(data, size);
    static ListShuffler shuffler(1);
    const QStringList fields = SeededShuffle::Fields(input);
    QString withoutBlanks = input;
    withoutBlanks.remove(u' ');
    if (fields.join(u',') != withoutBlanks)
        __builtin_trap();

    QString message;
    const QString results = SeededShuffle::Shuffle(input, shuffler, &message);
    if (fields.size() < 2) {
        if (!results.isEmpty() || message.isEmpty())
            __builtin_trap();
        return 0;
    }
    // Each value followed by one line end: as long as the values and their ends, and every
    // character as often as the input had it.
    if (!message.isEmpty() || results.size() != withoutBlanks.size() - (fields.size() - 1) + fields.size())
        __builtin_trap();
    QString given = withoutBlanks;
    given.remove(u',');
    QString got = results;
    got.remove(u'\n');
    given.remove(u'\n');
    std::sort(given.begin(), given.end());
    std::sort(got.begin(), got.end());
    if (given != got)
        __builtin_trap();
    return 0;
}
