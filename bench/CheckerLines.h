#pragma once

// The checker benchmarks' lines, from fixed linear congruential sequences so that every run
// checks the same ones.
#include <QString>

#include <array>
#include <cstdint>

// Lines of six different numbers of 1 to 49, "07-14-20-24-27-48", one per line.
inline QString LottoLines(int count, std::uint32_t seed)
{
    QString lines;
    for (int i = 0; i < count; ++i) {
        std::array<bool, 50> taken{};
        for (int n = 0; n < 6;) {
            seed = seed * 1664525u + 1013904223u;
            const int number = 1 + int((seed >> 16) % 49);
            n += taken[number] ? 0 : 1;
            taken[number] = true;
        }
        QString line;
        for (int number = 1; number <= 49; ++number)
            if (taken[number])
                line += (line.isEmpty() ? QString() : QStringLiteral("-")) +
                        QString::number(number).rightJustified(2, u'0');
        lines += line + u'\n';
    }
    return lines;
}
