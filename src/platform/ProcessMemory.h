#pragma once

#include <cstdint>

// What the whole process holds in memory, for limits that must also see allocations nothing
// counted (a script run's backstop behind its memory budget).
namespace ProcessMemory {

// The bytes of private memory the process has in use: its resident anonymous pages (heap,
// large blocks, SQLite's caches, every thread's allocations), without the mapped program and
// library files. -1 where the system does not tell.
std::int64_t residentBytes();

// The bytes of memory the system can still give without swapping (its "available" memory:
// free pages and caches it can drop). -1 where the system does not tell.
std::int64_t availableBytes();

// Hands memory the allocator keeps but no longer uses back to the system, so that
// residentBytes() afterwards is close to what is really in use.
void returnFreeMemory();

} // namespace ProcessMemory
