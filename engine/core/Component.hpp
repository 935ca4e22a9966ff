#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Object.hpp"

namespace engine {

class GameObject;
class Transform;
class CloneMap;

// Per-object behaviour. The engine calls the hooks:
//   Awake      once, when the component is created (deferred while its object is inactive, and
//              until the whole scene is built during a scene load);
//   Start      once, before its first frame, in execution order and then creation order;
//   Update     every frame while the component is enabled and its object active;
//   OnEnable / OnDisable when it starts or stops taking part;
//   OnDestroy  when it or its object is destroyed.
// Execution order is per class: lower runs first, the default is 0.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual int ExecutionOrder() const { return 0; }

    // Copies this component for Instantiate. Components that live on templates derive through
    // Cloneable<>, which provides it; others cannot be copied.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // After a whole template tree was copied: links into the copied tree are moved to the copy.
    virtual void OnCloned(const CloneMap&) {}

protected:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool running_ = false;  // between OnEnable and OnDisable
};

// Maps the objects and components of a template tree to their copies.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }
    // The copy of `original` when it belongs to the copied tree, else `original` itself.
    template <class T>
    T* Remap(T* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? original : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

// Gives a component class its Clone: copy-construct, then remap in OnCloned if needed.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
