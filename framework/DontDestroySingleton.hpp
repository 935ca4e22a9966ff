#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace Zolvan {

// A component that exists once for the whole run: the first instance survives scene loads, and
// the copy that every later scene load brings along destroys its whole object at once.
template <class T>
class DontDestroySingleton : public engine::Component {
public:
    static T* Instance() { return instance_.Get(); }

protected:
    void Awake() override {
        if (instance_) {
            engine::World::Current().Destroy(gameObject());
            return;
        }
        instance_ = static_cast<T*>(this);
        engine::World::Current().DontDestroyOnLoad(gameObject());
    }

private:
    static inline engine::Weak<T> instance_;
};

// The first live instance is the instance; a newcomer stays alive but is not it.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() { return instance_.Get(); }

protected:
    void Awake() override {
        if (!instance_) {
            instance_ = static_cast<T*>(this);
        }
    }

private:
    static inline engine::Weak<T> instance_;
};

}  // namespace Zolvan
