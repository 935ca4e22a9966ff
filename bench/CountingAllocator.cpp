/*
 * Replaces the C allocator and the global operator new and delete, so that an allocation first
 * bumps a counter and then goes to glibc. Both families draw on the same heap, which is why
 * __libc_free can release blocks from either. Releases are not counted: the counters only rise,
 * and a caller measures a stretch of work as the difference between two readings.
 */
#include "CountingAllocator.hpp"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <new>

// glibc's own allocator under its internal names: the counting malloc below forwards to them, and
// operator new uses them directly so that its allocations are not counted twice.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);
}

namespace {
// Constant-initialised, so both counters are ready even for allocations made before dynamic
// initialisers run.
std::atomic<uint64_t> gAllocations{0};
std::atomic<uint64_t> gMallocs{0};

// Relaxed order still loses no increment, since the addition is atomic; it just orders no other
// memory between threads.
void Count(std::atomic<uint64_t>& counter) {
    counter.fetch_add(1, std::memory_order_relaxed);
}

// A request for 0 bytes becomes 1, because operator new must return a non-null pointer. The count
// goes up before the attempt, so a request that fails and throws is counted too.
void* Allocate(std::size_t size) {
    Count(gAllocations);
    if (void* p = __libc_malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Count(gAllocations);
    if (void* p = __libc_memalign(static_cast<std::size_t>(align), size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
}  // namespace

namespace bench {
uint64_t AllocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}
uint64_t MallocCount() {
    return gMallocs.load(std::memory_order_relaxed);
}
}  // namespace bench

// The C allocator, replaced for the whole process (every shared library included).
extern "C" {
void* malloc(size_t size) {
    Count(gMallocs);
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    Count(gMallocs);
    return __libc_calloc(count, size);
}
// Counts one per call, whether the block grows, shrinks or is new.
void* realloc(void* pointer, size_t size) {
    Count(gMallocs);
    return __libc_realloc(pointer, size);
}
void* memalign(size_t alignment, size_t size) {
    Count(gMallocs);
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    Count(gMallocs);
    return __libc_memalign(alignment, size);
}
// Failure is reported through the return value, and *out is left untouched in that case.
int posix_memalign(void** out, size_t alignment, size_t size) {
    Count(gMallocs);
    void* p = __libc_memalign(alignment, size);
    if (!p) {
        return ENOMEM;
    }
    *out = p;
    return 0;
}
void free(void* pointer) {
    __libc_free(pointer);
}
}

void* operator new(std::size_t size) {
    return Allocate(size);
}
// An array counts once whatever its length: new int[100] adds 1.
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    __libc_free(p);
}
void operator delete[](void* p) noexcept {
    __libc_free(p);
}
// The sized and aligned forms can ignore their extra arguments, as glibc finds a block's extent
// from the pointer alone.
void operator delete(void* p, std::size_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    __libc_free(p);
}
