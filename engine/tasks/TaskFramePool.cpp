#include "engine/tasks/TaskFramePool.hpp"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define FLASKSORT_POISON(address, bytes) ASAN_POISON_MEMORY_REGION(address, bytes)
#define FLASKSORT_UNPOISON(address, bytes) ASAN_UNPOISON_MEMORY_REGION(address, bytes)
#else
#define FLASKSORT_POISON(address, bytes) ((void)(address), (void)(bytes))
#define FLASKSORT_UNPOISON(address, bytes) ((void)(address), (void)(bytes))
#endif

namespace engine {

namespace {

// A kept frame holds the link to the next one in its first bytes.
struct FreeBlock {
    FreeBlock* next;
};

constexpr size_t kClasses = TaskFramePool::kLargestClass / TaskFramePool::kClassBytes;

struct Pool {
    std::array<FreeBlock*, kClasses> free{};
    size_t made = 0;
};

Pool& ThePool() {
    // Never destroyed: frames may be given back by tasks dropped during static destruction.
    static Pool* pool = new Pool();
    return *pool;
}

size_t ClassOf(size_t bytes) {
    return (bytes + TaskFramePool::kClassBytes - 1) / TaskFramePool::kClassBytes - 1;
}

}  // namespace

void* TaskFramePool::Allocate(size_t bytes) {
    if (bytes == 0 || bytes > kLargestClass) {
        return ::operator new(bytes);
    }
    const size_t index = ClassOf(bytes);
    Pool& pool = ThePool();
    FreeBlock* block = pool.free[index];
    if (!block) {
        ++pool.made;
        return ::operator new((index + 1) * kClassBytes);
    }
    FLASKSORT_UNPOISON(block, (index + 1) * kClassBytes);
    pool.free[index] = block->next;
    return block;
}

void TaskFramePool::Release(void* frame, size_t bytes) {
    if (!frame) {
        return;
    }
    if (bytes == 0 || bytes > kLargestClass) {
        ::operator delete(frame);
        return;
    }
    const size_t index = ClassOf(bytes);
    Pool& pool = ThePool();
    auto* block = static_cast<FreeBlock*>(frame);
    block->next = pool.free[index];
    pool.free[index] = block;
    // A task resumed after its frame went back would read poisoned memory: the sanitizer build
    // catches it as it would a freed frame.
    FLASKSORT_POISON(reinterpret_cast<char*>(block) + sizeof(FreeBlock),
                     (index + 1) * kClassBytes - sizeof(FreeBlock));
}

size_t TaskFramePool::blocksMade() {
    return ThePool().made;
}

}  // namespace engine
