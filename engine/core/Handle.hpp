#pragma once
#include <cstdint>

namespace engine {

// Names an engine object by world, slot and generation (the Box2D v3 id model): passed by value,
// null when the slot is zero, and empty once the object is destroyed because the slot's
// generation moves on. The world serial keeps a handle kept from an earlier world (a test's, say)
// from naming an object of the current one. Nothing can dangle through a handle.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    uint32_t world = 0;

    bool IsNull() const { return index == 0; }
    friend bool operator==(Handle, Handle) = default;
};

}  // namespace engine
