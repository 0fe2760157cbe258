#pragma once

#include <QFile>

// The most memory the test process has held in RAM, from Linux's /proc: a test of work that
// must stay small compares it before and after. 0 where the system does not tell.
namespace ResidentMemory {

// Starts the high-water mark afresh where the kernel allows it; else it keeps the peak so
// far, which a test that runs its memory check first keeps low anyway.
inline void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

inline qint64 peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// What a sanitizer build keeps resident beyond the program's own needs: AddressSanitizer holds
// freed blocks in a quarantine (16 MB as tools/fuzz.sh sets it) before reusing them, so a bound
// on the peak adds this much there and nothing in a normal build.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr qint64 sanitizerSlackKiB = 16 * 1024;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr qint64 sanitizerSlackKiB = 16 * 1024;
#else
inline constexpr qint64 sanitizerSlackKiB = 0;
#endif
#else
inline constexpr qint64 sanitizerSlackKiB = 0;
#endif

} // namespace ResidentMemory
