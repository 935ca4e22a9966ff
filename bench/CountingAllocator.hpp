#pragma once
#include <cstdint>

// Counts allocations two ways, so a benchmark can show that a piece of work allocates nothing and
// say who did when it does:
// - AllocationCount: every global operator new, which is the game's and the renderer's own C++;
// - MallocCount: every malloc, calloc, realloc or aligned allocation made directly, not through
//   operator new, which is the C code below us: the GL driver, EGL, libc.
// Both count across all threads (the driver rasterises on its own).
namespace bench {
uint64_t AllocationCount();
uint64_t MallocCount();
}  // namespace bench
