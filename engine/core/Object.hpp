#pragma once
#include <string>

#include "engine/core/Handle.hpp"

namespace engine {

// Base of everything that lives in the world and can be destroyed: game objects and components.
// Every object owns a slot in the world's registry, so weak handles to it read empty once it is
// destroyed.
class Object {
public:
    Object();
    explicit Object(std::string name);
    // A copy is a new object (new slot, new instance id) with the same name.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Handle handle() const { return handle_; }
    // Unique for the run of the program; never reused.
    int GetInstanceID() const { return instanceId_; }
    bool IsDestroyed() const { return destroyed_; }

private:
    friend class World;
    std::string name_;
    Handle handle_;
    int instanceId_ = 0;
    bool destroyed_ = false;
};

// Resolves a handle in the current world; null when there is no world or the object is gone.
Object* ResolveHandle(Handle handle);

// A non-owning link that reads as null once its object is destroyed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* object)
        : handle_(object ? object->handle() : Handle{}) {}  // NOLINT: implicit on purpose

    T* Get() const { return static_cast<T*>(ResolveHandle(handle_)); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    Handle handle() const { return handle_; }
    void Reset() { handle_ = {}; }

    friend bool operator==(const Weak& a, const Weak& b) { return a.handle_ == b.handle_; }

private:
    Handle handle_;
};

}  // namespace engine
