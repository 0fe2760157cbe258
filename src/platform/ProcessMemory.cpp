#include "platform/ProcessMemory.h"

#include <cstdio>

#if defined(__linux__)
#include <malloc.h>
#include <unistd.h>
#endif

namespace ProcessMemory {

std::int64_t residentBytes()
{
#if defined(__linux__)
    // statm: total, resident and resident file-backed pages, among others; what is resident
    // and not backed by a file is the process's own.
    std::FILE *f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return -1;
    long long total = 0, resident = 0, shared = 0;
    const bool read = std::fscanf(f, "%lld %lld %lld", &total, &resident, &shared) == 3;
    std::fclose(f);
    if (!read)
        return -1;
    return (resident - shared) * std::int64_t(sysconf(_SC_PAGESIZE));
#else
    return -1;
#endif
}

std::int64_t availableBytes()
{
#if defined(__linux__)
    std::FILE *f = std::fopen("/proc/meminfo", "r");
    if (!f)
        return -1;
    char line[256];
    long long kilobytes = -1;
    while (std::fgets(line, sizeof line, f)) {
        if (std::sscanf(line, "MemAvailable: %lld kB", &kilobytes) == 1)
            break;
    }
    std::fclose(f);
    return kilobytes < 0 ? -1 : std::int64_t(kilobytes) * 1024;
#else
    return -1;
#endif
}

void returnFreeMemory()
{
#if defined(__linux__) && defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace ProcessMemory
