#pragma once

// The peak resident size of one benchmark case on its own. The process's high-water mark
// (VmHWM) would carry the largest earlier case into every later one, so it is reset when the
// case starts, after the memory earlier cases freed has gone back to the system, and read
// when the case ends. Linux only; where the reset is refused the case says so in its label.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <cstring>

class CasePeakMemory
{
public:
    CasePeakMemory()
    {
        malloc_trim(0);
        if (std::FILE *f = std::fopen("/proc/self/clear_refs", "w")) {
            // "5" resets the peak resident size to the present one.
            m_reset = std::fputs("5", f) >= 0;
            m_reset = std::fclose(f) == 0 && m_reset;
        }
        m_startMB = statusMegabytes("VmRSS:");
    }

    // Counters "peak_rss_MB" (the case's high-water mark, the process's base included) and
    // "growth_MB" (that mark less the resident size when the case began).
    void report(benchmark::State &state) const
    {
        if (!m_reset) {
            state.SetLabel("peak memory not measurable here");
            return;
        }
        const double peak = statusMegabytes("VmHWM:");
        state.counters["peak_rss_MB"] = peak;
        state.counters["growth_MB"] = peak - m_startMB;
    }

    // The resident size now less the one when `since` began, after freed memory has gone
    // back to the system: what a case keeps.
    static double residentGrowthSince(const CasePeakMemory &since)
    {
        malloc_trim(0);
        return statusMegabytes("VmRSS:") - since.m_startMB;
    }

private:
    // A "kB" line of /proc/self/status, in megabytes; -1 when it cannot be read.
    static double statusMegabytes(const char *key)
    {
        double result = -1;
        if (std::FILE *f = std::fopen("/proc/self/status", "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, f))
                if (std::strncmp(line, key, std::strlen(key)) == 0) {
                    long kilobytes = 0;
                    if (std::sscanf(line + std::strlen(key), "%ld", &kilobytes) == 1)
                        result = double(kilobytes) / 1024.0;
                    break;
                }
            std::fclose(f);
        }
        return result;
    }

    bool m_reset = false;
    double m_startMB = -1;
};
