#pragma once

// The checker benchmarks' lines, from fixed linear congruential sequences so that every run
// checks the same ones.
#include <QString>

#include <cstdint>
#include <vector>

// Lines of six different numbers of 1 to `pool` in order, "07-14-20-24-27-48", one per line.
// With `repeat`, the last of the six is another copy of the fifth ("07-14-20-24-27-27"), as a
// line typed twice over at one place.
inline QString LottoLines(int count, std::uint32_t seed, int pool = 49, bool repeat = false)
{
    QString lines;
    std::vector<bool> taken(size_t(pool) + 1);
    for (int i = 0; i < count; ++i) {
        taken.assign(taken.size(), false);
        const int different = repeat ? 5 : 6;
        for (int n = 0; n < different;) {
            seed = seed * 1664525u + 1013904223u;
            const int number = 1 + int((seed >> 16) % unsigned(pool));
            n += taken[size_t(number)] ? 0 : 1;
            taken[size_t(number)] = true;
        }
        QString line;
        QString last;
        for (int number = 1; number <= pool; ++number)
            if (taken[size_t(number)]) {
                last = QString::number(number).rightJustified(2, u'0');
                line += (line.isEmpty() ? QString() : QStringLiteral("-")) + last;
            }
        if (repeat)
            line += u'-' + last;
        lines += line + u'\n';
    }
    return lines;
}
