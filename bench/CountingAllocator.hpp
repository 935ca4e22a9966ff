#pragma once
#include <cstdint>

// Counts every allocation made through the global operator new, so a benchmark can show that a
// piece of work allocates nothing.
namespace bench {
uint64_t AllocationCount();
}
