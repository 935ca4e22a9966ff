#pragma once
#include <cstddef>

namespace engine {

// Where the frames of delayed tasks and timed routines come from. The game starts the same few
// routines over and over (a dance, a jelly squash, a move), so a frame given back is kept and
// handed to the next task of the same size class: once every routine has run once, starting
// one allocates nothing. Frames above the largest class come from the heap as usual.
//
// Tasks live on the main thread only, and so does the pool.
class TaskFramePool {
public:
    // Frames are kept in classes this many bytes apart, up to kLargestClass bytes.
    static constexpr size_t kClassBytes = 64;
    static constexpr size_t kLargestClass = 4096;

    static void* Allocate(size_t bytes);
    static void Release(void* frame, size_t bytes);

    // Blocks taken from the heap so far, kept or in use; a pool that serves every start from its
    // free lists does not grow.
    static size_t blocksMade();
};

}  // namespace engine
