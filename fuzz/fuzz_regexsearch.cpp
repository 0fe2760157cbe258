// A script's pattern, target and replacement of any text through the PCRE2 search with any of
// the nine options. The first two bytes choose the options and the line-end kind; the rest is
// cut into pattern, target and replacement at its first two line breaks. Every walk must end,
// and every match found must be a piece of the target.

#include "FuzzInput.h"

#include "platform/RegexSearch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    RegexOptions options;
    options.CaseSensitive = data[0] & 1;
    options.DotMatchesAll = data[0] & 2;
    options.Greedy = data[0] & 4;
    options.MatchEmpty = data[0] & 8;
    options.ReplaceAllMatches = data[0] & 16;
    options.StringBeginIsLineBegin = data[0] & 32;
    options.StringEndIsLineEnd = data[0] & 64;
    options.TreatTargetAsOneLine = data[0] & 128;
    options.LineEndType = data[1] % 7 - 1; // the five kinds and one code on either side
    const QStringList parts = FuzzInput::parts(data + 2, size - 2, 3);

    // A small match limit keeps each input fast; the program's is larger.
    const RegexSearch search(parts.at(0), options, 100'000);
    const RegexResult found = search.findAll(parts.at(1));
    if (found.error.isEmpty() && found.matches != found.found.size())
        __builtin_trap();
    for (const QString &match : found.found)
        if (!parts.at(1).contains(match))
            __builtin_trap();
    const RegexResult replaced = search.replace(parts.at(1), parts.at(2));
    if (replaced.error.isEmpty() && replaced.matches == 0 && replaced.text != parts.at(1))
        __builtin_trap();
    return 0;
}
