/*
 * Gives each object a slot in the current world's registry for as long as it lives; constructing
 * one therefore needs a current world.
 */
#include "engine/core/Object.hpp"

#include "engine/core/World.hpp"

namespace engine {

Object::Object() {
    World::Current().Register(this);
}

Object::Object(std::string name) : name_(std::move(name)) {
    World::Current().Register(this);
}

Object::Object(const Object& other) : name_(other.name_) {
    World::Current().Register(this);
}

Object::~Object() {
    // Without a current world there is no registry to leave.
    if (World::HasCurrent()) {
        World::Current().Unregister(this);
    }
}

Object* ResolveHandle(Handle handle) {
    if (handle.IsNull() || !World::HasCurrent()) {
        return nullptr;
    }
    return World::Current().Resolve(handle);
}

}  // namespace engine
